#pragma once
// Sample texts for the writing systems a collection's fonts are made for. A preview shows a word
// of the script (mostly its name for itself, or a classic specimen line) and the start of its
// alphabet with its own digits.

#include <QChar>
#include <QFontDatabase>
#include <QList>
#include <QString>
#include <QStringList>

struct ScriptSample {
    QChar::Script script = QChar::Script_Unknown;
    // Words that name the script in a family name ("Noto Naskh Arabic", "Lohit Devanagari").
    QStringList nameWords;
    // Alternatives, best first: a font that lacks a character of one may have the next.
    QStringList words;
    QStringList letters;
    QString digits;
    // Qt's own sample for the script, tried when none of ours fits the font.
    QFontDatabase::WritingSystem writingSystem = QFontDatabase::Any;
};

// The scripts with samples of their own, in the order in which family names are matched
// (Japanese and Korean before the Han characters they share).
const QList<ScriptSample>& scriptSamples();
// The entry for a script, or nullptr.
const ScriptSample* scriptSample(QChar::Script script);

// Symbols a symbol font is shown with when it has enough of one set (music, mathematics, dingbats,
// arrows and shapes): two lines of symbols apart by blanks, of which the font's own are kept.
struct SymbolSample {
    QStringList lines;
};
const QList<SymbolSample>& symbolSamples();

// The Latin sample every Latin font shows, one group of characters per element: line one the
// letters, line two digits and signs.
const QStringList& latinLetterGroups();
const QStringList& latinSignGroups();
