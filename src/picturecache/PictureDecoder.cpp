#include "picturecache/PictureDecoder.h"

#include "collection/CollectionPicture.h"

QImage decodePicture(const QString& path, QSize size) {
    if (path.isEmpty())
        return {};
    // Opened without ever waiting on what is no regular file, refused beyond the picture limits
    // and when damaged; a format that can scales while decoding (JPEG, cheaply), the others are
    // scaled after.
    QImage image = readCollectionPicture(path, size);
    if (image.isNull())
        return {};
    const bool scaled = size.isValid() && !size.isEmpty();
    if (scaled && image.size() != size) // a reader that gave another size all the same
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // In place where the formats allow (an opaque picture's RGB32 does): a picture at its own size
    // may be the largest there is, and a copy would hold it twice.
    return std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
