#pragma once
// The font file of each style of a family, as the details read them: the file in the format the
// format choice names when the collection has it, else the one in the other format.

#include "install/InstallFormat.h"

#include <QList>
#include <QString>

class TFontObject;

struct StyleFile {
    QString styleKey;      // the variant's first field
    QString fileName;      // its third field, the file's name without extension
    QString path;          // the file found; empty when the collection has it in neither format
    QString collectionDir; // the folder the file must lie in (the one above truetype/ and opentype/)
};

// One entry per variant of `font`, in catalogue order. Looks at the files (letter case ignored).
QList<StyleFile> styleFiles(const TFontObject& font, InstallFormat preferred);
// The entry of one variant line of `font`.
StyleFile styleFileOf(const TFontObject& font, const QString& variant, InstallFormat preferred);
