#include "collection/CollectionPicture.h"

#include "collection/CollectionFile.h"
#include "collection/CollectionLog.h"
#include "collection/JpegScans.h"

#include <QImageReader>
#include <QSemaphore>

#include <algorithm>
#include <mutex>

namespace {

// The decoding budget counts pixels in units of this many.
constexpr qint64 kPixelUnit = 1024;
constexpr int kBudgetUnits = int(kMaxPicturePixels / kPixelUnit);

QSemaphore& decodingBudget() {
    static QSemaphore budget(kBudgetUnits);
    return budget;
}

void applyAllocationLimit() {
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(kPictureAllocationLimitMiB); });
}

// Decoders that read ahead in blocks get a short last block from any file; that they wanted more
// shows only when they ask again. The others read exactly what the picture needs.
bool readsAheadInBlocks(const QByteArray& format) {
    return format == "jpeg" || format == "jpg" || format == "gif";
}

bool endedTooEarly(const CollectionFile::EndOfFile& end, const QByteArray& format) {
    return readsAheadInBlocks(format) ? end.readAfterEnd : end.shortRead;
}

} // namespace

bool isPictureSizeAllowed(QSize size) {
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
           size.height() <= kMaxPictureSide && qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

QSize readCollectionPictureSize(const QString& path) {
    applyAllocationLimit();
    CollectionFile file(path);
    if (!file.openForReading(CollectionFile::Buffering::Unbuffered))
        return {};
    QImageReader reader(&file);
    reader.setAutoTransform(false);
    const QSize header = reader.size();
    return isPictureSizeAllowed(header) ? header : QSize();
}

QImage readCollectionPicture(const QString& path, QSize size) {
    applyAllocationLimit();
    CollectionFile file(path);
    if (!file.openForReading(CollectionFile::Buffering::Unbuffered)) {
        qCDebug(lcCollection) << "picture" << path << "not read:" << file.problem();
        return {};
    }
    // A JPEG's scans are counted on the file the reader will read, before it begins.
    if (file.read(3) == QByteArray("\xFF\xD8\xFF", 3)) {
        const bool rewound = file.seek(0);
        const int scans = countJpegScans(file, kMaxJpegScans + 1);
        if (!rewound || scans > kMaxJpegScans || !file.seek(0)) {
            qCDebug(lcCollection) << "picture" << path << "refused: more than" << kMaxJpegScans << "scans";
            return {};
        }
    } else if (!file.seek(0)) {
        return {};
    }
    // The budget goes back only after the reader has gone: a reader that cannot scale while it
    // reads (GIF) keeps the whole picture until then, and another decode begun in between would
    // hold a second one.
    QSemaphoreReleaser release;
    QImageReader reader(&file);
    reader.setAutoTransform(false);

    // The header's size, for the formats that have one, decides before anything is allocated.
    const QSize header = reader.size();
    // Asked now: asked after decoding, the reader would look for a format again at the end.
    const QByteArray format = reader.format();
    if (header.isValid() && !isPictureSizeAllowed(header)) {
        qCDebug(lcCollection) << "picture" << path << "refused: its header says" << header;
        return {};
    }
    const qint64 pixels = header.isValid() ? qint64(header.width()) * header.height() : kMaxPicturePixels;
    const int units = int(std::clamp<qint64>((pixels + kPixelUnit - 1) / kPixelUnit, 1, kBudgetUnits));
    decodingBudget().acquire(units);
    release = QSemaphoreReleaser(decodingBudget(), units);

    const bool scaled = size.isValid() && !size.isEmpty();
    if (scaled && header != size)
        reader.setScaledSize(size);
    // What the format detection and the header read met counts for nothing.
    file.forgetEndOfFile();
    const QImage image = reader.read();
    if (image.isNull()) {
        qCDebug(lcCollection) << "picture" << path << "not decoded:" << reader.errorString();
        return {};
    }
    if (endedTooEarly(file.endOfFile(), format)) {
        qCDebug(lcCollection) << "picture" << path << "refused: the file ends before the picture";
        return {};
    }
    // A format without a size in its header is measured once decoded.
    if (!scaled && !isPictureSizeAllowed(image.size())) {
        qCDebug(lcCollection) << "picture" << path << "refused: it is" << image.size();
        return {};
    }
    return image;
}
