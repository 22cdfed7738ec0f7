#include "support/ScriptFontCollection.h"

#include <QFile>
#include <QFileInfo>

const QString ScriptFontCollection::kDevanagari =
    QStringLiteral("/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf");
const QString ScriptFontCollection::kArabic =
    QStringLiteral("/usr/share/fonts/truetype/kacst-one/KacstOne.ttf");
const QString ScriptFontCollection::kArabicBold =
    QStringLiteral("/usr/share/fonts/truetype/kacst-one/KacstOne-Bold.ttf");
const QString ScriptFontCollection::kThai = QStringLiteral("/usr/share/fonts/truetype/tlwg/Garuda.ttf");
const QString ScriptFontCollection::kSymbol =
    QStringLiteral("/usr/share/fonts/truetype/libreoffice/opens___.ttf");

QByteArray ScriptFontCollection::bytesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

QStringList ScriptFontCollection::missingFonts() {
    QStringList missing;
    for (const QString& font : {kDevanagari, kArabic, kArabicBold, kThai, kSymbol}) {
        if (!QFileInfo::exists(font))
            missing += font;
    }
    return missing;
}

ScriptFontCollection::ScriptFontCollection() {
    writeFile(QStringLiteral("truetype/Lohit-Devanagari.ttf"), bytesOf(kDevanagari));
    writeFile(QStringLiteral("truetype/KacstOne.ttf"), bytesOf(kArabic));
    // The medium gives this name in capitals.
    writeFile(QStringLiteral("truetype/KACSTONE-BOLD.TTF"), bytesOf(kArabicBold));
    // Only in OpenType's folder.
    writeFile(QStringLiteral("opentype/Garuda.otf"), bytesOf(kThai));
    writeFile(QStringLiteral("truetype/opens___.ttf"), bytesOf(kSymbol));
    writeFile(QStringLiteral("truetype/mixed-a.ttf"), bytesOf(kDevanagari));
    writeFile(QStringLiteral("truetype/mixed-b.ttf"), bytesOf(kThai));
    // A font's signature and nothing a font is made of.
    static const char broken[] = "\0\1\0\0 not really a font";
    writeFile(QStringLiteral("truetype/broken.ttf"), QByteArray(broken, sizeof broken - 1));
    writeUtf8(QStringLiteral("sys/fonts.txt"),
              QStringLiteral("Lohit Devanagari\n\tRegular;Lohit Devanagari;Lohit-Devanagari\n\n"
                             "KacstOne\n\tRegular;KacstOne;KacstOne\n\tBold;KacstOne Bold;kacstone-bold\n\n"
                             "Garuda\n\tRegular;Garuda;Garuda\n\n"
                             "OpenSymbol\n\tRegular;OpenSymbol;opens___\n\n"
                             "Mixed\n\tRegular;Mixed A;mixed-a\n\tBold;Mixed B;mixed-b\n\n"
                             "Missing\n\tRegular;Missing;nowhere\n\n"
                             "Escaping\n\tRegular;Escaping;../../etc/passwd\n\n"
                             "Broken\n\tRegular;Broken;broken\n\n"));
}

QList<QList<QFontDatabase::WritingSystem>> ScriptFontCollection::expectedSystems() {
    using WS = QFontDatabase;
    return {{WS::Latin, WS::Devanagari},
            {WS::Arabic},
            {WS::Latin, WS::Thai},
            {WS::Symbol},
            {WS::Latin, WS::Devanagari, WS::Thai},
            {},
            {},
            {}};
}
