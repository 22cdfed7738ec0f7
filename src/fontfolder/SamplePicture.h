#pragma once
// A cover of a folder's family drawn from its regular style's own file, as the collection tool
// paints that family's preview: the name at the top in the family's font (in the program's font
// where the family's has not got its characters), the first of its samples the font draws whole
// below it, in the tool's places and sizes.

#include "fontfiles/TextShaper.h"
#include "fontfolder/PreviewText.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// The picture of `size` (premultiplied ARGB); with only the name when the shaper's font is not
// valid or draws none of the samples; null when the size is empty. Runs on any thread (the shaper
// is the calling thread's own).
QImage drawSamplePicture(TextShaper& shaper, const QString& familyName, const QList<PreviewText>& samples,
                         QSize size);
