#pragma once
// The install toggle shared by the cover-flow and the list window: the rights test, whether the
// format choice is offered, which format a choice means, and the toggle itself. Showing the rights
// message is the window's part.

#include "platform/fontservice/FontResult.h"

#include <QString>
#include <QStringList>

class TFontObject;

enum class InstallFormat { TrueType, OpenType };

// Whether the Fonts folder and the registry's places are of the right kind (or can be created):
// ok, or an error whose text names the offending path (a file where the Fonts folder belongs, a
// directory where the registry or its lock belongs, ...). Asked before isAdmin(), whose "no" would
// be misleading then.
FontResult fontPlacesProblem();

// Whether this process may install fonts (write or create the Fonts folder and the registry).
// Asked anew at every toggle.
bool isAdmin();

// Whether the collection at baseDir (ending with "/") has an "opentype" directory (letter case
// ignored); its content is not looked at.
bool checkFormatChoice(const QString& baseDir);

// The format a choice box means: OpenType only when the entry at currentIndex is named
// "ItmOpenType"; any other entry, or an index outside the list, means TrueType.
InstallFormat installFormatOf(const QStringList& entryNames, int currentIndex);

struct ToggleOutcome {
    FontResult result;      // the family operation's outcome
    bool installed = false; // a fresh checkInstalled() after the toggle
};

// Uninstalls a family that counts as installed, else installs it in `format`. The caller has
// tested fontPlacesProblem() and isAdmin() first.
ToggleOutcome toggleInstall(TFontObject& font, InstallFormat format);
