#include "platform/scene3d/ImageStore.h"

#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Layer3D.h"
#include "platform/scene3d/SceneLog.h"

#include <QCoreApplication>
#include <QImageReader>

#include <limits>

namespace {
constexpr qint64 kDefaultBudgetBytes = 96ll * 1024 * 1024;
constexpr qint64 kNeededNow = std::numeric_limits<qint64>::min();
// A read-ahead request this far past its time, that no surface waited for, is not read any more.
constexpr qint64 kStaleNs = 60'000'000;
} // namespace

TImageStore* TImageStore::instance() {
    static QPointer<TImageStore> store;
    if (!store)
        store = new TImageStore(QCoreApplication::instance());
    return store;
}

TImageStore::TImageStore(QObject* parent) : QObject(parent) {
    setCacheBudget(kDefaultBudgetBytes);
    // Decoding is mostly reading a slow medium and inflating; a few threads are enough and leave
    // the rest of the machine to the renderer.
    fPool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 1, 4));
}

TImageStore::~TImageStore() {
    {
        const QMutexLocker lock(&fQueueLock);
        fQueue.clear();
    }
    fPool.clear();
    fPool.waitForDone();
}

QString TImageStore::keyOf(const QString& path, QSize size) {
    return path + u'\n' + QString::number(size.width()) + u'x' + QString::number(size.height());
}

QImage TImageStore::decode(const QString& path, QSize size) {
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QSize own = reader.size();
    if (size.isValid() && !size.isEmpty() && own != size)
        reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (size.isValid() && !size.isEmpty() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void TImageStore::insert(const QString& key, const QImage& image) {
    if (image.isNull()) {
        fFailed.insert(key);
        return;
    }
    const qsizetype kib = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
    fCache.insert(key, new QImage(image), kib);
}

TImageStore::State TImageStore::fetch(const QString& path, QSize size, TLayer3D* waiter, QImage* out) {
    const QString key = keyOf(path, size);
    if (const QImage* cached = fCache.object(key)) {
        if (out)
            *out = *cached;
        return State::Ready;
    }
    if (path.isEmpty() || fFailed.contains(key))
        return State::Failed;
    request(path, size, waiter);
    return State::Pending;
}

void TImageStore::request(const QString& path, QSize size, TLayer3D* waiter) {
    if (!schedule(path, size, kNeededNow) || !waiter)
        return;
    auto pending = fPending.find(keyOf(path, size));
    if (pending != fPending.end() && !pending->waiters.contains(waiter))
        pending->waiters.append(waiter);
}

void TImageStore::requestAhead(const QString& path, QSize size, qint64 neededAtNs) {
    schedule(path, size, neededAtNs);
}

bool TImageStore::schedule(const QString& path, QSize size, qint64 neededAtNs) {
    if (path.isEmpty())
        return false;
    const QString key = keyOf(path, size);
    if (fCache.contains(key) || fFailed.contains(key))
        return false;
    auto pending = fPending.find(key);
    if (pending == fPending.end()) {
        fPending.insert(key, Pending{{}, neededAtNs});
        enqueue(key, path, size, neededAtNs);
        if (neededAtNs != kNeededNow)
            dropStale();
    } else if (pending->neededAtNs != kNeededNow) {
        // The newest time counts; a request that was wanted at once stays so.
        pending->neededAtNs = neededAtNs;
        const QMutexLocker lock(&fQueueLock);
        if (auto job = fQueue.find(key); job != fQueue.end())
            job->neededAtNs = neededAtNs;
    }
    return true;
}

void TImageStore::enqueue(const QString& key, const QString& path, QSize size, qint64 neededAtNs) {
    const QMutexLocker lock(&fQueueLock);
    fQueue.insert(key, Job{path, size, neededAtNs});
    // Decoders fetch their next job themselves, so they never wait for the GUI thread between
    // pictures.
    if (fDecoders < std::max(1, fPool.maxThreadCount())) {
        ++fDecoders;
        fPool.start([this] { runDecoder(); });
    }
}

void TImageStore::runDecoder() {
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
        const QImage image = decode(job.path, job.size);
        QMetaObject::invokeMethod(
            this, [this, key, path = job.path, image] { finished(key, path, image); }, Qt::QueuedConnection);
    }
}

void TImageStore::dropStale() {
    const qint64 now = TAnimator::instance().now();
    if (now - fLastPruneNs < kStaleNs / 4)
        return;
    fLastPruneNs = now;
    QStringList dropped;
    {
        const QMutexLocker lock(&fQueueLock);
        for (auto it = fQueue.begin(); it != fQueue.end();) {
            if (it->neededAtNs != kNeededNow && it->neededAtNs < now - kStaleNs &&
                fPending.value(it.key()).waiters.isEmpty()) {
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

void TImageStore::finished(const QString& key, const QString& path, const QImage& image) {
    const QList<QPointer<TLayer3D>> waiters = fPending.take(key).waiters;
    // A picture decoded for a surface that is already gone still goes to the cache: it is likely
    // asked for again soon (the cover comes back on screen).
    insert(key, image);
    if (image.isNull())
        qCDebug(lcScene) << "picture not readable:" << path;
    for (const QPointer<TLayer3D>& layer : waiters) {
        if (layer)
            layer->invalidateSurface();
    }
    Q_EMIT pictureArrived(path);
}

QImage TImageStore::loadNow(const QString& path, QSize size) {
    const QString key = keyOf(path, size);
    if (const QImage* cached = fCache.object(key))
        return *cached;
    if (path.isEmpty() || fFailed.contains(key))
        return {};
    const QImage image = decode(path, size);
    insert(key, image);
    return image;
}

void TImageStore::setCacheBudget(qint64 bytes) {
    fCache.setMaxCost(qsizetype(std::max<qint64>(bytes / 1024, 1)));
}

void TImageStore::clear() {
    fCache.clear();
    fFailed.clear();
}
