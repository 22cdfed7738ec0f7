#include "collection/PreviewPictures.h"

#include "collection/FontObject.h"
#include "collection/globals.h"

QString previewFile(const TFontObject& font) {
    return getImageFile(font.ImagePath() + font.fontName());
}

QSize previewPictureSize(const FontObjects& fonts) {
    for (const auto& font : fonts) {
        const QPointF size = getImageSize(previewFile(*font));
        if (size.x() >= 1 && size.y() >= 1)
            return QSize(int(size.x()), int(size.y()));
    }
    return kDefaultPreviewSize;
}
