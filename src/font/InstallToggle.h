#pragma once
// The install toggle shared by the cover-flow and the list window: the rights test, whether the
// format choice is offered, which format a choice means, and the toggle itself. Showing the rights
// message is the window's part.

#include <QString>
#include <QStringList>

class TFontObject;

enum class InstallFormat { TrueType, OpenType };

// Whether this process may install fonts (write or create the Fonts folder and the registry).
// Asked anew at every toggle.
bool isAdmin();

// Whether the collection at baseDir (ending with "/") has an "opentype" directory (letter case
// ignored); its content is not looked at.
bool checkFormatChoice(const QString& baseDir);

// The format a choice box means: OpenType only when the entry at currentIndex is named
// "ItmOpenType"; any other entry, or an index outside the list, means TrueType.
InstallFormat installFormatOf(const QStringList& entryNames, int currentIndex);

// Uninstalls a family that counts as installed, else installs it in `format`; returns whether it
// counts as installed afterwards (asked anew). The caller has tested isAdmin first.
bool toggleInstall(TFontObject& font, InstallFormat format);
