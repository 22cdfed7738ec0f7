#pragma once
// Which files of a family are installed, TrueType or OpenType: whether a collection offers the
// choice, and what a choice box's entry means.

#include <QString>
#include <QStringList>

enum class InstallFormat { TrueType, OpenType };

// Whether the collection at baseDir (ending with "/") has an "opentype" directory (letter case
// ignored); its content is not looked at.
bool checkFormatChoice(const QString& baseDir);

// The format a choice box means: OpenType only when the entry at currentIndex is named
// "ItmOpenType"; any other entry, or an index outside the list, means TrueType.
InstallFormat installFormatOf(const QStringList& entryNames, int currentIndex);
