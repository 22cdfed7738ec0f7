#include "platform/picturecache/PictureCache.h"

#include "platform/picturecache/PictureCacheLog.h"
#include "platform/picturecache/PictureDecoder.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <limits>

namespace {
constexpr qint64 kDefaultBudgetBytes = 96ll * 1024 * 1024;
constexpr qint64 kNeededNow = std::numeric_limits<qint64>::min();
// A read-ahead request this far past its time, that nobody waited for, is not read any more.
constexpr qint64 kStaleNs = 60'000'000;

int defaultDecoderThreads() {
    // Decoding is mostly reading a slow medium and inflating; a few threads are enough and leave
    // the rest of the machine to the renderer.
    return std::clamp(QThread::idealThreadCount() / 2, 1, 4);
}
} // namespace

PictureCache* PictureCache::instance() {
    static QPointer<PictureCache> cache;
    if (!cache)
        cache = new PictureCache(QCoreApplication::instance());
    return cache;
}

PictureCache::PictureCache(QObject* parent) : PictureCache(decodePicture, defaultDecoderThreads(), parent) {}

PictureCache::PictureCache(Decoder decoder, int threads, QObject* parent)
    : QObject(parent), fDecode(std::move(decoder)) {
    setCacheBudget(kDefaultBudgetBytes);
    fPool.setMaxThreadCount(std::max(1, threads));
}

PictureCache::~PictureCache() {
    {
        const QMutexLocker lock(&fQueueLock);
        fQueue.clear();
    }
    fPool.clear();
    fPool.waitForDone();
}

QString PictureCache::keyOf(const QString& path, QSize size) {
    return path + u'\n' + QString::number(size.width()) + u'x' + QString::number(size.height());
}

void PictureCache::insert(const QString& key, const QImage& image) {
    if (image.isNull()) {
        fFailed.insert(key);
        return;
    }
    const qsizetype kib = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
    fCache.insert(key, new QImage(image), kib);
}

PictureCache::Lookup PictureCache::fetch(const QString& path, QSize size, Waiter waiter) {
    const QString key = keyOf(path, size);
    if (const QImage* cached = fCache.object(key))
        return {State::Ready, *cached};
    if (path.isEmpty() || fFailed.contains(key))
        return {State::Failed, {}};
    if (schedule(key, path, size, kNeededNow, kNeededNow))
        addWaiter(key, std::move(waiter));
    return {State::Pending, {}};
}

void PictureCache::request(const QString& path, QSize size, Waiter waiter) {
    const QString key = keyOf(path, size);
    if (schedule(key, path, size, kNeededNow, kNeededNow))
        addWaiter(key, std::move(waiter));
}

void PictureCache::requestAhead(const QString& path, QSize size, ReadAheadTime when) {
    schedule(keyOf(path, size), path, size, when.neededAtNs, when.nowNs);
}

void PictureCache::addWaiter(const QString& key, Waiter waiter) {
    if (!waiter.context || !waiter.onArrival)
        return;
    const auto pending = fPending.find(key);
    if (pending == fPending.end())
        return;
    for (LiveWaiter& present : pending->waiters) {
        if (present.context == waiter.context) {
            present.onArrival = std::move(waiter.onArrival);
            return;
        }
    }
    pending->waiters.append(LiveWaiter{waiter.context, std::move(waiter.onArrival)});
}

bool PictureCache::schedule(const QString& key, const QString& path, QSize size, qint64 neededAtNs,
                            qint64 nowNs) {
    if (path.isEmpty() || fCache.contains(key) || fFailed.contains(key))
        return false;
    auto pending = fPending.find(key);
    if (pending == fPending.end()) {
        fPending.insert(key, Pending{{}, neededAtNs});
        enqueue(key, path, size, neededAtNs);
        if (neededAtNs != kNeededNow)
            dropStale(nowNs);
    } else if (pending->neededAtNs != kNeededNow) {
        // The newest time counts; a request that was wanted at once stays so.
        pending->neededAtNs = neededAtNs;
        const QMutexLocker lock(&fQueueLock);
        if (auto job = fQueue.find(key); job != fQueue.end())
            job->neededAtNs = neededAtNs;
    }
    return true;
}

void PictureCache::enqueue(const QString& key, const QString& path, QSize size, qint64 neededAtNs) {
    const QMutexLocker lock(&fQueueLock);
    fQueue.insert(key, Job{path, size, neededAtNs});
    // Decoders fetch their next job themselves, so they never wait for the GUI thread between
    // pictures.
    if (fDecoders < fPool.maxThreadCount()) {
        ++fDecoders;
        fPool.start([this] { runDecoder(); });
    }
}

void PictureCache::runDecoder() {
    for (;;) {
        QString key;
        Job job;
        {
            const QMutexLocker lock(&fQueueLock);
            if (fQueue.isEmpty()) {
                --fDecoders;
                return;
            }
            auto best = fQueue.begin();
            for (auto it = std::next(best); it != fQueue.end(); ++it) {
                if (it->neededAtNs < best->neededAtNs)
                    best = it;
            }
            key = best.key();
            job = best.value();
            fQueue.erase(best);
        }
        const QImage image = fDecode(job.path, job.size);
        QMetaObject::invokeMethod(
            this, [this, key, path = job.path, image] { finished(key, path, image); }, Qt::QueuedConnection);
    }
}

void PictureCache::dropStale(qint64 nowNs) {
    // Not more often than a few times per stale period; a clock that went back (another caller's
    // clock, a test's) prunes at once.
    if (fLastPruneNs && nowNs >= *fLastPruneNs && nowNs - *fLastPruneNs < kStaleNs / 4)
        return;
    fLastPruneNs = nowNs;
    const auto nobodyWaits = [this](const QString& key) {
        const auto pending = fPending.constFind(key);
        return pending == fPending.cend() ||
               std::none_of(pending->waiters.cbegin(), pending->waiters.cend(),
                            [](const LiveWaiter& waiter) { return !waiter.context.isNull(); });
    };
    QStringList dropped;
    {
        const QMutexLocker lock(&fQueueLock);
        for (auto it = fQueue.begin(); it != fQueue.end();) {
            if (it->neededAtNs != kNeededNow && it->neededAtNs < nowNs - kStaleNs && nobodyWaits(it.key())) {
                dropped.append(it.key());
                it = fQueue.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const QString& key : std::as_const(dropped))
        fPending.remove(key);
}

void PictureCache::finished(const QString& key, const QString& path, const QImage& image) {
    const QList<LiveWaiter> waiters = fPending.take(key).waiters;
    // A picture decoded for someone who is already gone still goes to the cache: it is likely asked
    // for again soon (the cover comes back on screen).
    insert(key, image);
    if (image.isNull())
        qCDebug(lcPictures) << "picture not readable:" << path;
    // Each context is looked at just before its call: an earlier callback may have destroyed it.
    for (const LiveWaiter& waiter : waiters) {
        if (waiter.context)
            waiter.onArrival();
    }
    Q_EMIT pictureArrived(path);
}

QImage PictureCache::loadNow(const QString& path, QSize size) {
    const QString key = keyOf(path, size);
    if (const QImage* cached = fCache.object(key))
        return *cached;
    if (path.isEmpty() || fFailed.contains(key))
        return {};
    const QImage image = fDecode(path, size);
    insert(key, image);
    return image;
}

void PictureCache::setCacheBudget(qint64 bytes) {
    fCache.setMaxCost(qsizetype(std::max<qint64>(bytes / 1024, 1)));
}

void PictureCache::clear() {
    fCache.clear();
    fFailed.clear();
}
