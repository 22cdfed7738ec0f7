#pragma once
// The lock files of the service (the registry's lock, the refresh lock) and waiting for their locks.
// A lock that any user could open could be held by any user (flock and fcntl locks work on a
// descriptor opened for reading), and every change of the machine would wait for them: the files
// are this process's owner's alone, and no wait for a lock is without end.

#include <QString>

#include <cerrno>
#include <chrono>
#include <ctime>

enum class LockFileOutcome { Opened, Link, NotRegular, Failed };

struct PrivateLockFile {
    LockFileOutcome outcome = LockFileOutcome::Failed;
    int fd = -1;   // set when Opened; the caller closes it
    int error = 0; // errno when Failed
    // It was not private before it was made so: anyone may hold a descriptor of it from then.
    bool wasShared = false;
};

// Opens the lock file `name` in the directory `dirFd` for reading and writing, creating it when
// missing: never through a link and never waiting on a FIFO, a regular file only, and made mode 0600
// (and, when this process is root, the folder owner's) whatever it was, so that no other user can
// open it.
PrivateLockFile openPrivateLockFile(int dirFd, const QString& name);

// Calls `attempt` until it returns true or `limit` has passed, sleeping a little longer after each
// failure (1 ms up to 50 ms); whether it succeeded. Only async-signal-safe calls, so that a forked
// child of a threaded process may use it.
template <typename Attempt> bool retryUntil(std::chrono::milliseconds limit, Attempt attempt) {
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    long pauseNs = 1'000'000;
    for (;;) {
        if (attempt())
            return true;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const long long elapsedMs =
            (now.tv_sec - start.tv_sec) * 1000ll + (now.tv_nsec - start.tv_nsec) / 1'000'000;
        if (elapsedMs >= limit.count())
            return false;
        timespec pause{0, pauseNs};
        while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
        pauseNs = pauseNs * 2 > 50'000'000 ? 50'000'000 : pauseNs * 2;
    }
}
