#include "platform/picturecache/PictureDecoder.h"

#include <QImageReader>

QImage decodePicture(const QString& path, QSize size) {
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const bool scaled = size.isValid() && !size.isEmpty();
    // A format that can scales while decoding (JPEG, cheaply); the reader scales the others after.
    if (scaled && reader.size() != size)
        reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (scaled && image.size() != size) // a reader that gave another size all the same
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
