#pragma once
// What one font file can write, read from the file itself: the languages fontconfig finds its
// characters cover (fontconfig's orthographies) and the OpenType scripts it has layout tables for,
// never the font's name. The file is read as readFontFile reads it (inside the collection, a regular
// file with a font's signature, within a size limit); fontconfig gets its bytes through FreeType.

#include "fontfiles/WritingSystems.h"

#include <QString>

struct FontFileCoverage {
    enum class Outcome {
        Read,       // the file's bytes were read; `systems` is what they cover
        NotAFont,   // read, but neither FreeType nor fontconfig takes it for a font
        Unreadable, // missing, outside the collection, no font file, too large, or unreadable
    };
    Outcome outcome = Outcome::Unreadable;
    WritingSystems systems;
    // The file as it was read (for the cache's check that it has not changed since).
    qint64 size = 0;
    qint64 modifiedNs = 0;
    // Why the file gave nothing, for the log; empty when it was read.
    QString problem;
};

// A system counts when fontconfig finds a language written in it fully covered (Latin: English,
// Devanagari: Hindi, Arabic: Arabic, Thai: Thai, ...; Ogham and Runic, which fontconfig has no
// language for, by their letters), and, for the scripts that cannot be written without shaping
// (Syriac to Sinhala, Khmer, N'Ko), when the font also has OpenType layout tables for it. A font
// that covers characters but none of these systems, or that fontconfig finds made for emoji or
// mathematics, counts as Symbol.
// `path` lies inside `collectionDir`. Thread-safe.
FontFileCoverage readFontCoverage(const QString& collectionDir, const QString& path);

// Changes whenever the rules above change what a file counts as covering, so that what was kept
// of files read by earlier rules is read again.
inline constexpr quint32 kCoverageRulesVersion = 1;
