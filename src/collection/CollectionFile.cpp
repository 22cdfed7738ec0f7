#include "collection/CollectionFile.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

struct Opened {
    int fd = -1;
    CollectionFile::Status status = CollectionFile::Status::NotOpen;
    int error = 0;
};

Opened failure(CollectionFile::Status status, int error = 0) {
    return {-1, status, error};
}

bool isRegular(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

Opened openRegularFile(const QByteArray& path) {
    if (path.isEmpty())
        return failure(CollectionFile::Status::Missing, ENOENT);
    // A descriptor that only names the file: taking it neither waits on a FIFO nor opens a device.
    const int named = ::open(path.constData(), O_PATH | O_CLOEXEC);
    if (named < 0) {
        const int error = errno;
        return failure(error == ENOENT || error == ENOTDIR ? CollectionFile::Status::Missing
                                                           : CollectionFile::Status::Unreadable,
                       error);
    }
    if (!isRegular(named)) {
        ::close(named);
        return failure(CollectionFile::Status::NotRegular);
    }
    // Opened through that descriptor, so that it is the very file just looked at whatever has
    // happened to its name meanwhile.
    char viaProc[32];
    std::snprintf(viaProc, sizeof viaProc, "/proc/self/fd/%d", named);
    int fd = ::open(viaProc, kReadFlags);
    if (fd < 0 && errno == ENOENT) // no /proc: by name, still without waiting, checked below
        fd = ::open(path.constData(), kReadFlags);
    const int error = errno;
    ::close(named);
    if (fd < 0)
        return failure(CollectionFile::Status::Unreadable, error);
    if (!isRegular(fd)) {
        ::close(fd);
        return failure(CollectionFile::Status::NotRegular);
    }
    // Reads of a regular file never wait anyway; the flag goes so that nothing later takes the
    // descriptor for one that may.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return {fd, CollectionFile::Status::Open, 0};
}

} // namespace

CollectionFile::CollectionFile(const QString& path) : QFile(path) {}

bool CollectionFile::openForReading(Buffering buffering) {
    if (isOpen())
        close();
    fEnd = {};
    const Opened opened = openRegularFile(QFile::encodeName(fileName()));
    fStatus = opened.status;
    switch (opened.status) {
    case Status::Open:
        break;
    case Status::Missing:
        fProblem = QCoreApplication::translate("CollectionFile", "file not found");
        return false;
    case Status::NotRegular:
        fProblem = QCoreApplication::translate("CollectionFile", "not a regular file");
        return false;
    case Status::NotOpen:
    case Status::Unreadable:
        fProblem = QString::fromLocal8Bit(std::strerror(opened.error));
        return false;
    }
    OpenMode mode = ReadOnly;
    if (buffering == Buffering::Unbuffered)
        mode |= Unbuffered;
    if (!QFile::open(opened.fd, mode, AutoCloseHandle)) {
        ::close(opened.fd);
        fStatus = Status::Unreadable;
        fProblem = errorString();
        return false;
    }
    fProblem.clear();
    return true;
}

qint64 CollectionFile::readData(char* data, qint64 maxSize) {
    const qint64 n = QFile::readData(data, maxSize);
    if (n < 0) {
        fProblem = errorString();
    } else if (n < maxSize) {
        // The file engine reads on until it has what was asked for, so less means the end.
        fEnd.shortRead = true;
        if (n == 0)
            fEnd.readAfterEnd = true;
    }
    return n;
}
