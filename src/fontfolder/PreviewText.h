#pragma once
// What a family's preview says: text in the writing system the font is made for, made only of
// characters the font has.

#include "fontfolder/CharacterSet.h"

#include <QList>
#include <QString>
#include <QStringList>

struct PreviewText {
    QStringList lines; // one or two; the first is drawn larger
    // The text as one line, for reports: the lines joined by " / ".
    QString shown() const { return lines.join(QStringLiteral(" / ")); }
    bool operator==(const PreviewText& other) const = default;
};

// The texts a preview may show, best first, each covered by `characters`:
// - a font that covers the Latin sample shows it, unless its name names another script it has
//   (e.g. "Lohit Devanagari") or it has letters of exactly one script besides Latin, Greek and
//   Cyrillic in a good number (at least a fifth of its Latin letters): then it shows that script;
// - any other font shows the script it has most letters of (or the one its name names), as our
//   sample for that script, Qt's sample, or a run of its letters from the font;
// - a font with more symbols than letters (symbol and music fonts) shows a run of its symbols.
// Later entries are plainer fall-backs for a font whose first choice cannot be drawn after all.
// Empty when the font has no character worth showing.
QList<PreviewText> previewCandidates(const CharacterSet& characters, const QString& familyName);
