#include "platform/scene3d/ImageStore.h"

#include "platform/scene3d/Layer3D.h"
#include "platform/scene3d/SceneLog.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

namespace {
constexpr qint64 kDefaultBudgetBytes = 96ll * 1024 * 1024;
}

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
    if (path.isEmpty())
        return;
    const QString key = keyOf(path, size);
    if (fCache.contains(key) || fFailed.contains(key))
        return;
    auto pending = fPending.find(key);
    if (pending != fPending.end()) {
        if (waiter && !pending->contains(waiter))
            pending->append(waiter);
        return;
    }
    QList<QPointer<TLayer3D>> waiters;
    if (waiter)
        waiters.append(waiter);
    fPending.insert(key, waiters);
    QtConcurrent::run(&fPool, &TImageStore::decode, path, size)
        .then(this, [this, key, path](const QImage& image) { finished(key, path, image); });
}

void TImageStore::finished(const QString& key, const QString& path, const QImage& image) {
    const QList<QPointer<TLayer3D>> waiters = fPending.take(key);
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
