#include "support/FifoGuard.h"

#include <QFile>

#include <future>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

bool returnsWithoutWaiting(const QString& fifo, const std::function<void()>& code,
                           std::chrono::milliseconds timeout) {
    std::packaged_task<void()> task(code);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    const bool inTime = done.wait_for(timeout) == std::future_status::ready;
    if (!inTime) {
        // A reader waiting in open() goes on once a writer is there, and reads the end at once.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }
    runner.join();
    done.get(); // what the code threw, the test sees
    return inTime;
}
