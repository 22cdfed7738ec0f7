#include "collection/CollectionPicture.h"
#include "collection/globals.h"

#include <QFileInfo>
#include <QImage>

QString getImageFile(const QString& pathWithoutExtension) {
    const QString png = findCollectionFile(pathWithoutExtension + QStringLiteral(".png"));
    if (QFileInfo(png).isFile())
        return png;
    return findCollectionFile(pathWithoutExtension + QStringLiteral(".bmp"));
}

QSize getImageSize(const QString& fileName) {
    // Decoded whole, as the picture would be shown: a damaged picture has no size, whatever its
    // header says.
    const QImage image = readCollectionPicture(findCollectionFile(fileName));
    if (image.isNull())
        return {0, 0};
    return image.size();
}
