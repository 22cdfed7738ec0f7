#pragma once
// A collection of the fonts of other writing systems that bootstrap installs (Devanagari, Arabic,
// Thai, a symbol font), one family for each case a writing-system index must get right: files in
// both folders, a name the medium gives in capitals, a family of two scripts, and families whose
// files are missing, leave the collection or are no fonts.

#include "support/TestCollection.h"

#include <QFontDatabase>
#include <QList>

class ScriptFontCollection : public TestCollection {
public:
    static const QString kDevanagari; // Lohit Devanagari
    static const QString kArabic;     // KacstOne
    static const QString kArabicBold;
    static const QString kThai;   // Garuda
    static const QString kSymbol; // OpenSymbol

    // Writes the fonts and the catalogue (sys/fonts.txt); the families in this order:
    // Lohit Devanagari, KacstOne, Garuda, OpenSymbol, Mixed, Missing, Escaping, Broken.
    ScriptFontCollection();

    // What each family, in catalogue order, can write, read from its files.
    static QList<QList<QFontDatabase::WritingSystem>> expectedSystems();
    // The real font files among the families' files; one more is no font.
    static constexpr int kUsableFiles = 7;

    // The fixture fonts missing on this machine (bootstrap installs them).
    static QStringList missingFonts();
    static QByteArray bytesOf(const QString& path);
};
