#pragma once
// The table directory of a TrueType or OpenType file (the first face of a collection file), with
// the tables that drawing text needs checked before any font engine sees the file: every table
// lies inside the file, the header, the glyph count, the metrics and the character map are there
// and consistent, and the outlines (TrueType glyphs with their index, or PostScript outlines) are
// present. A file that fails any of this is not a font that can be read, whatever its signature.

#include "fontfiles/BigEndianBytes.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

enum class FontOutlines { TrueType, PostScript };

class SfntDirectory {
public:
    struct Table {
        quint32 offset = 0;
        quint32 length = 0;
    };

    // The directory of `file`, or nothing with `problem` saying why.
    static std::optional<SfntDirectory> read(QByteArrayView file, QString* problem);

    // The table's bytes (a view into the file read), empty when the font has no such table.
    QByteArrayView table(QByteArrayView file, quint32 tag) const;
    bool hasTable(quint32 tag) const { return fTables.contains(tag); }

    FontOutlines outlines() const { return fOutlines; }
    int glyphCount() const { return fGlyphCount; }
    int unitsPerEm() const { return fUnitsPerEm; }
    // Where the face starts in the file: 0, or its place in a collection file.
    quint32 faceOffset() const { return fFaceOffset; }

private:
    QHash<quint32, Table> fTables;
    FontOutlines fOutlines = FontOutlines::TrueType;
    int fGlyphCount = 0;
    int fUnitsPerEm = 0;
    quint32 fFaceOffset = 0;
};
