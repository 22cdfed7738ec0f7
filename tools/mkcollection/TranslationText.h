#pragma once
// The bytes of setup.lng: every text the windows carry, in German and English.

#include <QByteArray>
#include <QList>
#include <QString>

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

// UTF-8 with a byte-order mark, CR LF. Each section opens with "-- NAME"; each text is a block of
// one "[de]=TEXT=" and one "[en]=TEXT=" line, blocks separated by an empty line.
QByteArray translationText();
