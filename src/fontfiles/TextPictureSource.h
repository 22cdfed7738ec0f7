#pragma once
// Text pictures as a source of pictures beside the collection's picture files: a picture is named
// by a key that says what to draw (the family's font file, its name, the text, and the preview
// picture to show instead when the font file cannot be read), so that whatever keeps, decodes and
// reads ahead pictures by name does the same for text pictures, on its own threads and within its
// own budget.

#include "fontfiles/FontFileCache.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

struct TextPictureRequest {
    QString fontFile;        // inside the font cache's collection
    QString familyName;      // drawn above the text
    QString text;            // what the user typed
    QString fallbackPicture; // the preview picture, shown when the font file cannot be read
    // The picture's own size, as the previews have theirs: what it is drawn at when it is asked
    // for at its own size (a tile, which cuts its picture rather than scaling it).
    QSize size;
    bool operator==(const TextPictureRequest&) const = default;
};

// The key naming the picture; never a name of a file.
QString textPictureKey(const TextPictureRequest& request);
// The request a key names; nothing when `key` names no text picture (a picture file).
std::optional<TextPictureRequest> textPictureRequest(const QString& key);

// The picture a key names at `size` (its own size when `size` is empty), with `fonts` and, for the
// fallback, `decodeFile`; a null image when neither the font nor the fallback can be drawn.
// Thread-safe.
using PictureFileDecoder = QImage (*)(const QString& path, QSize size);
QImage drawTextPictureFor(const TextPictureRequest& request, QSize size, FontFileCache& fonts,
                          PictureFileDecoder decodeFile);
