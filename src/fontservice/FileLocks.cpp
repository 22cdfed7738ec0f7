#include "fontservice/FileLocks.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PrivateLockFile openPrivateLockFile(int dirFd, const QString& name) {
    const QByteArray encoded = QFile::encodeName(name);
    constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    PrivateLockFile lock;
    lock.fd = ::openat(dirFd, encoded.constData(), kFlags | O_CREAT, 0600);
    if (lock.fd < 0) {
        lock.error = errno;
        lock.outcome = errno == ELOOP ? LockFileOutcome::Link : LockFileOutcome::Failed;
        return lock;
    }
    struct stat st {};
    if (::fstat(lock.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(lock.fd);
        lock.fd = -1;
        lock.outcome = LockFileOutcome::NotRegular;
        return lock;
    }
    // A lock file left by an earlier version (0644) or made by someone else becomes the private
    // file of whoever owns the folder (root for the system's places). A descriptor someone opened
    // before is not taken back: the deadline of every wait answers that.
    struct stat folder {};
    const bool foreignOwner = ::fstat(dirFd, &folder) == 0 && st.st_uid != folder.st_uid;
    lock.wasShared = foreignOwner || (st.st_mode & 077) != 0;
    if (::geteuid() == 0 && foreignOwner)
        (void)::fchown(lock.fd, folder.st_uid, folder.st_gid);
    if ((st.st_mode & 07777) != 0600)
        (void)::fchmod(lock.fd, 0600);
    lock.outcome = LockFileOutcome::Opened;
    return lock;
}
