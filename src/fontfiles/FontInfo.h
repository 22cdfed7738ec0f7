#pragma once
// What a font file says of itself, for the details: its names, version, designer or maker,
// licence, copyright, kind of outlines, number of glyphs and the writing systems it covers.

#include "fontfiles/FontFileBytes.h"
#include "fontfiles/SfntDirectory.h"

#include <QFontDatabase>
#include <QList>
#include <QString>

struct FontInfo {
    QString problem; // why the file cannot be read; empty when it could, and then the rest holds
    QString fullName;
    QString style;
    QString version;
    QString designer;
    QString maker;
    QString licence;    // a short line
    QString licenceUrl; // empty when the font names none
    QString copyright;
    FontOutlines outlines = FontOutlines::TrueType;
    int glyphCount = 0;
    QList<QFontDatabase::WritingSystem> writingSystems;

    bool isRead() const { return problem.isEmpty(); }
};

// What the bytes of `file` say; a file that is no font that can be read gives its problem.
// Thread-safe.
FontInfo readFontInfo(const FontFileBytes& file);
