#include "platform/fontservice/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString lastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A temporary file in `dir` from a mkstemp pattern, opened for writing with mode 0644.
int createTemporary(const QString& pattern, QByteArray& name) {
    name = QFile::encodeName(pattern);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fchmod(fd, 0644) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(name.constData());
        errno = saved;
        return -1;
    }
    return fd;
}

// Closes and renames the temporary over `target`; removes it on failure. The content is not
// flushed here: a killed process leaves the old or the new file whole either way, and the flush to
// disk is done once for a whole family (flushFileSystem), not for every file.
bool commitTemporary(int fd, const QByteArray& tempName, const QString& target, QString* error) {
    bool ok = true;
    if (::close(fd) != 0) {
        ok = false;
        if (error)
            *error = lastError();
    }
    if (ok && ::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0) {
        ok = false;
        if (error)
            *error = lastError();
    }
    if (!ok) {
        ::unlink(tempName.constData());
        return false;
    }
    return true;
}

} // namespace

bool ensureDirectory(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    struct stat st {};
    if (::stat(QFile::encodeName(clean).constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const QString parent = QFileInfo(clean).absolutePath();
    if (parent != clean && !ensureDirectory(parent))
        return false;
    const QByteArray encoded = QFile::encodeName(clean);
    if (::mkdir(encoded.constData(), 0755) != 0)
        return errno == EEXIST && ::stat(encoded.constData(), &st) == 0 && S_ISDIR(st.st_mode);
    // The umask must not take the read bits from other users: every user reads the fonts.
    ::chmod(encoded.constData(), 0755);
    return true;
}

ReadOutcome readWholeFile(const QByteArray& path, QByteArray& bytes, struct stat& st) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadOutcome::Failed;
    }
    bytes.clear();
    bytes.reserve(static_cast<qsizetype>(st.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return ReadOutcome::Failed;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    return ReadOutcome::Read;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    QByteArray tempName;
    const int fd = createTemporary(path + QStringLiteral(".tmp-XXXXXX"), tempName);
    if (fd < 0) {
        if (error)
            *error = lastError();
        return false;
    }
    if (!writeAll(fd, bytes.constData(), static_cast<size_t>(bytes.size()))) {
        if (error)
            *error = lastError();
        ::close(fd);
        ::unlink(tempName.constData());
        return false;
    }
    return commitTemporary(fd, tempName, path, error);
}

bool copyFileAtomically(const QString& source, const QString& folder, const QString& fileName,
                        QString* error) {
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        if (error)
            *error = lastError();
        return false;
    }
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error)
            *error = QStringLiteral("not a regular file");
        ::close(in);
        return false;
    }
    QString dir = folder;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    QByteArray tempName;
    const int out = createTemporary(dir + QStringLiteral(".lettrino-XXXXXX"), tempName);
    if (out < 0) {
        if (error)
            *error = lastError();
        ::close(in);
        return false;
    }
    off_t copied = 0;
    bool ok = true;
    // In-kernel copy first (no round trip through this process); plain reads where it is refused.
    while (copied < st.st_size) {
        const ssize_t n =
            ::copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(st.st_size - copied), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        copied += n;
    }
    char buffer[1 << 17];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = writeAll(out, buffer, static_cast<size_t>(n));
        copied += n;
    }
    if (!ok && error)
        *error = lastError();
    ::close(in);
    // A file that changed size while it was read did not arrive whole.
    if (ok && copied != st.st_size) {
        ok = false;
        if (error)
            *error = QStringLiteral("the source changed while it was copied");
    }
    if (!ok) {
        ::close(out);
        ::unlink(tempName.constData());
        return false;
    }
    return commitTemporary(out, tempName, dir + fileName, error);
}

bool flushFileSystem(const QString& path, QString* error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = lastError();
        return false;
    }
    const bool ok = ::syncfs(fd) == 0;
    if (!ok && error)
        *error = lastError();
    ::close(fd);
    return ok;
}
