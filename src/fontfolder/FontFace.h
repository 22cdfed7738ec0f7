#pragma once
// What mkcollection knows about one font file after reading it.

#include "fontfolder/CharacterSet.h"

#include <QString>

enum class FontFormat { TrueType, OpenType };

struct FontFace {
    QString path; // the source file
    FontFormat format = FontFormat::TrueType;
    QString family;         // as the font names it (typographic family where it has one)
    QString style;          // style within the family, e.g. "Bold Italic"
    QString fullName;       // the font's full name, e.g. "DejaVu Sans Bold"
    QString postscriptName; // preferred source for the file name stem
    int weight = 80;        // fontconfig weight scale (80 = regular)
    bool italic = false;
    CharacterSet characters; // what the font has glyphs for, as fontconfig sees it
};
