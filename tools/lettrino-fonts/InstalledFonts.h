#pragma once
// Every font file the font registry records as installed by Lettrino, whatever collection it came
// from: the listing, and the removal of all of them (before Lettrino itself is removed, which
// leaves them in place for the documents that use them).

#include "fontservice/FontResult.h"
#include "install/InstallPlace.h"

#include <QList>
#include <QString>

class FontStore;

struct InstalledFont {
    QString valueName; // as in the registry, e.g. "DejaVu Sans Bold (TrueType)"
    QString fileName;  // the bare file name in the Fonts folder
};

struct InstalledFonts {
    QList<InstalledFont> fonts; // by value name
    FontResult result;          // an unreadable registry
};

// The place's registry's values now; a registry that does not exist lists none.
InstalledFonts installedFonts(InstallPlace place);

struct RemovedFonts {
    QList<InstalledFont> removed;
    FontResult result; // what could not be removed (a name that is no file of the Fonts folder, ...)
};

// Deletes every value of the registry and the file it names from the Fonts folder, as one change
// under the registry's lock, then refreshes fontconfig's cache. A value whose file name would
// leave the Fonts folder is kept, and so is its file; files the registry does not name stay.
// Needs the right to change the places; a registry that does not exist is left so. `store` is the
// place's.
RemovedFonts uninstallAllFonts(InstallPlace place, FontStore& store);
