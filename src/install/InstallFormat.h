#pragma once
// Which files of a family are installed, TrueType or OpenType: whether a collection offers the
// choice, and what a choice box's entry means.

#include <QString>
#include <QStringList>

#include <optional>

class TFontObject;

enum class InstallFormat { TrueType, OpenType };

// Whether the collection at baseDir (ending with "/") has an "opentype" directory (letter case
// ignored); its content is not looked at.
bool checkFormatChoice(const QString& baseDir);

// The format a choice box means: OpenType only when the entry at currentIndex is named
// "ItmOpenType"; any other entry, or an index outside the list, means TrueType.
InstallFormat installFormatOf(const QStringList& entryNames, int currentIndex);

// Whether one of the family's variants has its file of `format` in the collection: its file name
// + ".ttf" in truetype/, or + ".otf" in opentype/ (letter case ignored), a regular file.
bool hasFilesOf(const TFontObject& font, InstallFormat format);
// The format an install of `font` takes: `chosen` when the family has files of it, else the other
// when it has those (a family made only of OpenType files installs them under the TrueType
// choice); std::nullopt when it has neither, and nothing can be installed.
std::optional<InstallFormat> formatToInstall(const TFontObject& font, InstallFormat chosen);
