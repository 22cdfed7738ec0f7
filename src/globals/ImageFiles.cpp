#include "globals/globals.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

QString getImageFile(const QString& pathWithoutExtension) {
    const QString png = findCollectionFile(pathWithoutExtension + QStringLiteral(".png"));
    if (QFileInfo(png).isFile())
        return png;
    return findCollectionFile(pathWithoutExtension + QStringLiteral(".bmp"));
}

QPointF getImageSize(const QString& fileName) {
    QImageReader reader(findCollectionFile(fileName));
    // The header gives the size for the usual formats; only a format that cannot tell it without
    // decoding is read whole.
    QSize size = reader.size();
    if (!size.isValid()) {
        const QImage image = reader.read();
        size = image.size();
    }
    if (!size.isValid() || size.isEmpty())
        return {0, 0};
    return {qreal(size.width()), qreal(size.height())};
}
