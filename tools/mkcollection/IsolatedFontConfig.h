#pragma once
// Gives Qt's font database a fontconfig configuration without any font of the machine, so that a
// preview painted with a family's file is painted with that file and nothing else: with the
// machine's fonts present, an installed font of the same family name (another version, say)
// would be chosen instead, and every font added would reload all the machine's fonts.

#include <QTemporaryDir>

class IsolatedFontConfig {
public:
    // Sets FONTCONFIG_FILE for this process to an empty configuration; call before the
    // QGuiApplication is made and after SystemFonts has read the machine's configuration.
    IsolatedFontConfig();
    bool isActive() const { return fActive; }

private:
    QTemporaryDir fDir;
    bool fActive = false;
};
