// Runs the built mkcollection on a few distribution fonts and reads what it wrote back through the
// program's own readers.

#include "CatalogueEntry.h"
#include "CatalogueText.h"
#include "SafeNames.h"
#include "font/Catalogue.h"
#include "globals/globals.h"
#include "langtools/Translations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
const QString kLiberation = QStringLiteral("/usr/share/fonts/truetype/liberation2/");
const QString kTexGyre = QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre/");

const QSize kPictureSize(240, 160);

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runTool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(MKCOLLECTION_PATH), args);
    Run run;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool copyInto(const QString& source, const QString& targetDir, const QString& name = {}) {
    QDir().mkpath(targetDir);
    return QFile::copy(source, targetDir + u'/' + (name.isEmpty() ? QFileInfo(source).fileName() : name));
}

// The things a text file of the collection must be: UTF-8 with a mark, CR LF and nothing else.
void verifyCrLfWithMark(const QByteArray& bytes) {
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.isEmpty());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            QVERIFY2(i > 0 && bytes[i - 1] == '\r', "a bare LF");
        if (bytes[i] == '\r')
            QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n', "a bare CR");
    }
    QVERIFY(bytes.endsWith("\r\n"));
}

} // namespace

class TestMkCollection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void runsAndReportsTheUnreadableFile();
    void catalogueBytes();
    void catalogueFamilies_data();
    void catalogueFamilies();
    void fontFilesAreTheSources_data();
    void fontFilesAreTheSources();
    void previews();
    void translationFile_data();
    void translationFile();
    void fileNamesPerLanguage_data();
    void fileNamesPerLanguage();
    void checkmarkHasAlpha();
    void linkLists();
    void nothingReadableFails_data();
    void nothingReadableFails();

    void catalogueFieldsReadBack_data();
    void catalogueFieldsReadBack();
    void stemsAreSafe_data();
    void stemsAreSafe();
    void familyNamesAreSafe_data();
    void familyNamesAreSafe();

private:
    QTemporaryDir fWork;
    QString fOut;
    Run fRun;
    QStringList fSourcesTtf;
};

void TestMkCollection::initTestCase() {
    QVERIFY(fWork.isValid());
    const QString src = fWork.filePath(QStringLiteral("src"));
    // A TrueType family of four, an OpenType family of four, and a family that comes in both
    // formats: the .otf is a copy of the .ttf, so that both share a variant.
    for (const char* name : {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",
                             "DejaVuSansMono-BoldOblique.ttf"})
        QVERIFY2(copyInto(kDejaVu + QLatin1String(name), src + QStringLiteral("/ttf")), name);
    for (const char* name : {"texgyrecursor-regular.otf", "texgyrecursor-bold.otf",
                             "texgyrecursor-italic.otf", "texgyrecursor-bolditalic.otf"})
        QVERIFY2(copyInto(kTexGyre + QLatin1String(name), src + QStringLiteral("/otf")), name);
    const QString serif = kLiberation + QStringLiteral("LiberationSerif-Regular.ttf");
    QVERIFY(copyInto(serif, src + QStringLiteral("/ttf")));
    QVERIFY(copyInto(serif, src + QStringLiteral("/both"), QStringLiteral("SerifCopy.otf")));
    QFile broken(src + QStringLiteral("/ttf/Broken.ttf"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a font at all");
    broken.close();

    fOut = fWork.filePath(QStringLiteral("out")) + u'/';
    // The directory walk and a file named directly.
    fRun = runTool({QStringLiteral("--size"), QStringLiteral("240x160"), fOut, src + QStringLiteral("/ttf"),
                    src + QStringLiteral("/otf"), src + QStringLiteral("/both/SerifCopy.otf")});
}

void TestMkCollection::runsAndReportsTheUnreadableFile() {
    QCOMPARE(fRun.exitCode, 0);
    QVERIFY2(fRun.err.contains("Broken.ttf"), fRun.err.constData());
    // The broken file is not in the catalogue under any name.
    QVERIFY(!readAll(fOut + QStringLiteral("sys/fonts.txt")).contains("Broken"));
}

void TestMkCollection::catalogueBytes() {
    const QByteArray bytes = readAll(fOut + QStringLiteral("sys/fonts.txt"));
    verifyCrLfWithMark(bytes);
    // The last family needs its blank line, or a reader drops it; and only one.
    QVERIFY(bytes.endsWith("\r\n\r\n"));
    QVERIFY(!bytes.endsWith("\r\n\r\n\r\n"));
    // Fields are not trimmed by the reader.
    QVERIFY(!bytes.contains(" ;"));
    QVERIFY(!bytes.contains("; "));
}

void TestMkCollection::catalogueFamilies_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("styles");
    QTest::addColumn<QString>("firstRegistryName");
    QTest::addColumn<bool>("trueType");
    QTest::addColumn<bool>("openType");

    // Sorted by name; variants regular first.
    QTest::newRow("DejaVu Sans Mono")
        << 0 << QStringList{"Book", "Bold", "Oblique", "Bold Oblique"} << "DejaVu Sans Mono" << true << false;
    QTest::newRow("Liberation Serif") << 1 << QStringList{"Regular"} << "Liberation Serif" << true << true;
    QTest::newRow("TeX Gyre Cursor") << 2 << QStringList{"Regular", "Bold", "Italic", "Bold Italic"}
                                     << "TeXGyreCursor-Regular" << false << true;
}

void TestMkCollection::catalogueFamilies() {
    QFETCH(int, index);
    QFETCH(QStringList, styles);
    QFETCH(QString, firstRegistryName);
    QFETCH(bool, trueType);
    QFETCH(bool, openType);

    const TFontList families = loadCatalogue(fOut);
    QCOMPARE(families.size(), size_t(3));
    const TFontObject& family = *families[size_t(index)];
    QCOMPARE(family.fontName(), QString::fromLatin1(QTest::currentDataTag()));

    QStringList seenStyles;
    for (const QString& record : family.Variants()) {
        const QStringList fields = splitString(record, u';');
        QCOMPARE(fields.size(), 3);
        seenStyles += fields[0];
        const QString stem = fields[2];
        QCOMPARE(safeStem(stem), stem);
        // The file lands where the catalogue says, in the formats that were given, under one stem.
        QCOMPARE(QFileInfo::exists(family.FontPath() + stem + QStringLiteral(".ttf")), trueType);
        QCOMPARE(QFileInfo::exists(family.FontPathOpenType() + stem + QStringLiteral(".otf")), openType);
    }
    QCOMPARE(seenStyles, styles);
    QCOMPARE(splitString(family.Variants().front(), u';').at(1), firstRegistryName);
}

void TestMkCollection::fontFilesAreTheSources_data() {
    QTest::addColumn<QString>("registryName");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("source");

    QTest::newRow("ttf") << "DejaVu Sans Mono Bold Oblique"
                         << "truetype/%1.ttf" << kDejaVu + "DejaVuSansMono-BoldOblique.ttf";
    QTest::newRow("otf") << "TeXGyreCursor-Italic"
                         << "opentype/%1.otf" << kTexGyre + "texgyrecursor-italic.otf";
    QTest::newRow("both, ttf") << "Liberation Serif"
                               << "truetype/%1.ttf" << kLiberation + "LiberationSerif-Regular.ttf";
    QTest::newRow("both, otf") << "Liberation Serif"
                               << "opentype/%1.otf" << kLiberation + "LiberationSerif-Regular.ttf";
}

void TestMkCollection::fontFilesAreTheSources() {
    QFETCH(QString, registryName);
    QFETCH(QString, copied);
    QFETCH(QString, source);

    QString stem;
    for (const auto& family : loadCatalogue(fOut)) {
        for (const QString& record : family->Variants()) {
            const QStringList fields = splitString(record, u';');
            if (fields.value(1) == registryName)
                stem = fields.value(2);
        }
    }
    QVERIFY2(!stem.isEmpty(), qPrintable(registryName));
    const QString target = fOut + copied.arg(stem);
    QCOMPARE(readAll(target), readAll(source));
    QCOMPARE(QFileInfo(target).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::ReadOther);
}

void TestMkCollection::previews() {
    const TFontList families = loadCatalogue(fOut);
    QVERIFY(!families.empty());
    QCOMPARE(QDir(fOut + QStringLiteral("images")).entryList(QDir::Files).size(), qsizetype(families.size()));
    for (const auto& family : families) {
        const QString file = getImageFile(family->ImagePath() + family->fontName());
        QVERIFY2(file.endsWith(QLatin1String(".png")) && QFileInfo::exists(file), qPrintable(file));
        const QImage image(file);
        QCOMPARE(image.size(), kPictureSize);
        // Dark ground, light text somewhere on it.
        QVERIFY(qGray(image.pixel(2, 2)) < 80);
        int light = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                light += qGray(image.pixel(x, y)) > 180 ? 1 : 0;
        QVERIFY2(light > 100, qPrintable(family->fontName()));
    }
}

void TestMkCollection::translationFile_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("text");

    const QStringList mainform{
        "Lettrino Starter Edition",
        "BtnInstall",
        "Über",
        "Details",
        "TrueType",
        "OpenType",
        "Schrift installieren",
        "Schrift deinstallieren",
        "Um Schriften zu (de)installieren müssen Sie dieses Programm als Administrator "
        "ausführen!",
        "Dieses Programm kann nur von einer CD-ROM aus gestartet werden"};
    for (const QString& text : mainform)
        QTest::addRow("mainform: %s", qPrintable(text)) << "mainform" << text;
    for (const QString& text :
         QStringList{"Über", "Lettrino Starter Edition", "Freie Schriften für jeden Rechner", "Schließen"})
        QTest::addRow("About: %s", qPrintable(text)) << "About" << text;
    for (const QString& text : QStringList{"Details", "Schließen", "txtTitleFormatted",
                                           "Die Schriftfamilie %s enthält %d Schriftschnitte."})
        QTest::addRow("Details: %s", qPrintable(text)) << "Details" << text;
}

void TestMkCollection::translationFile() {
    QFETCH(QString, section);
    QFETCH(QString, text);

    const QString file = fOut + QStringLiteral("setup.lng");
    verifyCrLfWithMark(readAll(file));
    TTranslations translations;
    translations.LoadFromFile(file);
    // The German text is its own key; a layout that carries it finds it in its own section.
    QCOMPARE(translations.Translate(section, QStringLiteral("de"), text), text);
    const QString english = translations.Translate(section, QStringLiteral("en"), text);
    QVERIFY2(!english.isEmpty() && !english.startsWith(QLatin1String("!!!")), qPrintable(english));
    // Every section the windows use is there by name (not only reached by the fall-back walk).
    const auto& sections = translations.Sections();
    QVERIFY(std::any_of(sections.begin(), sections.end(),
                        [&](const auto& s) { return s->Name() == section && s->CanTranslate(text); }));
}

void TestMkCollection::fileNamesPerLanguage_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("logo") << "logo.png";
    QTest::newRow("links") << "urls.txt";
}

void TestMkCollection::fileNamesPerLanguage() {
    QFETCH(QString, name);
    TTranslations translations;
    translations.LoadFromFile(fOut + QStringLiteral("setup.lng"));
    const QString de = translations.Translate(QString(), QStringLiteral("de"), name);
    const QString en = translations.Translate(QString(), QStringLiteral("en"), name);
    QCOMPARE(de, name);
    QVERIFY(en != name);
    QVERIFY2(QFileInfo(fOut + QStringLiteral("sys/") + de).isFile(), qPrintable(de));
    QVERIFY2(QFileInfo(fOut + QStringLiteral("sys/") + en).isFile(), qPrintable(en));
}

void TestMkCollection::checkmarkHasAlpha() {
    const QImage mark(fOut + QStringLiteral("sys/checkmark.png"));
    QVERIFY(!mark.isNull());
    QVERIFY(mark.hasAlphaChannel());
    QCOMPARE(qAlpha(mark.pixel(0, 0)), 0);
    bool green = false;
    for (int y = 0; y < mark.height() && !green; ++y)
        for (int x = 0; x < mark.width() && !green; ++x) {
            const QRgb p = mark.pixel(x, y);
            green = qAlpha(p) > 200 && qGreen(p) > qRed(p) + 60 && qGreen(p) > qBlue(p) + 60;
        }
    QVERIFY(green);
}

void TestMkCollection::linkLists() {
    for (const QString& name : {QStringLiteral("urls.txt"), QStringLiteral("urls_en.txt")}) {
        const QString file = fOut + QStringLiteral("sys/") + name;
        verifyCrLfWithMark(readAll(file));
        const QStringList lines = readTextFile(file);
        QVERIFY(!lines.isEmpty());
        for (const QString& line : lines) {
            // Target before the first blank, caption after it.
            const qsizetype blank = line.indexOf(u' ');
            QVERIFY2(blank > 0 && blank + 1 < line.size(), qPrintable(line));
            QVERIFY2(line.startsWith(QLatin1String("https://")), qPrintable(line));
        }
    }
}

void TestMkCollection::nothingReadableFails_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("a broken font file") << "broken.ttf";
    QTest::newRow("a directory without fonts") << "empty";
    QTest::newRow("a missing path") << "missing";
    QTest::newRow("a text file named directly") << "notes.txt";
}

void TestMkCollection::nothingReadableFails() {
    QFETCH(QString, input);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("empty"));
    for (const char* name : {"broken.ttf", "notes.txt"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\0\1\0\0 not really", 16);
    }
    const QString out = dir.filePath(QStringLiteral("out"));
    const Run run = runTool({out, dir.filePath(input)});
    QVERIFY(run.exitCode > 0);
    QVERIFY2(run.err.contains(input.toUtf8()), run.err.constData());
    QVERIFY(!QFileInfo::exists(out + QStringLiteral("/sys/fonts.txt")));
}

void TestMkCollection::catalogueFieldsReadBack_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("registryName");

    QTest::newRow("plain") << "Bold"
                           << "Foo Bold";
    QTest::newRow("semicolon") << "Bold;Wide"
                               << "Foo; Bold";
    QTest::newRow("leading quote") << "\"Quoted\""
                                   << "\"Foo\" Bold";
    QTest::newRow("inner quote") << "It\"s"
                                 << "Foo \"Bold\"";
    QTest::newRow("quote and semicolon") << "\";\""
                                         << "a\";b";
}

void TestMkCollection::catalogueFieldsReadBack() {
    QFETCH(QString, style);
    QFETCH(QString, registryName);

    const QByteArray bytes = catalogueText(
        {CatalogueFamily{QStringLiteral("Foo"), {CatalogueVariant{style, registryName, "Foo-Bold"}}}});
    const TFontList families = parseCatalogue(splitLines(decodeText(bytes)), QStringLiteral("/c/"));
    QCOMPARE(families.size(), size_t(1));
    QCOMPARE(families[0]->Variants().size(), 1);
    QCOMPARE(splitString(families[0]->Variants()[0], u';'), (QStringList{style, registryName, "Foo-Bold"}));
}

void TestMkCollection::stemsAreSafe_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "DejaVuSans-Bold"
                           << "DejaVuSans-Bold";
    QTest::newRow("climbing out") << "../../etc/passwd"
                                  << "_._etc_passwd";
    QTest::newRow("backslash") << "..\\fonts\\x"
                               << "_fonts_x";
    QTest::newRow("catalogue characters") << "a;b\"c"
                                          << "a_b_c";
    QTest::newRow("control characters") << QString("a\tb\nc") + QChar(0) << "a_b_c_";
    QTest::newRow("dots only") << "..."
                               << "font";
    QTest::newRow("empty") << ""
                           << "font";
    QTest::newRow("non-ASCII") << "Zwölf"
                               << "Zw_lf";
    QTest::newRow("too long") << QString(300, u'x') << QString(100, u'x');
}

void TestMkCollection::stemsAreSafe() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(safeStem(input), expected);
}

void TestMkCollection::familyNamesAreSafe_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "DejaVu Sans"
                           << "DejaVu Sans";
    QTest::newRow("separators") << "AC/DC\\Sans"
                                << "AC-DC-Sans";
    QTest::newRow("climbing out") << "../Secret"
                                  << ".-Secret";
    QTest::newRow("control characters") << "Foo\tBar\r\nBaz"
                                        << "Foo Bar Baz";
    QTest::newRow("surrounding blanks") << "  Foo  "
                                        << "Foo";
    QTest::newRow("umlauts stay") << "Schöne Schrift"
                                  << "Schöne Schrift";
    QTest::newRow("trailing dot") << "Foo Inc."
                                  << "Foo Inc";
    QTest::newRow("nothing usable") << "\t\n"
                                    << "";
}

void TestMkCollection::familyNamesAreSafe() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(safeFamilyName(input), expected);
}

QTEST_GUILESS_MAIN(TestMkCollection)
#include "tst_mkcollection.moc"
