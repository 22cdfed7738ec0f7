#include "picturecache/ReducedPictures.h"

#include "picturecache/PictureCache.h"
#include "picturecache/PictureDecoder.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace {

constexpr qint64 kDefaultBudgetBytes = 8ll * 1024 * 1024;

} // namespace

PictureCache* ReducedPictures::instance() {
    static QPointer<PictureCache> cache;
    if (!cache) {
        // Decoded at the reduced size by the reader: a format that scales while decoding (JPEG)
        // never inflates the whole picture, the others are scaled once read.
        cache = new PictureCache(decodePicture, std::clamp(QThread::idealThreadCount() / 2, 1, 4),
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
