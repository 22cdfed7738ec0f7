#include "browse/FamilyPictureDecoder.h"

#include "fontfiles/TextPictureSource.h"
#include "picturecache/PictureDecoder.h"

PictureCache::Decoder familyPictureDecoder(std::shared_ptr<FontFileCache> fonts) {
    return [fonts = std::move(fonts)](const QString& path, QSize size) {
        if (const std::optional<TextPictureRequest> request = textPictureRequest(path))
            return drawTextPictureFor(*request, size, *fonts, decodePicture);
        return decodePicture(path, size);
    };
}
