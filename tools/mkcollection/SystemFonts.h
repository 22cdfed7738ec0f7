#pragma once
// The fonts installed on this machine, asked for one that can write a given text: the family name
// of a font that has no Latin letters, the collection's name on the logo. The tool paints its
// previews with a font database that holds only the font being shown (see IsolatedFontConfig), so
// these are found through a fontconfig configuration of their own, loaded before that.

#include "fontfolder/CharacterSet.h"

#include <QString>

#include <memory>

enum class TextWeight { Regular, Bold };

struct SystemFont {
    QString file; // empty when the machine has no usable font
    int weight = 80;
    bool italic = false;
    CharacterSet characters;
};

class SystemFonts {
public:
    // Loads the configuration FONTCONFIG_FILE names (or the machine's default) as it is now.
    SystemFonts();
    ~SystemFonts();
    SystemFonts(const SystemFonts&) = delete;
    SystemFonts& operator=(const SystemFonts&) = delete;

    // A sans-serif outline font that has every character of the text, preferring the weight asked
    // for; when no font has them all, the one that has most.
    SystemFont fontFor(const QString& text, TextWeight weight) const;

private:
    struct Config;
    std::unique_ptr<Config> fConfig;
};
