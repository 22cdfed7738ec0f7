#pragma once
// The few POSIX file steps the font service needs, where Qt's file classes cannot promise them:
// explicit modes whatever the umask, files created only inside a directory already opened (never
// through a link), replacement by rename, flushes to disk.

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

// Creates the directory and any missing parents with mode 0755; true when it exists afterwards.
bool ensureDirectory(const QString& path);

enum class ReadOutcome { Read, Missing, Failed };
// Reads a regular file whole, without blocking on a FIFO or device at that path; `st` receives the
// opened file's status.
ReadOutcome readWholeFile(const QByteArray& path, QByteArray& bytes, struct stat& st);
// The same for a file opened already.
bool readAllFrom(int fd, QByteArray& bytes);

// Writes all of `data` at the current offset; false with errno set on failure.
bool writeFully(int fd, const char* data, size_t size);
// Copies exactly `size` bytes from `in` (at its current offset) to `out`; false with errno set on
// failure, or with errno 0 when the source held fewer bytes than its size said (it changed meanwhile).
bool copyFileData(int in, int out, off_t size);
// Whether the file of `size` bytes has holes (costs its owner fewer blocks than a copy costs). Leaves
// the file's offset at its start.
bool hasHoles(int fd, off_t size);
// The bytes an ordinary user may still write on the file system of `fd`: what root may write beyond
// them is kept for the system, and the service keeps it free too.
std::optional<qint64> roomForUsers(int fd);

// The text of errno.
QString errnoText(int error);

// An open directory in which the service creates, renames and deletes its files by name, so
// that every one of them lands in this directory whatever links its path holds, and no name is
// ever resolved through a link at its last element.
class Directory {
public:
    Directory() = default;
    ~Directory();
    Directory(Directory&& other) noexcept;
    Directory& operator=(Directory&& other) noexcept;
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    // Opens an existing directory; isOpen() tells, error() says why not.
    static Directory open(const QString& path);

    bool isOpen() const { return fFd >= 0; }
    int fd() const { return fFd; }
    QString path() const { return fPath; }
    int error() const { return fError; }

    // A new file `prefix` + six random letters and digits, mode 0644 whatever the umask, open for
    // reading and writing; -1 with errno set on failure. Never opens an existing file or a link.
    int createTemporary(const QString& prefix, QString& name) const;
    // Removes what killed writers left: regular files named `prefix` + six letters and digits.
    int removeTemporaries(const QString& prefix) const;
    bool rename(const QString& from, const QString& to) const;
    // Removes a file; one that is not there counts as removed.
    bool remove(const QString& name) const;
    // Makes the directory's entries (renames, removals) durable.
    bool sync() const;

private:
    int fFd = -1;
    int fError = 0;
    QString fPath;
};
