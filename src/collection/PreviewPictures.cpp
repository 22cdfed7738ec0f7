#include "collection/PreviewPictures.h"

#include "collection/FontObject.h"
#include "collection/globals.h"

#include <QDir>

QString previewFile(const TFontObject& font) {
    if (!font.drawnPreview().isEmpty())
        return font.drawnPreview();
    return previewFile(font.ImagePath(), font.fontName());
}

QString previewFile(const QString& imagePath, const QString& fontName) {
    return getImageFile(imagePath + fontName);
}

QString checkMarkFile(const QString& baseDir) {
    return getImageFile(baseDir + QStringLiteral("sys/checkmark"));
}

QString checkMarkFile(const TFontObject& font) {
    if (!font.drawnPreview().isEmpty())
        return kDrawnCheckMark;
    return checkMarkFile(QDir::cleanPath(font.ImagePath() + QStringLiteral("..")) + u'/');
}

QSize previewPictureSize(const FontObjects& fonts) {
    for (const auto& font : fonts) {
        if (!font->drawnPreview().isEmpty() && !font->drawnPreviewSize().isEmpty())
            return font->drawnPreviewSize();
        const QSize size = getImageSize(previewFile(*font));
        if (!size.isEmpty())
            return size;
    }
    return kDefaultPreviewSize;
}
