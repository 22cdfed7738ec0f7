#include "fontfiles/WritingSystemIndexer.h"

#include <QtConcurrent>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Qt's thread priorities below normal change nothing for ordinary Linux threads, and the idle
// class would leave the index unbuilt behind any other work on the machine; a nice value of its
// own (which Linux keeps per thread) lets the window's thread go first when they meet on a core.
constexpr int kWorkerNice = 10;

void lowerThisThreadsPriority() {
    thread_local bool lowered = false;
    if (!lowered) {
        ::setpriority(PRIO_PROCESS, ::gettid(), kWorkerNice);
        lowered = true;
    }
}

} // namespace

WritingSystemIndexer::WritingSystemIndexer(QString collectionDir, std::vector<FamilyFileNames> families,
                                           QString cacheFile, QObject* parent)
    : QObject(parent), fCollectionDir(std::move(collectionDir)), fFamilies(std::move(families)),
      fCacheFile(std::move(cacheFile)) {
    // One thread finds the files and hands them to the pool, whose threads read them.
    fPool.setMaxThreadCount(std::max(2, QThread::idealThreadCount() + 1));
    connect(&fWatcher, &QFutureWatcherBase::finished, this, [this] {
        std::optional<WritingSystemIndex> result = fWatcher.result();
        if (!result)
            return;
        fIndex = std::move(result);
        Q_EMIT ready();
    });
}

WritingSystemIndexer::~WritingSystemIndexer() {
    fCancelled.store(true);
    fWatcher.waitForFinished();
    fPool.waitForDone();
}

void WritingSystemIndexer::start() {
    if (fWatcher.isRunning() || fIndex)
        return;
    IndexBuildControl control;
    control.cancelled = &fCancelled;
    control.pool = &fPool;
    // The build ends before this object does (its destructor waits), and an event posted to it
    // after that is dropped with it.
    control.progress = [this](int done, int total) {
        QMetaObject::invokeMethod(
            this, [this, done, total] { Q_EMIT progressed(done, total); }, Qt::QueuedConnection);
    };
    control.beforeRead = lowerThisThreadsPriority;
    fWatcher.setFuture(QtConcurrent::run(
        &fPool, [dir = fCollectionDir, families = std::move(fFamilies), cacheFile = fCacheFile, control] {
            lowerThisThreadsPriority();
            return buildWritingSystemIndex(dir, families, cacheFile, control);
        }));
}
