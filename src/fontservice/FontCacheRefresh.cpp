#include "fontservice/FontCacheRefresh.h"

#include "fontservice/FileLocks.h"
#include "fontservice/FileSystem.h"
#include "fontservice/FontServiceLog.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Byte 0 of the lock file is held by the refresh that runs (by fc-cache itself, which inherits
// it), byte 1 by the one that waits. Open-file-description locks: they belong to the open file,
// so they pass to the detached process and end with it.
constexpr off_t kRunningByte = 0;
constexpr off_t kWaitingByte = 1;

bool lockByte(int fd, off_t byte, short type, bool wait) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

int openLockFile(const QString& lockPath) {
    const Directory dir = Directory::open(QFileInfo(lockPath).absolutePath());
    if (!dir.isOpen())
        return -1;
    const QString name = QFileInfo(lockPath).fileName();
    PrivateLockFile lock = openPrivateLockFile(dir.fd(), name);
    if (lock.outcome == LockFileOutcome::Opened && lock.wasShared) {
        // Someone may hold its locks through a descriptor of the old days; coalescing loses nothing
        // when two refreshes meet once, so the file is replaced by a private one.
        ::close(lock.fd);
        ::unlinkat(dir.fd(), QFile::encodeName(name).constData(), 0);
        lock = openPrivateLockFile(dir.fd(), name);
    }
    return lock.outcome == LockFileOutcome::Opened ? lock.fd : -1;
}

// In the forked child only async-signal-safe calls: the parent may have other threads.
[[noreturn]] void runCoalesced(int lockFd, const char* program, char* const argv[],
                               std::chrono::milliseconds lockWait) {
    if (!lockByte(lockFd, kWaitingByte, F_WRLCK, false))
        ::_exit(0); // one waits already and has not begun: it will see this change too
    const pid_t detached = ::fork();
    if (detached != 0)
        ::_exit(detached < 0 ? 1 : 0);
    ::setsid();
    // A refresh that runs longer than that is stuck or not ours: this one runs beside it.
    const bool running = retryUntil(lockWait, [&] { return lockByte(lockFd, kRunningByte, F_WRLCK, false); });
    lockByte(lockFd, kWaitingByte, F_UNLCK, false); // the next change may wait now
    if (running)
        ::fcntl(lockFd, F_SETFD, 0); // fc-cache holds the running lock till it ends
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    ::execv(program, argv);
    ::_exit(127);
}

} // namespace

FontResult refreshFontCacheOf(const QString& folder, const QString& lockPath,
                              std::chrono::milliseconds lockWait) {
    const auto notStarted = [&](const QString& why) {
        const FontResult result(
            FontError::RefreshFailed,
            QStringLiteral("the fonts are in place, but fontconfig's cache of %1 could not be refreshed: %2")
                .arg(folder, why));
        qCWarning(lcFonts).noquote() << result.text();
        return result;
    };
    // fc-cache reads FONTCONFIG_FILE from the environment it inherits.
    const QString fcCache = QStandardPaths::findExecutable(QStringLiteral("fc-cache"));
    if (fcCache.isEmpty())
        return notStarted(QStringLiteral("no fc-cache was found"));
    const int lockFd = openLockFile(lockPath);
    if (lockFd < 0) {
        qCWarning(lcFonts) << "cannot open" << lockPath << "; refreshing" << folder << "without coalescing";
        if (!QProcess::startDetached(fcCache, {folder}))
            return notStarted(QStringLiteral("fc-cache could not be started"));
        return {};
    }
    QByteArray program = QFile::encodeName(fcCache);
    QByteArray argument = QFile::encodeName(folder);
    char* const argv[] = {program.data(), argument.data(), nullptr};
    const pid_t child = ::fork();
    if (child == 0)
        runCoalesced(lockFd, program.constData(), argv, lockWait);
    const int forkError = errno;
    ::close(lockFd);
    if (child < 0)
        return notStarted(errnoText(forkError));
    // The child only decides whether a refresh must wait and hands it on; it ends at once.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return notStarted(QStringLiteral("the process that starts fc-cache failed"));
    return {};
}

bool waitForFontCacheRefresh(const QString& lockPath, int timeoutMs) {
    const int fd =
        ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT; // nothing was ever refreshed through it
    // Taking the waiting byte first means the one waiting has moved on to running; taking the
    // running byte then means it has ended. Holding both, nothing runs or waits.
    const QDeadlineTimer deadline(timeoutMs);
    bool quiet = false;
    for (const off_t byte : {kWaitingByte, kRunningByte}) {
        quiet = false;
        while (!(quiet = lockByte(fd, byte, F_WRLCK, false)) && !deadline.hasExpired())
            QThread::msleep(10);
        if (!quiet)
            break;
    }
    ::close(fd); // gives up both locks
    return quiet;
}
