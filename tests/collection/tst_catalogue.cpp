#include "collection/Catalogue.h"
#include "collection/globals.h"
#include "support/TestCollection.h"

#include <QtTest>

namespace {

// One string per family: the name, then each variant record, separated by "|".
QStringList describe(const FontObjects& families) {
    QStringList result;
    for (const auto& family : families)
        result.append((QStringList{family->fontName()} + family->Variants()).join(u'|'));
    return result;
}

QByteArray utf16le(const QString& text) {
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void grammar_data();
    void grammar();
    void directoriesComeFromTheBaseDir();
    void loadTakesABlockOfLines();
    void encodingsGiveTheSameFamilies_data();
    void encodingsGiveTheSameFamilies();
    void unreadableCatalogueThrows_data();
    void unreadableCatalogueThrows();
    void overlongLineRefusesTheCatalogue_data();
    void overlongLineRefusesTheCatalogue();
};

void TestCatalogue::grammar_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one family") << "Alpha\r\n\tRegular;Alpha;alpha\r\n\r\n"
                                << QStringList{"Alpha|Regular;Alpha;alpha"};
    QTest::newRow("families in file order, variants in line order")
        << "Beta\n\tR;B;b\n\tI;B I;bi\n\nAlpha\n\tR;A;a\n\n"
        << QStringList{"Beta|R;B;b|I;B I;bi", "Alpha|R;A;a"};
    QTest::newRow("last block without an empty line is dropped")
        << "Alpha\r\n\tR;A;a\r\n\r\nBeta\r\n\tR;B;b\r\n"
        << QStringList{"Alpha|R;A;a"};
    QTest::newRow("last block without a final break is dropped")
        << "Alpha\r\n\tR;A;a\r\n\r\nBeta\r\n\tR;B;b" << QStringList{"Alpha|R;A;a"};
    QTest::newRow("several blank lines and whitespace lines separate like one")
        << "A\n\tx\n\n\n  \t \n\x01\nB\n\ty\n\n"
        << QStringList{"A|x", "B|y"};
    QTest::newRow("blank lines before the first block") << "\r\n \r\nA\r\n\tx\r\n\r\n" << QStringList{"A|x"};
    QTest::newRow("one-line block is dropped") << "Lonely\r\n\r\nA\r\n\tx\r\n\r\n" << QStringList{"A|x"};
    QTest::newRow("second line indented with spaces: family without variants") << "A\r\n    R;A;a\r\n\r\n"
                                                                               << QStringList{"A"};
    QTest::newRow("a line without tab ends the variants") << "A\n\tv1\n\tv2\n\tv3\n  v4\n\tv5\n\n"
                                                          << QStringList{"A|v1|v2|v3"};
    QTest::newRow("a tab-only line is blank and ends the block") << "A\n\tx\n\t\n\ty\n\nB\n\tz\n\n"
                                                                 << QStringList{"A|x", "B|z"};
    QTest::newRow("name is trimmed") << "  Alpha \t\x1F\r\n\tx\r\n\r\n" << QStringList{"Alpha|x"};
    QTest::newRow("name line may begin with a tab") << "\tAlpha\n\tx\n\n" << QStringList{"Alpha|x"};
    QTest::newRow("variant trimmed at its ends, spaces around semicolons stay")
        << "A\n\tRegular ; A Reg ;a  \x02\n\n"
        << QStringList{"A|Regular ; A Reg ;a"};
    QTest::newRow("inner tabs stay") << "A\n\t\tR;\tA;a\t\n\n" << QStringList{"A|R;\tA;a"};
    QTest::newRow("same name twice gives two families") << "A\n\tx\n\nA\n\ty\n\n"
                                                        << QStringList{"A|x", "A|y"};
    QTest::newRow("empty catalogue") << "" << QStringList{};
    QTest::newRow("only blank lines") << "\r\n\r\n  \r\n" << QStringList{};
    QTest::newRow("only one-line blocks") << "A\n\nB\n\n" << QStringList{};
}

void TestCatalogue::grammar() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(describe(parseCatalogue(splitLines(text), QStringLiteral("/base/"))), expected);
}

void TestCatalogue::directoriesComeFromTheBaseDir() {
    const FontObjects families =
        parseCatalogue({"A", "\tx", "", "B", "\ty", ""}, QStringLiteral("/media/cd/"));
    QCOMPARE(families.size(), size_t(2));
    for (const auto& family : families) {
        QCOMPARE(family->FontPath(), QStringLiteral("/media/cd/truetype/"));
        QCOMPARE(family->FontPathOpenType(), QStringLiteral("/media/cd/opentype/"));
        QCOMPARE(family->ImagePath(), QStringLiteral("/media/cd/images/"));
    }
}

void TestCatalogue::loadTakesABlockOfLines() {
    TFontObject family;
    family.load(QStringList{" Name\t", "\tR;N;n  ", "\t\x01", "\tB;N B;nb", " x", "\ty"});
    QCOMPARE(family.fontName(), QStringLiteral("Name"));
    // A tab line with nothing left after trimming is skipped without ending the variants.
    QCOMPARE(family.Variants(), (QStringList{"R;N;n", "B;N B;nb"}));
}

void TestCatalogue::encodingsGiveTheSameFamilies_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");

    const QString text = QStringLiteral("Grüße Antiqua\r\n\tRegular;Grüße Antiqua;gruesse\r\n\r\n"
                                        "Öko Sans\r\n\tBold;Öko Sans Fett;oeko-b\r\n\r\n");
    QTest::newRow("UTF-8 with mark") << "sys/fonts.txt" << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("UTF-16 LE with mark") << "sys/fonts.txt" << utf16le(text);
    QTest::newRow("Windows-1252") << "sys/fonts.txt" << text.toLatin1();
    QTest::newRow("names in another letter case") << "SYS/Fonts.TXT" << text.toLatin1();
}

void TestCatalogue::encodingsGiveTheSameFamilies() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    TestCollection collection;
    collection.writeFile(fileName, bytes);
    const FontObjects families = loadCatalogue(collection.path());
    QCOMPARE(describe(families), (QStringList{QStringLiteral("Grüße Antiqua|Regular;Grüße Antiqua;gruesse"),
                                              QStringLiteral("Öko Sans|Bold;Öko Sans Fett;oeko-b")}));
    QCOMPARE(families.front()->ImagePath(), collection.path() + QStringLiteral("images/"));
}

void TestCatalogue::unreadableCatalogueThrows_data() {
    QTest::addColumn<bool>("asDirectory");
    QTest::newRow("missing") << false;
    QTest::newRow("directory") << true;
}

void TestCatalogue::unreadableCatalogueThrows() {
    QFETCH(bool, asDirectory);
    TestCollection collection;
    if (asDirectory)
        collection.makeDir(QStringLiteral("sys/fonts.txt"));
    QVERIFY_THROWS_EXCEPTION(TextFileError, loadCatalogue(collection.path()));
}

void TestCatalogue::overlongLineRefusesTheCatalogue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("refusedLine"); // 0: taken

    const QString longest(kMaxCatalogueLineLength, u'n');
    const QString tooLong(kMaxCatalogueLineLength + 1, u'n');
    QTest::newRow("name at the limit") << longest + "\r\n\tR;A;a\r\n\r\n" << 0;
    QTest::newRow("variant at the limit") << "A\r\n\t" + longest.sliced(1) + "\r\n\r\n" << 0;
    QTest::newRow("name too long") << "A\r\n\tR;A;a\r\n\r\n" + tooLong + "\r\n\tR;B;b\r\n\r\n" << 4;
    QTest::newRow("variant too long") << "A\r\n\tR;A;a\r\n\t" + tooLong + "\r\n\r\n" << 3;
    // Even where the grammar would drop or ignore it, a line like that is no catalogue.
    QTest::newRow("ignored line too long") << "A\r\n\tR;A;a\r\n" + tooLong + "\r\n\r\n" << 3;
    QTest::newRow("last block too long") << "A\r\n\tR;A;a\r\n\r\nB\r\n\t" + tooLong << 5;
}

void TestCatalogue::overlongLineRefusesTheCatalogue() {
    QFETCH(QString, text);
    QFETCH(int, refusedLine);
    TestCollection collection;
    collection.writeFile(QStringLiteral("sys/fonts.txt"), text.toLatin1());
    const QString catalogue = collection.filePath(QStringLiteral("sys/fonts.txt"));

    for (const bool fromFile : {true, false}) {
        try {
            const FontObjects families = fromFile ? loadCatalogue(collection.path())
                                                  : parseCatalogue(splitLines(text), collection.path());
            QVERIFY2(refusedLine == 0, "taken although too long");
            QVERIFY(!families.empty());
        } catch (const TextFileError& error) {
            QVERIFY2(refusedLine != 0, error.what());
            QCOMPARE(error.fileName(), catalogue);
            QVERIFY2(error.reason().startsWith(QStringLiteral("line %1 ").arg(refusedLine)), error.what());
        }
    }
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
