#pragma once
// A family's picture with the user's own text, in place of its preview: the text drawn in the
// family's regular style from its own file, under the family's name. Named by a key for the
// picture caches (see fontfiles/TextPictureSource.h); a family whose file cannot be read shows its
// preview picture after all.

#include "install/InstallFormat.h"

#include <QSize>
#include <QString>

class TFontObject;

// The variant that counts as the family's regular style: the first whose style key names a
// regular weight without slant ("Regular", "Book", "Normal", "Roman", "Plain", or none), else the
// first that is neither bold nor slanted, else the first; -1 when the family has no variant.
int regularVariant(const TFontObject& font);

// The regular style's file in `format` where the collection has it, else in the other format;
// empty when it has neither. Looks for the file (letter case ignored).
QString regularStyleFile(const TFontObject& font, InstallFormat format);

// The key of the family's picture with `text`, of the pictures' size (`pictureSize`, what every
// cover and tile lays out for), drawn from `regularFile` under the family's name, with its preview
// picture for when the file cannot be read.
QString familyTextPicture(const TFontObject& font, const QString& regularFile, const QString& text,
                          QSize pictureSize);
// The same, looking for the regular style's file first.
QString familyTextPicture(const TFontObject& font, InstallFormat format, const QString& text,
                          QSize pictureSize);
