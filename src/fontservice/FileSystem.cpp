#include "fontservice/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>

namespace {

bool isTemporaryName(const char* name, const QByteArray& prefix) {
    if (std::strncmp(name, prefix.constData(), static_cast<size_t>(prefix.size())) != 0)
        return false;
    const char* suffix = name + prefix.size();
    if (std::strlen(suffix) != 6)
        return false;
    for (const char* c = suffix; *c; ++c) {
        const bool alnum = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (!alnum)
            return false;
    }
    return true;
}

} // namespace

QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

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

bool readAllFrom(int fd, QByteArray& bytes) {
    bytes.clear();
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        bytes.append(buffer, n);
    }
}

ReadOutcome readWholeFile(const QByteArray& path, QByteArray& bytes, struct stat& st) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadOutcome::Failed;
    }
    bytes.reserve(static_cast<qsizetype>(st.st_size));
    const bool ok = readAllFrom(fd, bytes);
    ::close(fd);
    return ok ? ReadOutcome::Read : ReadOutcome::Failed;
}

bool writeFully(int fd, const char* data, size_t size) {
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

bool copyFileData(int in, int out, off_t size) {
    off_t copied = 0;
    // In-kernel copy first (no round trip through this process); plain reads where it is refused.
    // Never more than `size`: a file that grows meanwhile is not followed.
    bool inKernel = true;
    char buffer[1 << 17];
    while (copied < size) {
        const size_t wanted = static_cast<size_t>(size - copied);
        ssize_t n = 0;
        if (inKernel) {
            n = ::copy_file_range(in, nullptr, out, nullptr, wanted, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EIO || errno == EFBIG))
                return false;
            if (n <= 0) { // not offered here (or nothing more this way): read on below
                inKernel = false;
                continue;
            }
        } else {
            n = ::read(in, buffer, std::min(sizeof buffer, wanted));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            if (n == 0)
                break; // the file shrank
            if (!writeFully(out, buffer, static_cast<size_t>(n)))
                return false;
        }
        copied += n;
    }
    if (copied != size) {
        errno = 0;
        return false;
    }
    return true;
}

bool hasHoles(int fd, off_t size) {
    const off_t hole = ::lseek(fd, 0, SEEK_HOLE);
    ::lseek(fd, 0, SEEK_SET);
    // A file system that cannot tell reports the end of the file as the only hole.
    return hole >= 0 && hole < size;
}

std::optional<qint64> roomForUsers(int fd) {
    struct statvfs st {};
    if (::fstatvfs(fd, &st) != 0)
        return std::nullopt;
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

Directory::~Directory() {
    if (fFd >= 0)
        ::close(fFd);
}

Directory::Directory(Directory&& other) noexcept
    : fFd(std::exchange(other.fFd, -1)), fError(other.fError), fPath(std::move(other.fPath)) {}

Directory& Directory::operator=(Directory&& other) noexcept {
    if (this != &other) {
        if (fFd >= 0)
            ::close(fFd);
        fFd = std::exchange(other.fFd, -1);
        fError = other.fError;
        fPath = std::move(other.fPath);
    }
    return *this;
}

Directory Directory::open(const QString& path) {
    Directory dir;
    dir.fPath = path;
    dir.fFd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fFd < 0)
        dir.fError = errno;
    return dir;
}

int Directory::createTemporary(const QString& prefix, QString& name) const {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString candidate = prefix;
        for (int i = 0; i < 6; ++i)
            candidate += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(62)]);
        const int fd = ::openat(fFd, QFile::encodeName(candidate).constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // The umask must not take the read bits from other users.
        if (::fchmod(fd, 0644) != 0) {
            const int saved = errno;
            ::close(fd);
            ::unlinkat(fFd, QFile::encodeName(candidate).constData(), 0);
            errno = saved;
            return -1;
        }
        name = candidate;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

int Directory::removeTemporaries(const QString& prefix) const {
    const int listFd = ::openat(fFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return 0;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return 0;
    }
    const QByteArray encodedPrefix = QFile::encodeName(prefix);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, encodedPrefix))
            continue;
        struct stat st {};
        if (::fstatat(fFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::unlinkat(fFd, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool Directory::rename(const QString& from, const QString& to) const {
    return ::renameat(fFd, QFile::encodeName(from).constData(), fFd, QFile::encodeName(to).constData()) == 0;
}

bool Directory::remove(const QString& name) const {
    return ::unlinkat(fFd, QFile::encodeName(name).constData(), 0) == 0 || errno == ENOENT;
}

bool Directory::sync() const {
    while (::fsync(fFd) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}
