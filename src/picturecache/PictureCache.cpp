#include "picturecache/PictureCache.h"

#include "picturecache/PictureCacheLog.h"
#include "picturecache/PictureDecoder.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <limits>
#include <system_error>
#include <thread>

namespace {
constexpr qint64 kDefaultBudgetBytes = 96ll * 1024 * 1024;
constexpr qint64 kNeededNow = std::numeric_limits<qint64>::min();
// A read-ahead request this far past its time, that nobody waited for, is not read any more.
constexpr qint64 kStaleNs = 60'000'000;
// How long the cache, when it goes, waits for decoders to finish the pictures they have begun.
constexpr int kStopWaitMs = 3000;

int defaultDecoderThreads() {
    // Decoding is mostly reading a slow medium and inflating; a few threads are enough and leave
    // the rest of the machine to the renderer.
    return std::clamp(QThread::idealThreadCount() / 2, 1, 4);
}
} // namespace

PictureCache::PictureCache(QObject* parent) : PictureCache(decodePicture, defaultDecoderThreads(), parent) {}

int PictureCache::defaultThreads() {
    return defaultDecoderThreads();
}

struct PictureCache::DecodeQueue {
    Decoder decode;
    int maxDecoders = 1;
    QMutex lock;
    QWaitCondition stopped; // a decoder has ended
    QHash<QString, Job> jobs;
    int decoders = 0;
    // Where decoded pictures go; null once the cache has gone.
    PictureCache* cache = nullptr;
};

PictureCache::PictureCache(Decoder decoder, int threads, QObject* parent)
    : QObject(parent), fQueue(std::make_shared<DecodeQueue>()), fKeptQueue(std::make_shared<DecodeQueue>()) {
    fQueue->decode = std::move(decoder);
    fQueue->maxDecoders = std::max(1, threads);
    fQueue->cache = this;
    // Its decoder only for a kept picture that turns out not to be usable.
    fKeptQueue->decode = fQueue->decode;
    fKeptQueue->maxDecoders = 1;
    fKeptQueue->cache = this;
    setCacheBudget(kDefaultBudgetBytes);
}

PictureCache::~PictureCache() {
    // The decoders finish what they have begun, which takes a moment; one that takes longer (a
    // file that reads slowly) is not waited for, so that it cannot keep the program from ending.
    const QDeadlineTimer deadline(kStopWaitMs);
    for (DecodeQueue* queue : {fQueue.get(), fKeptQueue.get()}) {
        QMutexLocker lock(&queue->lock);
        queue->jobs.clear();
        queue->cache = nullptr;
        while (queue->decoders > 0) {
            if (!queue->stopped.wait(&queue->lock, deadline))
                break;
        }
        if (queue->decoders > 0)
            qCWarning(lcPictures) << queue->decoders << "picture decoders still busy are left to finish alone";
    }
}

QString PictureCache::keyOf(const QString& path, QSize size, Fit fit) {
    return path + u'\n' + QString::number(size.width()) + (fit == Fit::Cut ? u'c' : u'x') +
           QString::number(size.height());
}

QImage PictureCache::decode(const Decoder& decoder, const Job& job) {
    if (job.kept) {
        if (std::optional<Lookup> kept = job.kept())
            return kept->image;
    }
    if (job.fit == Fit::Scale)
        return decoder(job.path, job.size);
    QImage image = decoder(job.path, QSize());
    if (image.isNull() || !job.size.isValid())
        return image;
    const QSize cut = image.size().boundedTo(job.size);
    // A picture cut to nothing is still a picture that could be read.
    if (cut != image.size() && !cut.isEmpty())
        image = image.copy(QRect(QPoint(0, 0), cut));
    return image;
}

std::optional<PictureCache::Lookup> PictureCache::fromKept(const QString& key, const QString& path,
                                                           QSize size, Fit fit) {
    if (!fKept || fit != Fit::Scale || path.isEmpty())
        return std::nullopt;
    // Being decoded: the kept picture is out of date or damaged. Waiting for its thread to read it:
    // read now all the same (that thread's copy is the same picture).
    const auto pending = fPending.constFind(key);
    if (pending != fPending.cend() && !pending->kept)
        return std::nullopt;
    std::optional<Lookup> kept = fKept->find(path, size);
    // Into the cache like a decoded picture: asked once, kept within the budget.
    if (kept) {
        insert(key, kept->image);
        if (pending != fPending.cend())
            readAtOnce(key);
    }
    return kept;
}

void PictureCache::readAtOnce(const QString& key) {
    bool begun = false;
    {
        const QMutexLocker lock(&fKeptQueue->lock);
        begun = fKeptQueue->jobs.remove(key) == 0;
    }
    // Begun: its end takes the pending entry (and tells whoever waits then).
    if (begun)
        return;
    const QList<LiveWaiter> waiters = fPending.take(key).waiters;
    for (const LiveWaiter& waiter : waiters) {
        if (waiter.context)
            waiter.onArrival();
    }
}

void PictureCache::insert(const QString& key, const QImage& image) {
    if (image.isNull()) {
        fFailed.insert(key);
        return;
    }
    const qsizetype kib = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
    fCache.insert(key, new QImage(image), kib);
}

PictureCache::Lookup PictureCache::fetch(const QString& path, QSize size, Fit fit, Waiter waiter) {
    const QString key = keyOf(path, size, fit);
    if (const QImage* cached = fCache.object(key))
        return {State::Ready, *cached};
    if (path.isEmpty() || fFailed.contains(key))
        return {State::Failed, {}};
    if (std::optional<Lookup> kept = fromKept(key, path, size, fit))
        return *kept;
    if (schedule(key, Job{path, size, fit, kNeededNow, {}}, kNeededNow))
        addWaiter(key, std::move(waiter));
    return {State::Pending, {}};
}

void PictureCache::request(const QString& path, QSize size, Fit fit, Waiter waiter) {
    const QString key = keyOf(path, size, fit);
    if (schedule(key, Job{path, size, fit, kNeededNow, {}}, kNeededNow))
        addWaiter(key, std::move(waiter));
}

void PictureCache::requestAhead(const QString& path, QSize size, Fit fit, ReadAheadTime when) {
    // Kept pictures needed in the next few frames are read at once, before the frame that asks
    // paints. The others go to their own thread: reading on this one all that a read-ahead names
    // would put the reads of a long slide's whole horizon into its first frame, and a read the
    // system's cache no longer holds waits for the disk.
    const QString key = keyOf(path, size, fit);
    if (fKept && fit == Fit::Scale && !path.isEmpty() && when.neededAtNs - when.nowNs > kKeptSoonNs) {
        if (const auto pending = fPending.find(key); pending != fPending.end()) {
            if (pending->kept) {
                moveTo(key, *pending, when.neededAtNs);
                return;
            }
        } else if (!fCache.contains(key) && !fFailed.contains(key)) {
            if (Kept::Reading reading = fKept->reading(path, size)) {
                fPending.insert(key, Pending{{}, when.neededAtNs, true});
                enqueue(key, Job{path, size, fit, when.neededAtNs, std::move(reading)});
                dropStale(when.nowNs);
                return;
            }
        }
    }
    schedule(key, Job{path, size, fit, when.neededAtNs, {}}, when.nowNs);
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

bool PictureCache::schedule(const QString& key, const Job& job, qint64 nowNs) {
    const qint64 neededAtNs = job.neededAtNs;
    if (job.path.isEmpty() || fCache.contains(key) || fFailed.contains(key))
        return false;
    if (fromKept(key, job.path, job.size, job.fit))
        return false;
    auto pending = fPending.find(key);
    if (pending == fPending.end()) {
        fPending.insert(key, Pending{{}, neededAtNs});
        enqueue(key, job);
        if (neededAtNs != kNeededNow)
            dropStale(nowNs);
    } else {
        moveTo(key, *pending, neededAtNs);
    }
    return true;
}

void PictureCache::moveTo(const QString& key, Pending& pending, qint64 neededAtNs) {
    // The newest time counts; a request that was wanted at once stays so.
    if (pending.neededAtNs == kNeededNow)
        return;
    pending.neededAtNs = neededAtNs;
    DecodeQueue& queue = pending.kept ? *fKeptQueue : *fQueue;
    const QMutexLocker lock(&queue.lock);
    if (auto job = queue.jobs.find(key); job != queue.jobs.end())
        job->neededAtNs = neededAtNs;
}

void PictureCache::enqueue(const QString& key, const Job& job) {
    const std::shared_ptr<DecodeQueue>& queue = job.kept ? fKeptQueue : fQueue;
    const QMutexLocker lock(&queue->lock);
    queue->jobs.insert(key, job);
    // Decoders fetch their next job themselves, so they never wait for the GUI thread between
    // pictures. They are threads of their own rather than of a pool, since a pool is waited for
    // when it goes.
    if (queue->decoders < queue->maxDecoders) {
        ++queue->decoders;
        try {
            std::thread(runDecoder, queue).detach();
        } catch (const std::system_error& error) {
            --queue->decoders;
            qCWarning(lcPictures) << "no picture decoder started:" << error.what();
        }
    }
}

void PictureCache::runDecoder(std::shared_ptr<DecodeQueue> queue) {
    for (;;) {
        QString key;
        Job job;
        {
            const QMutexLocker lock(&queue->lock);
            if (queue->jobs.isEmpty() || !queue->cache) {
                --queue->decoders;
                queue->stopped.wakeAll();
                return;
            }
            auto best = queue->jobs.begin();
            for (auto it = std::next(best); it != queue->jobs.end(); ++it) {
                if (it->neededAtNs < best->neededAtNs)
                    best = it;
            }
            key = best.key();
            job = best.value();
            queue->jobs.erase(best);
        }
        const QImage image = decode(queue->decode, job);
        // Handed over under the lock, so that the cache cannot go in between; a hand-over still
        // on its way when the cache goes is dropped with the cache.
        const QMutexLocker lock(&queue->lock);
        if (PictureCache* cache = queue->cache) {
            QMetaObject::invokeMethod(
                cache, [cache, key, path = job.path, image] { cache->finished(key, path, image); },
                Qt::QueuedConnection);
        }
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
    for (DecodeQueue* queue : {fQueue.get(), fKeptQueue.get()}) {
        const QMutexLocker lock(&queue->lock);
        for (auto it = queue->jobs.begin(); it != queue->jobs.end();) {
            if (it->neededAtNs != kNeededNow && it->neededAtNs < nowNs - kStaleNs && nobodyWaits(it.key())) {
                dropped.append(it.key());
                it = queue->jobs.erase(it);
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
    const QString key = keyOf(path, size, Fit::Scale);
    if (const QImage* cached = fCache.object(key))
        return *cached;
    if (path.isEmpty() || fFailed.contains(key))
        return {};
    if (std::optional<Lookup> kept = fromKept(key, path, size, Fit::Scale))
        return kept->image;
    const QImage image = fQueue->decode(path, size);
    insert(key, image);
    return image;
}

PictureCache::Lookup PictureCache::peek(const QString& path, QSize size) {
    const QString key = keyOf(path, size, Fit::Scale);
    if (const QImage* cached = fCache.object(key))
        return {State::Ready, *cached};
    if (path.isEmpty() || fFailed.contains(key))
        return {State::Failed, {}};
    if (std::optional<Lookup> kept = fromKept(key, path, size, Fit::Scale))
        return *kept;
    return {State::Pending, {}};
}

void PictureCache::setCacheBudget(qint64 bytes) {
    fCache.setMaxCost(qsizetype(std::max<qint64>(bytes / 1024, 1)));
}

void PictureCache::clear() {
    fCache.clear();
    fFailed.clear();
}
