#pragma once
// The families' preview pictures and the installed mark: where each one is, and the one size both browsing
// windows lay out for (every cover and every tile gets it, whatever the size of its own picture).

#include "collection/Catalogue.h"

#include <QSize>
#include <QString>

class TFontObject;

// The picture size when no family has a readable preview.
inline constexpr QSize kDefaultPreviewSize(200, 150);

// The family's preview file: its picture folder + its name + ".png" when that file exists, else
// + ".bmp" (letter case ignored); the key of its drawn preview where it has one.
QString previewFile(const TFontObject& font);
// The same for a family of this picture folder and name (thread-safe).
QString previewFile(const QString& imagePath, const QString& fontName);

// The installed mark's picture of the collection at baseDir (ending with "/"): sys/checkmark +
// ".png" when that file exists, else + ".bmp" (letter case ignored).
QString checkMarkFile(const QString& baseDir);
// The same for the collection the family's pictures belong to (the folder above its picture folder);
// for a family whose preview is drawn, the key of the drawn mark (kDrawnCheckMark).
QString checkMarkFile(const TFontObject& font);
// The key naming the installed mark of families whose previews are drawn: no collection file is
// named so (it starts with a control character).
inline const QString kDrawnCheckMark = QStringLiteral("\x01drawn-checkmark");

// The size of the first family's preview that can be read (a drawn one's own size), else
// kDefaultPreviewSize.
QSize previewPictureSize(const FontObjects& fonts);
