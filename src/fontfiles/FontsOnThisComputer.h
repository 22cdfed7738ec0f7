#pragma once
// The fonts this computer has that Lettrino did not install: what fontconfig lists (a
// distribution's packages, the user's own folder, ...) but for the files in Lettrino's own Fonts
// folders. A family of the collection with the same name is then already installed from
// elsewhere, which is how duplicate and clashing families come about.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct FontOnThisComputer {
    QString family; // as the font names it
    QString file;
    bool operator==(const FontOnThisComputer& other) const = default;
};

class FontsOnThisComputer {
public:
    FontsOnThisComputer() = default;

    // Asks fontconfig with a configuration loaded for this call (so that it is the one
    // FONTCONFIG_FILE names now, with the fonts as they are now) for every font, leaving out
    // those in `leaveOut` (folders, compared with links resolved). Takes tens of milliseconds and
    // more where fontconfig's caches are out of date: not for the window's thread.
    static FontsOnThisComputer read(const QStringList& leaveOut);

    // The fonts whose family name (any of the names a font gives) is `familyName` as fontconfig
    // compares family names: letter case and spaces ignored. In fontconfig's order.
    QList<FontOnThisComputer> fontsOf(const QString& familyName) const;
    bool isEmpty() const { return fByName.isEmpty(); }

private:
    QHash<QString, QList<FontOnThisComputer>> fByName;
};

// Lettrino's own Fonts folders: the machine-wide one (fontsFolderPath) and the user's own
// ($XDG_DATA_HOME/fonts/lettrino/).
QStringList lettrinoFontsFolders();
