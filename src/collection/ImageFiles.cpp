#include "collection/CollectionPicture.h"
#include "collection/globals.h"

#include <QFileInfo>

QString getImageFile(const QString& pathWithoutExtension) {
    const QString png = findCollectionFile(pathWithoutExtension + QStringLiteral(".png"));
    if (QFileInfo(png).isFile())
        return png;
    return findCollectionFile(pathWithoutExtension + QStringLiteral(".bmp"));
}

QSize getImageSize(const QString& fileName) {
    // From the header alone: it is asked on the GUI thread while the window is made, where no
    // picture may be decoded (a decode can take as long as its file wants).
    const QSize size = readCollectionPictureSize(findCollectionFile(fileName));
    return size.isEmpty() ? QSize(0, 0) : size;
}
