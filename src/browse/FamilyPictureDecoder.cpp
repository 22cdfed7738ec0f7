#include "browse/FamilyPictureDecoder.h"

#include "collection/PreviewPictures.h"
#include "fontfiles/TextPictureSource.h"
#include "fontfolder/FolderCollection.h"
#include "fontfolder/SamplePictureSource.h"
#include "picturecache/PictureDecoder.h"

#include <mutex>

namespace {

bool isDrawnFromAFont(const QString& path) {
    return textPictureRequest(path) || samplePictureRequest(path);
}

// A picture file of the collection, or the installed mark of families that have no collection.
QImage decodeFile(const QString& path, QSize size) {
    if (path == kDrawnCheckMark)
        return size.isEmpty() ? folderCheckMark() : folderCheckMark(size);
    return decodePicture(path, size);
}

QImage decodeWith(const QString& path, QSize size, FontFileCache& fonts) {
    if (const std::optional<TextPictureRequest> request = textPictureRequest(path)) {
        QImage drawn = drawTextPictureFor(*request, size, fonts, decodePicture);
        // A folder family's preview is no file but drawn from its font too: where the text cannot
        // be drawn, it shows as it does without the text.
        if (drawn.isNull())
            if (const std::optional<SamplePictureRequest> cover =
                    samplePictureRequest(request->fallbackPicture))
                return drawSamplePictureFor(*cover, size, fonts);
        return drawn;
    }
    if (const std::optional<SamplePictureRequest> request = samplePictureRequest(path))
        return drawSamplePictureFor(*request, size, fonts);
    return decodeFile(path, size);
}

} // namespace

PictureCache::Decoder familyPictureDecoder(std::shared_ptr<FontFileCache> fonts) {
    return [fonts = std::move(fonts)](const QString& path, QSize size) {
        return decodeWith(path, size, *fonts);
    };
}

PictureCache::Decoder familyPictureDecoder(std::function<QString()> collectionDir) {
    struct Fonts {
        std::function<QString()> collectionDir;
        std::once_flag made;
        std::unique_ptr<FontFileCache> cache;
    };
    auto fonts = std::make_shared<Fonts>();
    fonts->collectionDir = std::move(collectionDir);
    return [fonts](const QString& path, QSize size) {
        if (!isDrawnFromAFont(path))
            return decodeFile(path, size);
        std::call_once(fonts->made,
                       [&] { fonts->cache = std::make_unique<FontFileCache>(fonts->collectionDir()); });
        return decodeWith(path, size, *fonts->cache);
    };
}

PictureCache::Decoder familyStandInDecoder(PictureCache::Decoder pictures) {
    return [pictures = std::move(pictures)](const QString& path, QSize size) {
        const std::optional<TextPictureRequest> request = textPictureRequest(path);
        return pictures(request ? request->fallbackPicture : path, size);
    };
}
