// What a font file says of itself, read from the collection's own copy of it, and what happens
// with files that are not sound fonts.

#include "FixtureFonts.h"
#include "fontfiles/FontFileCache.h"
#include "fontfiles/FontInfo.h"
#include "fontfiles/LicenceLine.h"
#include "fontfiles/TextPicture.h"
#include "support/TestCollection.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace fixturefonts;

Q_DECLARE_METATYPE(FontOutlines)

namespace {

// The place of a table's record in the directory of a (non-collection) font file; -1 without it.
qsizetype recordOf(const QByteArray& font, const char (&tag)[5]) {
    const int count = (quint8(font[4]) << 8) | quint8(font[5]);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 12 + 16 * i;
        if (font.mid(record, 4) == QByteArray(tag, 4))
            return record;
    }
    return -1;
}

void putU32(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (24 - 8 * i)) & 0xff);
}

quint32 getU32(const QByteArray& bytes, qsizetype at) {
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

} // namespace

class TestFontInfo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void informationRows_data();
    void informationRows();
    void writingSystems_data();
    void writingSystems();
    void badFiles_data();
    void badFiles();
    void filesOutsideTheCollection();
    void licenceLines_data();
    void licenceLines();
    void cacheKeepsWithinItsBudget();
};

// The expected values were read from the same files with fontTools (its 'name', 'maxp' and table
// list), independently of the reader under test.
void TestFontInfo::informationRows_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("designer");
    QTest::addColumn<QString>("maker");
    QTest::addColumn<QString>("licence");
    QTest::addColumn<QString>("licenceUrl");
    QTest::addColumn<QString>("copyrightStart");
    QTest::addColumn<FontOutlines>("outlines");
    QTest::addColumn<int>("glyphs");

    const QString dejaVuUrl = QStringLiteral("http://dejavu.sourceforge.net/wiki/index.php/License");
    QTest::newRow("DejaVu Sans")
        << kDejaVu + "DejaVuSans.ttf"
        << "DejaVu Sans"
        << "Book"
        << "Version 2.37"
        << ""
        << "DejaVu fonts team"
        << "Bitstream Vera Fonts licence" << dejaVuUrl
        << "Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Copyright (c) 2006"
        << FontOutlines::TrueType << 6253;
    QTest::newRow("DejaVu Serif Bold")
        << kDejaVu + "DejaVuSerif-Bold.ttf"
        << "DejaVu Serif Bold"
        << "Bold"
        << "Version 2.37"
        << ""
        << "DejaVu fonts team"
        << "Bitstream Vera Fonts licence" << dejaVuUrl << "Copyright (c) 2003 by Bitstream, Inc."
        << FontOutlines::TrueType << 3506;
    QTest::newRow("Liberation Sans")
        << kLiberation + "LiberationSans-Regular.ttf"
        << "Liberation Sans"
        << "Regular"
        << "Version 2.1.5"
        << "Steve Matteson"
        << "Ascender Corporation"
        << "SIL Open Font License 1.1"
        << "http://scripts.sil.org/OFL"
        << "Digitized data copyright (c) 2010 Google Corporation. Copyright (c) 2012"
        << FontOutlines::TrueType << 2620;
    QTest::newRow("Liberation Serif Bold Italic")
        << kLiberation + "LiberationSerif-BoldItalic.ttf"
        << "Liberation Serif Bold Italic"
        << "Bold Italic"
        << "Version 2.1.5"
        << "Steve Matteson"
        << "Ascender Corporation"
        << "SIL Open Font License 1.1"
        << "http://scripts.sil.org/OFL"
        << "Digitized data copyright (c) 2010 Google Corporation." << FontOutlines::TrueType << 2605;
    // No licence text: the licence is the one its copyright line names.
    QTest::newRow("TeX Gyre Heros (PostScript outlines)")
        << kTexGyre + "texgyreheros-regular.otf"
        << "TeXGyreHeros-Regular"
        << "Regular"
        << "Version 2.004;PS 2.004;hotconv 1.0.49;makeotf.lib2.0.14853"
        << ""
        << ""
        << "GUST Font License"
        << ""
        << "Copyright 2006, 2009 for TeX Gyre extensions" << FontOutlines::PostScript << 1090;
}

void TestFontInfo::informationRows() {
    QFETCH(QString, file);
    if (!QFile::exists(file))
        QSKIP("fixture font missing (scripts/bootstrap installs it)");
    TestCollection collection;
    const FontInfo info =
        readFontInfo(readFontFile(collection.path(), copyInto(collection, file, "font.ttf")));
    QVERIFY2(info.isRead(), qPrintable(info.problem));
    QTEST(info.fullName, "fullName");
    QTEST(info.style, "style");
    QTEST(info.version, "version");
    QTEST(info.designer, "designer");
    QTEST(info.maker, "maker");
    QTEST(info.licence, "licence");
    QTEST(info.licenceUrl, "licenceUrl");
    QFETCH(QString, copyrightStart);
    QVERIFY2(info.copyright.startsWith(copyrightStart), qPrintable(info.copyright));
    // Line breaks of the name table's text do not reach the details row.
    QVERIFY(!info.copyright.contains(u'\n'));
    QTEST(info.outlines, "outlines");
    QTEST(info.glyphCount, "glyphs");
}

void TestFontInfo::writingSystems_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<QFontDatabase::WritingSystem>>("covered");
    QTest::addColumn<QList<QFontDatabase::WritingSystem>>("notCovered");
    using WS = QFontDatabase::WritingSystem;
    QTest::newRow("DejaVu Sans") << kDejaVu + "DejaVuSans.ttf"
                                 << QList<WS>{WS::Latin, WS::Greek, WS::Cyrillic}
                                 << QList<WS>{WS::Devanagari, WS::Thai};
    QTest::newRow("Lohit Devanagari")
        << kDevanagari << QList<WS>{WS::Devanagari} << QList<WS>{WS::Arabic, WS::Thai};
    QTest::newRow("KacstOne") << kArabic << QList<WS>{WS::Arabic} << QList<WS>{WS::Devanagari, WS::Thai};
    QTest::newRow("Garuda") << kThai << QList<WS>{WS::Thai} << QList<WS>{WS::Arabic, WS::Devanagari};
}

void TestFontInfo::writingSystems() {
    QFETCH(QString, file);
    QFETCH(QList<QFontDatabase::WritingSystem>, covered);
    QFETCH(QList<QFontDatabase::WritingSystem>, notCovered);
    if (!QFile::exists(file))
        QSKIP("fixture font missing (scripts/bootstrap installs it)");
    TestCollection collection;
    const FontInfo info =
        readFontInfo(readFontFile(collection.path(), copyInto(collection, file, "font.ttf")));
    QVERIFY2(info.isRead(), qPrintable(info.problem));
    for (const auto system : covered)
        QVERIFY2(info.writingSystems.contains(system), qPrintable(QFontDatabase::writingSystemName(system)));
    for (const auto system : notCovered)
        QVERIFY2(!info.writingSystems.contains(system), qPrintable(QFontDatabase::writingSystemName(system)));
}

void TestFontInfo::badFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray font = bytesOf(kDejaVu + "DejaVuSans.ttf");
    if (font.isEmpty())
        return;
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("signature only") << font.left(4);
    QTest::newRow("directory cut off") << font.left(12 + 16 * 3);
    QTest::newRow("truncated to half") << font.left(font.size() / 2);
    QTest::newRow("truncated by one byte") << font.left(font.size() - 1);
    QByteArray garbage = font.left(4);
    for (int i = 0; i < 4096; ++i)
        garbage += char((i * 131 + 7) & 0xff);
    QTest::newRow("garbage after a valid signature") << garbage;
    QByteArray tooManyTables = font;
    tooManyTables[4] = char(0xff);
    tooManyTables[5] = char(0xff);
    QTest::newRow("more tables than the file holds") << tooManyTables;
    QByteArray outside = font;
    putU32(outside, recordOf(font, "glyf") + 8, quint32(font.size() - 16));
    QTest::newRow("a table pointing outside the file") << outside;
    QByteArray wraps = font;
    putU32(wraps, recordOf(font, "cmap") + 8, 0xfffffff0u);
    putU32(wraps, recordOf(font, "cmap") + 12, 0x20u);
    QTest::newRow("a table whose end wraps around") << wraps;
    QByteArray noHead = font;
    noHead.replace(recordOf(font, "head"), 4, "hexx");
    QTest::newRow("no font header") << noHead;
    QByteArray badMagic = font;
    badMagic[getU32(font, recordOf(font, "head") + 8) + 12] = 0;
    QTest::newRow("font header damaged") << badMagic;
    QByteArray noGlyphs = font;
    const quint32 maxp = getU32(font, recordOf(font, "maxp") + 8);
    noGlyphs[maxp + 4] = 0;
    noGlyphs[maxp + 5] = 0;
    QTest::newRow("no glyphs") << noGlyphs;
    // Found by the fuzzer: a glyph count under an unknown version, which the shaper does not read.
    QByteArray maxpVersion = font;
    putU32(maxpVersion, maxp, 0x001f0000);
    QTest::newRow("glyph count of an unknown version") << maxpVersion;
    QByteArray glyphOutside = font;
    // The glyph index ends beyond the glyph table (DejaVu's index holds long offsets).
    putU32(glyphOutside, getU32(font, recordOf(font, "loca") + 8) + 4 * 10,
           getU32(font, recordOf(font, "glyf") + 12) + 100);
    QTest::newRow("a glyph pointing outside the glyph table") << glyphOutside;
    QByteArray badCmap = font;
    const quint32 cmap = getU32(font, recordOf(font, "cmap") + 8);
    const quint32 cmapLength = getU32(font, recordOf(font, "cmap") + 12);
    for (quint32 i = 4; i < cmapLength; ++i)
        badCmap[cmap + i] = char(0xff);
    QTest::newRow("character map damaged") << badCmap;
    QByteArray collection("ttcf\0\1\0\0\0\0\0\1", 12);
    collection += QByteArray("\x7f\xff\xff\xff", 4);
    QTest::newRow("collection whose font lies outside") << collection;
}

void TestFontInfo::badFiles() {
    QFETCH(QByteArray, bytes);
    TestCollection collection;
    collection.writeFile(QStringLiteral("truetype/bad.ttf"), bytes);
    const QString path = collection.filePath(QStringLiteral("truetype/bad.ttf"));
    const FontInfo info = readFontInfo(readFontFile(collection.path(), path));
    QVERIFY(!info.isRead());
    QVERIFY(!info.problem.isEmpty());
    // Nothing draws from it either: the cover keeps its picture.
    FontFileCache cache(collection.path());
    TextShaper shaper(cache.font(path));
    QVERIFY(!shaper.isValid());
    QVERIFY(shaper.shape(QStringLiteral("Hamburgefonts"), 24).isEmpty());
    QVERIFY(drawTextPicture(shaper, QStringLiteral("Bad"), QStringLiteral("Text"), QSize(200, 100)).isNull());
}

void TestFontInfo::filesOutsideTheCollection() {
    const QString font = kDejaVu + "DejaVuSans.ttf";
    if (!QFile::exists(font))
        QSKIP("fixture font missing (scripts/bootstrap installs it)");
    TestCollection collection;
    collection.makeDir(QStringLiteral("truetype"));
    QVERIFY(QFile::link(font, collection.filePath(QStringLiteral("truetype/link.ttf"))));
    collection.makeFifo(QStringLiteral("truetype/fifo.ttf"));
    collection.makeDir(QStringLiteral("truetype/dir.ttf"));
    // A sparse file larger than any font read: refused by its size, before any of it is read.
    collection.writeFile(QStringLiteral("truetype/huge.ttf"), bytesOf(font).left(4));
    QVERIFY(
        ::truncate(QFile::encodeName(collection.filePath(QStringLiteral("truetype/huge.ttf"))).constData(),
                   kMaxFontFileBytes + 1) == 0);
    for (const char* name : {"link.ttf", "fifo.ttf", "dir.ttf", "huge.ttf", "missing.ttf"}) {
        const FontFileBytes read = readFontFile(
            collection.path(), collection.filePath(QStringLiteral("truetype/") + QLatin1String(name)));
        QVERIFY2(!read.isRead() && read.bytes.isEmpty(), name);
    }
    // A path that leaves the collection by "..".
    QVERIFY(!readFontFile(collection.path() + "truetype/",
                          collection.filePath(QStringLiteral("truetype/../x.ttf")))
                 .isRead());
}

void TestFontInfo::licenceLines_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("copyright");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("lineUrl");
    QTest::newRow("OFL with version and its address")
        << "This Font Software is licensed under the SIL Open Font License, Version 1.1. This license is "
           "available "
           "with a FAQ at: http://scripts.sil.org/OFL"
        << ""
        << ""
        << "SIL Open Font License 1.1"
        << "http://scripts.sil.org/OFL";
    QTest::newRow("the font's own address wins") << "Licensed under the Apache License, Version 2.0"
                                                 << "https://www.apache.org/licenses/LICENSE-2.0"
                                                 << ""
                                                 << "Apache License 2.0"
                                                 << "https://www.apache.org/licenses/LICENSE-2.0";
    QTest::newRow("unknown licence: its first sentence")
        << "You may use this font for anything. Really anything."
        << ""
        << ""
        << "You may use this font for anything."
        << "";
    QTest::newRow("a long first sentence is shortened") << QString(300, u'x') << ""
                                                        << "" << QString(99, u'x') + QChar(0x2026) << "";
    QTest::newRow("no licence text, none in the copyright") << ""
                                                            << ""
                                                            << "Copyright 2020 Someone"
                                                            << ""
                                                            << "";
}

void TestFontInfo::licenceLines() {
    QFETCH(QString, description);
    QFETCH(QString, url);
    QFETCH(QString, copyright);
    const LicenceLine licence = licenceLine(description, url, copyright);
    QTEST(licence.line, "line");
    QTEST(licence.url, "lineUrl");
}

void TestFontInfo::cacheKeepsWithinItsBudget() {
    const QStringList files = {kDejaVu + "DejaVuSans.ttf", kDejaVu + "DejaVuSans-Bold.ttf",
                               kDejaVu + "DejaVuSerif.ttf", kLiberation + "LiberationSans-Regular.ttf"};
    TestCollection collection;
    QStringList paths;
    qint64 largest = 0;
    for (const QString& file : files) {
        if (!QFile::exists(file))
            QSKIP("fixture font missing (scripts/bootstrap installs it)");
        paths << copyInto(collection, file, QFileInfo(file).fileName());
        largest = std::max<qint64>(largest, QFileInfo(file).size());
    }
    collection.writeFile(QStringLiteral("truetype/bad.ttf"), "OTTOnonsense");
    const QString bad = collection.filePath(QStringLiteral("truetype/bad.ttf"));

    // Room for two fonts by count and for three of the largest by bytes.
    FontFileCache cache(collection.path(), {2, 3 * largest});
    for (const QString& path : paths) {
        QVERIFY(cache.font(path)->isValid());
        QVERIFY(cache.fontCount() <= 2);
        QVERIFY(cache.byteCount() <= 3 * largest);
    }
    QCOMPARE(cache.readCount(), 4);
    // The most recent ones are kept and not read again; an older one is read anew.
    QVERIFY(cache.font(paths[3])->isValid());
    QVERIFY(cache.font(paths[2])->isValid());
    QCOMPARE(cache.readCount(), 4);
    QVERIFY(cache.font(paths[0])->isValid());
    QCOMPARE(cache.readCount(), 5);
    // A file that cannot be read is remembered as such.
    QVERIFY(!cache.font(bad)->isValid());
    QVERIFY(!cache.font(bad)->isValid());
    QCOMPARE(cache.readCount(), 6);

    // By bytes: a budget of one font's bytes keeps only the newest.
    FontFileCache small(collection.path(), {8, largest});
    for (const QString& path : paths)
        QVERIFY(small.font(path)->isValid());
    QCOMPARE(small.fontCount(), 1);
}

QTEST_MAIN(TestFontInfo)
#include "tst_fontinfo.moc"
