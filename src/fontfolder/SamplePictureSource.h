#pragma once
// A folder family's cover as a source of pictures beside the collection's picture files: the
// picture is named by a key that says what to draw (the family's regular font file, its name and
// its samples), so that whatever keeps, decodes and reads ahead pictures by name does the same for
// the covers of a folder of font files, on its own threads and within its own budget.

#include "fontfiles/FontFileCache.h"
#include "fontfolder/PreviewText.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

struct SamplePictureRequest {
    QString fontFile;   // inside the font cache's folder
    QString familyName; // drawn at the top
    QList<PreviewText> samples;
    QSize size; // the picture's own size, as a prepared collection's previews have theirs
    bool operator==(const SamplePictureRequest&) const = default;
};

// The key naming the picture; never a name of a file.
QString samplePictureKey(const SamplePictureRequest& request);
// The request a key names; nothing when `key` names no sample picture.
std::optional<SamplePictureRequest> samplePictureRequest(const QString& key);
// Only the font file of the request a key names, read without the rest.
std::optional<QString> samplePictureFontFile(const QString& key);

// The picture at `size` (its own size when `size` is empty), drawn from the font `fonts` reads;
// a file that cannot be read gives a picture with the name only. Thread-safe.
QImage drawSamplePictureFor(const SamplePictureRequest& request, QSize size, FontFileCache& fonts);
