#pragma once
// The translation file of a collection made from font files: every text the windows carry, in
// German and English. The collection tool writes it as setup.lng; the program reads the same texts
// for a folder of font files, which has none.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TranslationEntry {
    QString section; // empty for the file names
    QString de;      // the text as the window layouts carry it, which is also the lookup key
    QString en;
};

// Every translatable text of the program's windows, section by section, and the two file names
// looked up without a section ("logo.png", "urls.txt"), whose English forms name the English twins.
const QList<TranslationEntry>& translationInventory();

// The English file names of the two language-dependent collection files.
QString englishLogoName();
QString englishLinkListName();

// The lines of the file (as TTranslations::LoadFromLines takes them).
QStringList translationLines();
// The file's bytes: the lines in UTF-8 with a byte-order mark, CR LF. Each section opens with "-- NAME"; each
// text is a block of one "[de]=TEXT=" and one "[en]=TEXT=" line, blocks separated by an empty line.
QByteArray translationText();
