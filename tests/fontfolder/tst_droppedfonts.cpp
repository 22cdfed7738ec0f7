// What a drop of files and folders (the desktop's text/uri-list) opens as a collection, the scan of
// only the files dropped, and the texts a folder collection's windows carry.

#include "fontfolder/DroppedFonts.h"
#include "fontfolder/FolderScan.h"
#include "fontfolder/TranslationText.h"
#include "translations/Translations.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

const QString kThai = QStringLiteral("/usr/share/fonts/truetype/tlwg/Garuda.ttf");
const QString kArabic = QStringLiteral("/usr/share/fonts/truetype/kacst-one/KacstOne.ttf");
const QString kDevanagari = QStringLiteral("/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf");

} // namespace

class TestDroppedFonts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void whatADropOpens_data();
    void whatADropOpens();
    void onlyTheDroppedFilesScanned();
    void folderTextsInBothLanguages_data();
    void folderTextsInBothLanguages();

private:
    QTemporaryDir fDir;
    QString fRoot;
};

void TestDroppedFonts::initTestCase() {
    fRoot = QDir::cleanPath(fDir.path());
    QVERIFY(QDir().mkpath(fRoot + QStringLiteral("/fonts/a")));
    QVERIFY(QDir().mkpath(fRoot + QStringLiteral("/fonts/b")));
    QVERIFY(QDir().mkpath(fRoot + QStringLiteral("/other")));
    QVERIFY(QFile::copy(kThai, fRoot + QStringLiteral("/fonts/a/Garuda.ttf")));
    QVERIFY(QFile::copy(kArabic, fRoot + QStringLiteral("/fonts/b/KacstOne.ttf")));
    QVERIFY(QFile::copy(kDevanagari, fRoot + QStringLiteral("/other/Lohit.ttf")));
}

void TestDroppedFonts::whatADropOpens_data() {
    QTest::addColumn<QStringList>("urls"); // "~" stands for the test's folder
    QTest::addColumn<QString>("folder");   // empty: nothing opens
    QTest::addColumn<QStringList>("files");

    QTest::newRow("one folder") << QStringList{"file://~/fonts"} << "~/fonts" << QStringList{};
    QTest::newRow("one font file") << QStringList{"file://~/fonts/a/Garuda.ttf"} << "~/fonts/a"
                                   << QStringList{"~/fonts/a/Garuda.ttf"};
    QTest::newRow("files of two folders")
        << QStringList{"file://~/fonts/b/KacstOne.ttf", "file://~/fonts/a/Garuda.ttf"} << "~/fonts"
        << QStringList{"~/fonts/a/Garuda.ttf", "~/fonts/b/KacstOne.ttf"};
    QTest::newRow("a folder and a file beside it")
        << QStringList{"file://~/fonts/a", "file://~/other/Lohit.ttf"} << "~"
        << QStringList{"~/fonts/a/Garuda.ttf", "~/other/Lohit.ttf"};
    QTest::newRow("web addresses left out")
        << QStringList{"https://example.org/font.ttf", "file://~/fonts/b/KacstOne.ttf"} << "~/fonts/b"
        << QStringList{"~/fonts/b/KacstOne.ttf"};
    QTest::newRow("only web addresses") << QStringList{"https://example.org/fonts/"} << "" << QStringList{};
    QTest::newRow("nothing there") << QStringList{"file://~/gone.ttf"} << "" << QStringList{};
    QTest::newRow("no addresses at all") << QStringList{} << "" << QStringList{};
}

void TestDroppedFonts::whatADropOpens() {
    QFETCH(QStringList, urls);
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    const auto here = [&](QString text) { return text.replace(u'~', fRoot); };
    QList<QUrl> list;
    for (const QString& url : urls)
        list += QUrl(here(url));
    QMimeData data;
    if (list.isEmpty())
        data.setText(QStringLiteral("some text"));
    else
        data.setUrls(list);

    const std::optional<DroppedFonts> dropped = droppedFonts(data);
    if (folder.isEmpty()) {
        QVERIFY(!dropped);
        return;
    }
    QVERIFY(dropped);
    QCOMPARE(dropped->folder, here(folder));
    QStringList expected;
    for (const QString& file : files)
        expected += here(file);
    QCOMPARE(dropped->files, expected);
}

void TestDroppedFonts::onlyTheDroppedFilesScanned() {
    const std::optional<DroppedFonts> dropped =
        fontsAt({fRoot + QStringLiteral("/fonts/a/Garuda.ttf"), fRoot + QStringLiteral("/other/Lohit.ttf")});
    QVERIFY(dropped);
    FolderScanOptions options;
    options.onlyFiles = dropped->files;
    const FolderScan scan = scanFontFolder(dropped->folder, options);
    QStringList names;
    for (const FolderFamily& f : scan.families)
        names += f.family.name;
    QCOMPARE(names, (QStringList{QStringLiteral("Garuda"), QStringLiteral("Lohit Devanagari")}));
    // A file named from outside the folder is refused, as any link out of it is.
    options.onlyFiles = {kArabic};
    const FolderScan outside = scanFontFolder(dropped->folder, options);
    QCOMPARE(outside.families.size(), 0);
    QCOMPARE(outside.skipped.size(), 1);
}

void TestDroppedFonts::folderTextsInBothLanguages_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("install");
    QTest::newRow("German") << "de"
                            << "Schrift installieren";
    QTest::newRow("English") << "en"
                             << "Install font";
}

void TestDroppedFonts::folderTextsInBothLanguages() {
    QFETCH(QString, language);
    QFETCH(QString, install);
    TTranslations fromLines;
    fromLines.LoadFromLines(translationLines());
    QCOMPARE(
        fromLines.Translate(QStringLiteral("mainform"), language, QStringLiteral("Schrift installieren")),
        install);
    // The same texts as the file the collection tool writes.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("setup.lng")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(translationText());
    file.close();
    TTranslations fromFile;
    fromFile.LoadFromFile(file.fileName());
    for (const TranslationEntry& entry : translationInventory())
        QCOMPARE(fromLines.Translate(entry.section, language, entry.de),
                 fromFile.Translate(entry.section, language, entry.de));
}

QTEST_GUILESS_MAIN(TestDroppedFonts)
#include "tst_droppedfonts.moc"
