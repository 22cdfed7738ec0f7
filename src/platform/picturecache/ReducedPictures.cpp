#include "platform/picturecache/ReducedPictures.h"

#include "platform/picturecache/PictureCache.h"
#include "platform/picturecache/PictureDecoder.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace {

constexpr qint64 kDefaultBudgetBytes = 8ll * 1024 * 1024;

// The picture decoded at its own size and scaled down smoothly: for most formats the reader's own
// scaling decodes the whole picture all the same, and costs more.
QImage decodeReduced(const QString& path, QSize size) {
    QImage image = decodePicture(path, QSize());
    if (image.isNull() || size.isEmpty() || image.size() == size)
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

PictureCache* ReducedPictures::instance() {
    static QPointer<PictureCache> cache;
    if (!cache) {
        cache = new PictureCache(decodeReduced, std::clamp(QThread::idealThreadCount() / 2, 1, 4),
                                 QCoreApplication::instance());
        cache->setObjectName(QStringLiteral("ReducedPictures"));
        cache->setCacheBudget(kDefaultBudgetBytes);
    }
    return cache;
}

QSize ReducedPictures::sizeFor(QSize full) {
    if (full.isEmpty())
        return full;
    return {(full.width() + kFactor - 1) / kFactor, (full.height() + kFactor - 1) / kFactor};
}
