// Runs the built mkcollection on a few distribution fonts and reads what it wrote back through the
// program's own readers.

#include "CatalogueEntry.h"
#include "CatalogueText.h"
#include "ProgressLine.h"
#include "collection/Catalogue.h"
#include "collection/globals.h"
#include "fontfolder/CharacterSet.h"
#include "fontfolder/PreviewText.h"
#include "fontfolder/SafeNames.h"
#include "support/RenamedFont.h"
#include "translations/Translations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(CharacterSet)

namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
const QString kLiberation = QStringLiteral("/usr/share/fonts/truetype/liberation2/");
const QString kTexGyre = QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre/");
// Small fonts of other scripts that scripts/bootstrap installs: a Devanagari font that also has
// Latin-1, an Arabic font without any Latin letter, a Thai font with Latin-1 and a symbol font.
const QString kDevanagari = QStringLiteral("/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf");
const QString kArabic = QStringLiteral("/usr/share/fonts/truetype/kacst-one/KacstOne.ttf");
const QString kThai = QStringLiteral("/usr/share/fonts/truetype/tlwg/Garuda.ttf");
const QString kSymbol = QStringLiteral("/usr/share/fonts/truetype/libreoffice/opens___.ttf");

const QString kLatinSample = QStringLiteral("AaBbCc Ää Öö Üü ß / 0123456789 !?&");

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

// The run's last line: "N families, N font files, N previews in OUT; N files skipped".
struct Summary {
    int families = -1;
    int fontFiles = -1;
    int previews = -1;
    QString folder;
    int skipped = -1;
};

Summary parseSummary(const QByteArray& err) {
    static const QRegularExpression pattern(
        QStringLiteral("mkcollection: (\\d+) famil(?:y|ies), (\\d+) font files?, (\\d+) previews? in (.*); "
                       "(\\d+) files? skipped\\n$"));
    const auto match = pattern.match(QString::fromUtf8(err));
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
            match.captured(4), match.captured(5).toInt()};
}

// The "skipped PATH: REASON" lines of a run, by path.
QHash<QString, QString> skippedFiles(const QByteArray& err) {
    QHash<QString, QString> files;
    static const QRegularExpression line(QStringLiteral("^mkcollection: skipped (.+?): (.+)$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromUtf8(err)); it.hasNext();) {
        const auto match = it.next();
        files.insert(match.captured(1), match.captured(2));
    }
    return files;
}

// The "--verbose" lines: family name, tab, preview text.
QHash<QString, QString> shownTexts(const QByteArray& out) {
    QHash<QString, QString> texts;
    for (const QByteArray& line : out.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            texts.insert(QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1)));
    }
    return texts;
}

int lightPixels(const QImage& image, const QRect& area) {
    int light = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            light += qGray(image.pixel(x, y)) > 150 ? 1 : 0;
    return light;
}

CharacterSet characters(std::initializer_list<std::pair<char32_t, char32_t>> ranges) {
    QList<char32_t> points;
    for (const auto& [first, last] : ranges)
        for (char32_t c = first; c <= last; ++c)
            points += c;
    std::sort(points.begin(), points.end());
    CharacterSet set;
    for (char32_t c : points)
        set.append(c);
    return set;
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

    void previewsInTheirOwnScript_data();
    void previewsInTheirOwnScript();
    void summaryCountsMatch_data();
    void summaryCountsMatch();
    void skippedWithReason_data();
    void skippedWithReason();
    void previewChoice_data();
    void previewChoice();
    void progressLine();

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
    // Fonts of other scripts, with --verbose.
    QString fScriptOut;
    Run fScriptRun;
    // Files that must be skipped, beside one that is written.
    QString fSkipSrc;
    QString fSkipOut;
    Run fSkipRun;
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

    for (const QString& file : {kDevanagari, kArabic, kThai, kSymbol})
        QVERIFY2(QFileInfo::exists(file),
                 qPrintable(file + QStringLiteral(" is missing: run scripts/bootstrap")));
    fScriptOut = fWork.filePath(QStringLiteral("scripts")) + u'/';
    fScriptRun = runTool({QStringLiteral("--verbose"), fScriptOut, kDejaVu + QStringLiteral("DejaVuSans.ttf"),
                          kLiberation + QStringLiteral("LiberationSerif-Regular.ttf"), kDevanagari, kArabic,
                          kThai, kSymbol});

    // a/ gives DejaVu Sans; b/ holds copies whose names the catalogue cannot carry or that another
    // file already gave, and a file that is no font; a FIFO is named directly.
    fSkipSrc = fWork.filePath(QStringLiteral("skip")) + u'/';
    const QString sans = kDejaVu + QStringLiteral("DejaVuSans.ttf");
    QVERIFY(copyInto(sans, fSkipSrc + QStringLiteral("a")));
    QVERIFY(copyInto(sans, fSkipSrc + QStringLiteral("b/dup")));
    const auto writeBytes = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    const QString family = QStringLiteral("DejaVu Sans");
    QVERIFY(writeBytes(fSkipSrc + QStringLiteral("b/case.ttf"), renamedFont(sans, family, "DEJAVU SANS")));
    QVERIFY(writeBytes(fSkipSrc + QStringLiteral("b/slash.ttf"), renamedFont(sans, family, "DejaVu/Sans")));
    QVERIFY(writeBytes(fSkipSrc + QStringLiteral("b/tab.ttf"), renamedFont(sans, family, "DejaVu\tSans")));
    QVERIFY(writeBytes(fSkipSrc + QStringLiteral("b/dot.ttf"), renamedFont(sans, family, "DejaVu San.")));
    QVERIFY(writeBytes(fSkipSrc + QStringLiteral("b/broken.ttf"), "\0\1\0\0 not a font at all"));
    QCOMPARE(::mkfifo(QFile::encodeName(fSkipSrc + QStringLiteral("fifo")).constData(), 0600), 0);
    fSkipOut = fWork.filePath(QStringLiteral("skip-out")) + u'/';
    fSkipRun = runTool({fSkipOut, fSkipSrc + QStringLiteral("a"), fSkipSrc + QStringLiteral("b"),
                        fSkipSrc + QStringLiteral("fifo")});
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

    const FontObjects families = loadCatalogue(fOut);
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
    const FontObjects families = loadCatalogue(fOut);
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

void TestMkCollection::previewsInTheirOwnScript_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("script"); // the script of the shown letters; Unknown: no letters (symbols)
    QTest::addColumn<bool>("latinSample");

    QTest::newRow("DejaVu Sans") << kDejaVu + "DejaVuSans.ttf" << int(QChar::Script_Latin) << true;
    QTest::newRow("Liberation Serif")
        << kLiberation + "LiberationSerif-Regular.ttf" << int(QChar::Script_Latin) << true;
    QTest::newRow("Lohit Devanagari") << kDevanagari << int(QChar::Script_Devanagari) << false;
    QTest::newRow("KacstOne") << kArabic << int(QChar::Script_Arabic) << false;
    QTest::newRow("Garuda") << kThai << int(QChar::Script_Thai) << false;
    QTest::newRow("OpenSymbol") << kSymbol << int(QChar::Script_Unknown) << false;
}

void TestMkCollection::previewsInTheirOwnScript() {
    QFETCH(QString, file);
    QFETCH(int, script);
    QFETCH(bool, latinSample);
    const QString family = QString::fromLatin1(QTest::currentDataTag());

    QCOMPARE(fScriptRun.exitCode, 0);
    const QString shown = shownTexts(fScriptRun.out).value(family);
    QVERIFY2(!shown.isEmpty(), fScriptRun.out.constData());
    if (latinSample)
        QCOMPARE(shown, kLatinSample);

    // Every character the preview shows is in the family's own font, and its letters are of the
    // script the font is made for.
    const QRawFont font(file, 20);
    QVERIFY(font.isValid());
    QSet<int> scripts;
    for (const char32_t c : QString(shown).remove(QStringLiteral(" / ")).toUcs4()) {
        QVERIFY2(font.supportsCharacter(c),
                 qPrintable(QStringLiteral("U+%1 in %2").arg(uint(c), 4, 16, QChar(u'0')).arg(shown)));
        if (QChar::isLetter(c))
            scripts.insert(int(QChar::script(c)));
    }
    QCOMPARE(scripts, script == int(QChar::Script_Unknown) ? QSet<int>() : QSet<int>{script});

    // The picture shows the name and the sample: light ink in the name's band and below it
    // (KacstOne has no Latin letter, so its name comes from another font).
    const QImage image(fScriptOut + QStringLiteral("images/%1.png").arg(family));
    QCOMPARE(image.size(), QSize(300, 200));
    QVERIFY2(lightPixels(image, QRect(0, 14, 300, 54)) > 50, "no name line");
    QVERIFY2(lightPixels(image, QRect(0, 80, 300, 110)) > 50, "no sample lines");
}

void TestMkCollection::summaryCountsMatch_data() {
    QTest::addColumn<int>("run");
    QTest::newRow("Latin fonts in two formats") << 0;
    QTest::newRow("fonts of other scripts") << 1;
    QTest::newRow("files skipped") << 2;
}

void TestMkCollection::summaryCountsMatch() {
    QFETCH(int, run);
    const Run& r = run == 0 ? fRun : run == 1 ? fScriptRun : fSkipRun;
    const QString out = run == 0 ? fOut : run == 1 ? fScriptOut : fSkipOut;

    const Summary summary = parseSummary(r.err);
    QVERIFY2(summary.families >= 0, r.err.constData());
    const FontObjects families = loadCatalogue(out);
    QCOMPARE(summary.families, int(families.size()));
    QCOMPARE(summary.previews, int(QDir(out + QStringLiteral("images")).entryList(QDir::Files).size()));
    const int fontFiles = int(QDir(out + QStringLiteral("truetype")).entryList(QDir::Files).size() +
                              QDir(out + QStringLiteral("opentype")).entryList(QDir::Files).size());
    QCOMPARE(summary.fontFiles, fontFiles);
    QCOMPARE(summary.skipped, int(skippedFiles(r.err).size()));
    QCOMPARE(summary.folder, out); // the folder written, as it was named
    // The terminal's progress line never reaches a pipe.
    QVERIFY(!r.err.contains('\r'));
}

void TestMkCollection::skippedWithReason_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("ownBytes"); // no file of the collection may have the same bytes

    QTest::newRow("not a font") << "b/broken.ttf"
                                << "not a font file that fontconfig can read" << true;
    QTest::newRow("same style twice") << "b/dup/DejaVuSans.ttf"
                                      << "DejaVu Sans Book as TrueType already comes from" << false;
    QTest::newRow("name differs only in letter case") << "b/case.ttf"
                                                      << "differs from \"DejaVu Sans\"" << true;
    QTest::newRow("path separator in the name") << "b/slash.ttf"
                                                << "path separator" << true;
    QTest::newRow("control character in the name") << "b/tab.ttf"
                                                   << "control character" << true;
    QTest::newRow("name ends in a dot") << "b/dot.ttf"
                                        << "ends in a dot" << true;
    QTest::newRow("a FIFO") << "fifo"
                            << "not a regular file" << true;
}

void TestMkCollection::skippedWithReason() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QFETCH(bool, ownBytes);

    QCOMPARE(fSkipRun.exitCode, 0);
    const QHash<QString, QString> skipped = skippedFiles(fSkipRun.err);
    const QString path = fSkipSrc + file;
    QVERIFY2(skipped.contains(path), fSkipRun.err.constData());
    QVERIFY2(skipped.value(path).contains(reason), qPrintable(skipped.value(path)));

    // Nothing of it is in the collection: one family, the one from a/, with its one file.
    const FontObjects families = loadCatalogue(fSkipOut);
    QCOMPARE(families.size(), size_t(1));
    QCOMPARE(families[0]->fontName(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(QDir(fSkipOut + QStringLiteral("images")).entryList(QDir::Files),
             QStringList{QStringLiteral("DejaVu Sans.png")});
    const QStringList written = QDir(fSkipOut + QStringLiteral("truetype")).entryList(QDir::Files);
    QCOMPARE(written.size(), 1);
    if (ownBytes && QFileInfo(path).isFile())
        QVERIFY(readAll(fSkipOut + QStringLiteral("truetype/") + written.front()) != readAll(path));
}

void TestMkCollection::previewChoice_data() {
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("shown"); // what the first choice begins with; empty: nothing to show

    const auto latin1 = std::pair<char32_t, char32_t>{0x20, 0x7e};
    const auto latin1Supplement = std::pair<char32_t, char32_t>{0xa0, 0xff};
    const auto latinExtended = std::pair<char32_t, char32_t>{0x100, 0x24f};
    const auto thai = std::pair<char32_t, char32_t>{0xe01, 0xe5b};
    const auto devanagari = std::pair<char32_t, char32_t>{0x900, 0x97f};
    const auto hebrew = std::pair<char32_t, char32_t>{0x5d0, 0x5ea};

    QTest::newRow("Latin-1") << characters({latin1, latin1Supplement}) << "Foo Sans" << kLatinSample;
    QTest::newRow("Latin-1 and Thai")
        << characters({latin1, latin1Supplement, thai}) << "Garuda" << QStringLiteral("ภาษาไทย / ๐๑๒๓๔๕๖๗๘๙");
    QTest::newRow("Latin with a Hebrew supplement")
        << characters({latin1, latin1Supplement, latinExtended, hebrew}) << "Foo Sans" << kLatinSample;
    QTest::newRow("Latin-1 and several scripts")
        << characters({latin1, latin1Supplement, hebrew, {0x621, 0x64a}, {0x531, 0x556}, {0x561, 0x586}})
        << "Foo Sans" << kLatinSample;
    QTest::newRow("a script the name names")
        << characters({latin1, latin1Supplement, latinExtended, devanagari}) << "Lohit Devanagari"
        << QStringLiteral("देवनागरी / ०१२३४५६७८९");
    QTest::newRow("the same unnamed")
        << characters({latin1, latin1Supplement, latinExtended, devanagari}) << "Foo Sans" << kLatinSample;
    QTest::newRow("ASCII and Devanagari")
        << characters({latin1, devanagari}) << "Gargi" << QStringLiteral("देवनागरी / ०१२३४५६७८९");
    QTest::newRow("ASCII only") << characters({latin1}) << "Foo Mono"
                                << QStringLiteral("AaBbCc / 0123456789 !?&");
    QTest::newRow("Arabic without a blank") << characters({{0x621, 0x64a}, {0x660, 0x669}}) << "Foo Arabic"
                                            << QStringLiteral("أبجدهوزحطي / ٠١٢٣٤٥٦٧٨٩");
    QTest::newRow("a script without a sample of ours")
        << characters({{0x20, 0x20}, {0x16a0, 0x16f0}}) << "Foo Runic"
        << QStringLiteral("ᚠᚡᚢᚣ ᚤᚥᚦᚧ / ᚨᚩᚪᚫ ᚬᚭᚮᚯ ᚰᚱ");
    QTest::newRow("music") << characters(
                                  {{0x20, 0x20}, {0x2669, 0x266f}, {0x1d100, 0x1d126}, {0x1d129, 0x1d1e8}})
                           << "Foo Music" << QStringLiteral("𝄞 𝄢 𝄡 ♩ ♪ ♫ ♬ / ♭ ♮ ♯");
    QTest::newRow("icons in private use")
        << characters({{0x20, 0x20}, {0xf000, 0xf0ff}}) << "Foo Icons"
        << QString::fromUcs4(U"\uf000 \uf020 \uf040 \uf060 \uf080 \uf0a0 \uf0c0 \uf0e0 / ");
    QTest::newRow("nothing to show") << characters({{0x20, 0x20}}) << "Blank" << QString();
}

void TestMkCollection::previewChoice() {
    QFETCH(CharacterSet, set);
    QFETCH(QString, family);
    QFETCH(QString, shown);

    const QList<PreviewText> candidates = previewCandidates(set, family);
    if (shown.isEmpty()) {
        QVERIFY(candidates.isEmpty());
        return;
    }
    QVERIFY(!candidates.isEmpty());
    QVERIFY2(candidates.front().shown().startsWith(shown), qPrintable(candidates.front().shown()));
    // Every fall-back is drawable too: one or two lines, every character in the font.
    for (const PreviewText& candidate : candidates) {
        QVERIFY(candidate.lines.size() == 1 || candidate.lines.size() == 2);
        for (const QString& line : candidate.lines)
            QVERIFY2(set.covers(line), qPrintable(line));
    }
}

void TestMkCollection::progressLine() {
    const auto written = [](std::FILE* f) {
        std::fflush(f);
        const long size = std::ftell(f);
        std::rewind(f);
        QByteArray bytes(size, 0);
        const size_t got = std::fread(bytes.data(), 1, size_t(size), f);
        bytes.resize(qsizetype(got));
        std::rewind(f);
        return bytes;
    };
    std::FILE* terminal = std::tmpfile();
    std::FILE* pipe = std::tmpfile();
    QVERIFY(terminal && pipe);
    {
        ProgressLine line(terminal, ProgressLine::Output::Terminal);
        line.clear();
        line.show("reading fonts", 1, 10, 500); // a run shorter than a second says nothing
        QCOMPARE(written(terminal), QByteArray());
        line.show("reading fonts", 2, 10, 1200);
        line.show("reading fonts", 3, 10, 1250); // too soon after the last
        line.show("writing families", 4, 10, 1400);
        line.clear();
        QCOMPARE(written(terminal), QByteArray("\rmkcollection: reading fonts 2 of 10\033[K"
                                               "\rmkcollection: writing families 4 of 10\033[K\r\033[K"));
    }
    {
        ProgressLine line(pipe, ProgressLine::Output::Other);
        line.show("writing families", 5, 10, 5000);
        line.clear();
        QCOMPARE(written(pipe), QByteArray());
    }
    std::fclose(terminal);
    std::fclose(pipe);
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
    const FontObjects families = parseCatalogue(splitLines(decodeText(bytes)), QStringLiteral("/c/"));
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
    QTest::addColumn<QString>("problem"); // part of the reason; empty: the name can stand

    QTest::newRow("plain") << "DejaVu Sans"
                           << "";
    QTest::newRow("umlauts and inner blanks") << "Schöne  Schrift"
                                              << "";
    QTest::newRow("a dot inside") << "Foo 1.5"
                                  << "";
    QTest::newRow("empty") << ""
                           << "names no family";
    QTest::newRow("slash") << "AC/DC Sans"
                           << "path separator";
    QTest::newRow("backslash") << "AC\\DC"
                               << "path separator";
    QTest::newRow("climbing out") << "..Secret"
                                  << "\"..\"";
    QTest::newRow("a lone dot") << "."
                                << "\"..\"";
    QTest::newRow("line break") << "Foo\r\nBar"
                                << "control character";
    QTest::newRow("tab") << "Foo\tBar"
                         << "control character";
    QTest::newRow("line separator") << QString("Foo") + QChar(0x2028) + "Bar"
                                    << "control character";
    QTest::newRow("trailing dot") << "Foo Inc."
                                  << "ends in a dot";
    QTest::newRow("too long for a file name") << QString(252, u'x') << "too long";
    QTest::newRow("just short enough") << QString(251, u'x') << "";
    QTest::newRow("too long in UTF-8") << QString(126, u'ö') << "too long";
}

void TestMkCollection::familyNamesAreSafe() {
    QFETCH(QString, input);
    QFETCH(QString, problem);
    const QString found = familyNameProblem(input);
    if (problem.isEmpty())
        QVERIFY2(found.isEmpty(), qPrintable(found));
    else
        QVERIFY2(found.contains(problem), qPrintable(found));
}

QTEST_MAIN(TestMkCollection)
#include "tst_mkcollection.moc"
