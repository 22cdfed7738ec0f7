// A folder of font files scanned as the program opens it: the families and samples the collection
// tool writes for the same folder, bad files skipped with the tool's reasons, nothing written into
// the folder, and the scan kept in the user's cache until a file changes.

#include "collection/Catalogue.h"
#include "collection/FontObject.h"
#include "collection/VariantRecord.h"
#include "fontfiles/FontFileBytes.h"
#include "fontfiles/LoadedFont.h"
#include "fontfiles/TextShaper.h"
#include "fontfolder/FolderScan.h"
#include "fontfolder/FolderScanCache.h"
#include "fontfolder/KeptFolderCollection.h"
#include "fontfolder/SampleChoice.h"
#include "fontfolder/SamplePictureSource.h"
#include "support/FifoGuard.h"
#include "support/FolderSnapshot.h"
#include "support/RenamedFont.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
const QString kLiberation = QStringLiteral("/usr/share/fonts/truetype/liberation2/");
// Small fonts of other scripts that scripts/bootstrap installs.
const QString kDevanagari = QStringLiteral("/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf");
const QString kArabic = QStringLiteral("/usr/share/fonts/truetype/kacst-one/KacstOne.ttf");
const QString kArabicBold = QStringLiteral("/usr/share/fonts/truetype/kacst-one/KacstOne-Bold.ttf");
const QString kThai = QStringLiteral("/usr/share/fonts/truetype/tlwg/Garuda.ttf");
const QString kSymbol = QStringLiteral("/usr/share/fonts/truetype/libreoffice/opens___.ttf");

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool copyInto(const QString& source, const QString& dir, const QString& name = {}) {
    QDir().mkpath(dir);
    return QFile::copy(source, dir + u'/' + (name.isEmpty() ? QFileInfo(source).fileName() : name));
}

// What a family's covers say, drawn from its regular style's file as the program draws them.
PreviewText drawnSample(const FolderScan& scan, const FolderFamily& family) {
    TextShaper shaper(std::make_shared<const LoadedFont>(readFontFile(scan.folder, family.regularFile)));
    return firstDrawnSample(family.samples, shaper);
}

// The scan's families as the tool's --verbose lines say them: name, tab, sample.
QStringList familyLines(const FolderScan& scan) {
    QStringList lines;
    for (const FolderFamily& f : scan.families)
        lines += f.family.name + u'\t' + drawnSample(scan, f).shown();
    return lines;
}

// Each family's variants as the catalogue has them: style key; registry name; file name.
QStringList variantLines(const FolderScan& scan) {
    QStringList lines;
    for (const FolderFamily& f : scan.families)
        for (const PlannedVariant& v : f.family.variants)
            lines += QStringList{f.family.name, v.styleKey, v.registryName, v.stem}.join(u'|');
    return lines;
}

QHash<QString, QString> skippedByPath(const FolderScan& scan) {
    QHash<QString, QString> skipped;
    for (const SkippedFile& s : scan.skipped)
        skipped.insert(s.path, s.reason);
    return skipped;
}

// The collection as the window takes it: each family's name, folders, variant records and cover,
// then the files left out with their reasons and the notes.
QStringList collectionLines(const FolderCollectionScan& scan) {
    QStringList lines;
    for (const auto& font : scan.collection.families)
        lines += QStringList{font->fontName(), font->FontPath(), font->FontPathOpenType(),
                             font->Variants().join(u','), font->drawnPreview()}
                     .join(u'|');
    for (const SkippedFile& skipped : scan.skipped)
        lines += QStringLiteral("left out: ") + skipped.path + u' ' + skipped.reason;
    lines += scan.notes + scan.collection.notes;
    lines += QStringLiteral("OpenType: %1").arg(scan.collection.hasOpenType);
    return lines;
}

// Sets the user's cache folder to a temporary one for the test's lifetime.
class CacheHome {
public:
    CacheHome() { qputenv("XDG_CACHE_HOME", QFile::encodeName(fDir.path())); }
    QString path() const { return fDir.path(); }

private:
    QTemporaryDir fDir;
};

} // namespace

class TestFolderScan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void familiesAndSamplesAsTheToolWrites();
    void badFilesSkippedWithReasons_data();
    void badFilesSkippedWithReasons();
    void aFifoNeverWaitedOn();
    void nothingWrittenIntoAReadOnlyFolder();
    void nothingWrittenIntoAReadOnlyMount();
    void cacheKeptUntilAFileChanges();
    void damagedCacheIgnored_data();
    void damagedCacheIgnored();
    void keptFamiliesTakenUntilAFileChanges_data();
    void keptFamiliesTakenUntilAFileChanges();
    void damagedKeptFamiliesIgnored_data();
    void damagedKeptFamiliesIgnored();
    void tooManyFilesNoted();
    void fontFilesBeneathWithinABudget_data();
    void fontFilesBeneathWithinABudget();

private:
    CacheHome fCache;
    QTemporaryDir fWork;
    // The fixture fonts of five writing systems in folders of their own.
    QString fScripts;
    // A good font beside broken and refused files.
    QString fBad;
};

void TestFolderScan::initTestCase() {
    for (const QString& file : {kDevanagari, kArabic, kArabicBold, kThai, kSymbol})
        QVERIFY2(QFileInfo::exists(file),
                 qPrintable(file + QStringLiteral(" is missing: run scripts/bootstrap")));
    QVERIFY(fWork.isValid());
    fScripts = fWork.filePath(QStringLiteral("scripts"));
    QVERIFY(copyInto(kDejaVu + QStringLiteral("DejaVuSans.ttf"), fScripts + QStringLiteral("/latin")));
    QVERIFY(copyInto(kDejaVu + QStringLiteral("DejaVuSans-Bold.ttf"), fScripts + QStringLiteral("/latin")));
    QVERIFY(copyInto(kLiberation + QStringLiteral("LiberationSerif-Regular.ttf"),
                     fScripts + QStringLiteral("/latin/serif")));
    QVERIFY(copyInto(kDevanagari, fScripts + QStringLiteral("/deva")));
    QVERIFY(copyInto(kArabic, fScripts + QStringLiteral("/arab")));
    QVERIFY(copyInto(kArabicBold, fScripts + QStringLiteral("/arab")));
    QVERIFY(copyInto(kThai, fScripts + QStringLiteral("/thai"), QStringLiteral("GARUDA.TTF")));
    QVERIFY(copyInto(kSymbol, fScripts + QStringLiteral("/symbol")));
    // Not font files: left alone without a word, as the tool leaves them.
    QVERIFY(writeFile(fScripts + QStringLiteral("/README.txt"), "fonts of five writing systems\n"));

    // a/ gives DejaVu Sans; b/ holds what must be left out.
    fBad = fWork.filePath(QStringLiteral("bad"));
    const QString sans = kDejaVu + QStringLiteral("DejaVuSans.ttf");
    QVERIFY(copyInto(sans, fBad + QStringLiteral("/a")));
    QVERIFY(copyInto(sans, fBad + QStringLiteral("/b/dup")));
    const QString family = QStringLiteral("DejaVu Sans");
    const QString b = fBad + QStringLiteral("/b/");
    QVERIFY(
        writeFile(b + QStringLiteral("case.ttf"), renamedFont(sans, family, QStringLiteral("DEJAVU SANS"))));
    QVERIFY(
        writeFile(b + QStringLiteral("slash.ttf"), renamedFont(sans, family, QStringLiteral("DejaVu/Sans"))));
    QVERIFY(writeFile(b + QStringLiteral("broken.ttf"), QByteArrayLiteral("\0\1\0\0 not a font at all")));
    QVERIFY(writeFile(b + QStringLiteral("text.otf"), "this is not a font at all"));
    QVERIFY(writeFile(b + QStringLiteral("empty.ttf"), {}));
    QByteArray cut = readAll(kThai);
    cut.truncate(3000);
    QVERIFY(writeFile(b + QStringLiteral("truncated.ttf"), cut));
    QVERIFY(QFile::link(kSymbol, b + QStringLiteral("outside.ttf")));
    QVERIFY(QFile::link(QStringLiteral("gone.ttf"), b + QStringLiteral("dangling.ttf")));
    // A huge file that takes no room on the disk.
    QFile huge(b + QStringLiteral("huge.ttf"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.write(QByteArray("\0\1\0\0", 4)) == 4);
    QVERIFY(huge.resize(qint64(65) * 1024 * 1024));
    huge.close();
}

void TestFolderScan::familiesAndSamplesAsTheToolWrites() {
    const FolderScan scan = scanFontFolder(fScripts);
    QCOMPARE(scan.skipped.size(), 0);
    QVERIFY(!scan.hasOpenType());

    const QString out = fWork.filePath(QStringLiteral("tool-out"));
    QProcess tool;
    tool.start(QStringLiteral(MKCOLLECTION_PATH), {QStringLiteral("--verbose"), out, fScripts});
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitCode(), 0);
    QStringList toolLines = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(familyLines(scan), toolLines);

    QStringList catalogue;
    for (const auto& family : loadCatalogue(out + u'/'))
        for (const QString& line : family->Variants()) {
            const VariantRecord v = parseVariantRecord(line);
            catalogue += QStringList{family->fontName(), v.styleKey, v.registryName, v.fileName}.join(u'|');
        }
    QCOMPARE(variantLines(scan), catalogue);

    // Each family's covers are drawn from its regular style's file, in its own script.
    QHash<QString, QString> regular;
    for (const FolderFamily& f : scan.families)
        regular.insert(f.family.name, QFileInfo(f.regularFile).fileName());
    QCOMPARE(regular.value(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVuSans.ttf"));
    QCOMPARE(regular.value(QStringLiteral("KacstOne")), QStringLiteral("KacstOne.ttf"));
    QCOMPARE(regular.value(QStringLiteral("Garuda")), QStringLiteral("GARUDA.TTF"));
    QCOMPARE(scan.families.size(), 6);
    for (const FolderFamily& f : scan.families) {
        const QRawFont font(f.regularFile, 20);
        const PreviewText sample = drawnSample(scan, f);
        for (const char32_t c : sample.lines.join(QString()).toUcs4())
            QVERIFY2(c == U' ' || font.supportsCharacter(c),
                     qPrintable(f.family.name + u' ' + sample.shown()));
    }
}

void TestFolderScan::badFilesSkippedWithReasons_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason"); // part of it; "-": not even looked at

    QTest::newRow("no font inside a font's signature") << "b/broken.ttf"
                                                       << "not a font file that fontconfig can read";
    QTest::newRow("text named .otf") << "b/text.otf"
                                     << "not a font file that fontconfig can read";
    QTest::newRow("empty file") << "b/empty.ttf"
                                << "not a font file that fontconfig can read";
    QTest::newRow("truncated font") << "b/truncated.ttf"
                                    << "";
    QTest::newRow("the same style twice") << "b/dup/DejaVuSans.ttf"
                                          << "DejaVu Sans Book as TrueType already comes from";
    QTest::newRow("a name that differs only in letter case") << "b/case.ttf"
                                                             << "differs from \"DejaVu Sans\"";
    QTest::newRow("a path separator in the name") << "b/slash.ttf"
                                                  << "path separator";
    QTest::newRow("a link out of the folder") << "b/outside.ttf"
                                              << "leads out of the collection";
    QTest::newRow("a link to nothing") << "b/dangling.ttf"
                                       << "-";
    QTest::newRow("larger than a font file is read") << "b/huge.ttf"
                                                     << "more than";
}

void TestFolderScan::badFilesSkippedWithReasons() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    const FolderScan scan = scanFontFolder(fBad);
    // The one good family, from the first file in path order.
    QCOMPARE(familyLines(scan),
             QStringList{QStringLiteral("DejaVu Sans\tAaBbCc Ää Öö Üü ß / 0123456789 !?&")});
    QCOMPARE(scan.families.front().regularFile, fBad + QStringLiteral("/a/DejaVuSans.ttf"));
    const QHash<QString, QString> skipped = skippedByPath(scan);
    const QString path = fBad + u'/' + file;
    if (reason == QLatin1String("-")) {
        QVERIFY(!skipped.contains(path));
        return;
    }
    QVERIFY2(skipped.contains(path), qPrintable(QStringList(skipped.keys()).join(u'\n')));
    QVERIFY2(skipped.value(path).contains(reason), qPrintable(skipped.value(path)));
}

void TestFolderScan::aFifoNeverWaitedOn() {
    QTemporaryDir dir;
    QVERIFY(copyInto(kThai, dir.path()));
    const QString fifo = dir.filePath(QStringLiteral("waits.ttf"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    FolderScan scan;
    QVERIFY(returnsWithoutWaiting(fifo, [&] { scan = scanFontFolder(dir.path()); }));
    QCOMPARE(scan.families.size(), 1);
    QCOMPARE(scan.families.front().family.name, QStringLiteral("Garuda"));
}

void TestFolderScan::nothingWrittenIntoAReadOnlyFolder() {
    QTemporaryDir dir;
    QVERIFY(copyInto(kDevanagari, dir.filePath(QStringLiteral("fonts"))));
    QVERIFY(copyInto(kArabic, dir.filePath(QStringLiteral("fonts/arab"))));
    const QString folder = dir.filePath(QStringLiteral("fonts"));
    QVERIFY(QProcess::execute(QStringLiteral("chmod"),
                              {QStringLiteral("-R"), QStringLiteral("a-w"), folder}) == 0);
    const QStringList before = folderSnapshot(folder);
    const FolderScanOptions options{folderScanCacheFile(folder)};
    const FolderScan cold = scanFontFolder(folder, options);
    const FolderScan warm = scanFontFolder(folder, options);
    QCOMPARE(folderSnapshot(folder), before);
    QCOMPARE(cold.families.size(), 2);
    QCOMPARE(familyLines(warm), familyLines(cold));
    QCOMPARE(warm.filesFromCache, 2);
    // The cache went where the user's cache folder is.
    QVERIFY(options.cacheFile.startsWith(fCache.path() + u'/'));
    QVERIFY(QFileInfo(options.cacheFile).isFile());
    QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), folder});
}

void TestFolderScan::nothingWrittenIntoAReadOnlyMount() {
    if (::geteuid() != 0)
        QSKIP("a read-only bind mount needs root");
    // The scan runs in a child in a mount namespace of its own, so that the mount goes with it
    // whatever happens to the test.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("fonts"));
    QVERIFY(copyInto(kThai, folder));
    QVERIFY(copyInto(kSymbol, folder + QStringLiteral("/symbol")));
    const QStringList before = folderSnapshot(folder);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LETTRINO_SCAN_FOLDER"), folder);
    child.setProcessEnvironment(env);
    const QString script = QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && "
                                          "touch \"$1/probe\" 2>/dev/null && exit 3; exec \"$2\"");
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                 QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), folder,
                 QCoreApplication::applicationFilePath()});
    QVERIFY(child.waitForFinished(60000));
    if (child.exitCode() != 0 && child.readAllStandardOutput().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no read-only bind mount here: ") +
                         QString::fromLocal8Bit(child.readAllStandardError())));
    QCOMPARE(child.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("Garuda\t")), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("OpenSymbol\t")), qPrintable(lines[1]));
    QCOMPARE(folderSnapshot(folder), before);
}

void TestFolderScan::cacheKeptUntilAFileChanges() {
    QTemporaryDir dir;
    QVERIFY(copyInto(kDevanagari, dir.path()));
    QVERIFY(copyInto(kThai, dir.filePath(QStringLiteral("thai"))));
    QVERIFY(copyInto(kSymbol, dir.path()));
    const FolderScanOptions options{folderScanCacheFile(dir.path())};

    const FolderScan cold = scanFontFolder(dir.path(), options);
    QCOMPARE(cold.filesRead, 3);
    QCOMPARE(cold.filesFromCache, 0);
    const FolderScan warm = scanFontFolder(dir.path(), options);
    QCOMPARE(warm.filesRead, 0);
    QCOMPARE(warm.filesFromCache, 3);
    QCOMPARE(familyLines(warm), familyLines(cold));
    QCOMPARE(variantLines(warm), variantLines(cold));
    QCOMPARE(warm.families.front().regularFile, cold.families.front().regularFile);

    // The Thai file replaced by an Arabic font under the same name: only it is read again, and its
    // family is the new one.
    const QString thai = dir.filePath(QStringLiteral("thai/Garuda.ttf"));
    QVERIFY(QFile::remove(thai));
    QVERIFY(QFile::copy(kArabic, thai));
    const FolderScan changed = scanFontFolder(dir.path(), options);
    QCOMPARE(changed.filesRead, 1);
    QCOMPARE(changed.filesFromCache, 2);
    QStringList names;
    for (const FolderFamily& f : changed.families)
        names += f.family.name;
    QCOMPARE(names, (QStringList{QStringLiteral("KacstOne"), QStringLiteral("Lohit Devanagari"),
                                 QStringLiteral("OpenSymbol")}));

    // A file gone is gone from the families; a new one is read.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("opens___.ttf"))));
    QVERIFY(copyInto(kArabicBold, dir.path()));
    const FolderScan again = scanFontFolder(dir.path(), options);
    QCOMPARE(again.filesRead, 1);
    QCOMPARE(again.filesFromCache, 2);
    QCOMPARE(again.families.size(), 2);
    QCOMPARE(again.families.front().family.variants.size(), 2);
}

void TestFolderScan::damagedCacheIgnored_data() {
    QTest::addColumn<int>("damage"); // 0: a byte changed, 1: cut short, 2: another file, 3: a folder
    QTest::newRow("a byte changed") << 0;
    QTest::newRow("cut short") << 1;
    QTest::newRow("not a cache") << 2;
    QTest::newRow("a folder in its place") << 3;
}

void TestFolderScan::damagedCacheIgnored() {
    QFETCH(int, damage);
    QTemporaryDir dir;
    QVERIFY(copyInto(kThai, dir.path()));
    QVERIFY(copyInto(kArabic, dir.path()));
    const FolderScanOptions options{folderScanCacheFile(dir.path())};
    const FolderScan cold = scanFontFolder(dir.path(), options);
    QByteArray bytes = readAll(options.cacheFile);
    QVERIFY(bytes.size() > 100);
    switch (damage) {
    case 0:
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
        break;
    case 1:
        bytes.truncate(bytes.size() - 7);
        break;
    case 2:
        bytes = "GIF89a";
        break;
    }
    QVERIFY(QFile::remove(options.cacheFile));
    if (damage == 3)
        QVERIFY(QDir().mkpath(options.cacheFile));
    else
        QVERIFY(writeFile(options.cacheFile, bytes));

    const FolderScan scan = scanFontFolder(dir.path(), options);
    QCOMPARE(scan.filesFromCache, 0);
    QCOMPARE(scan.filesRead, 2);
    QCOMPARE(familyLines(scan), familyLines(cold));
    if (damage != 3) // written anew, and taken next time
        QCOMPARE(scanFontFolder(dir.path(), options).filesFromCache, 2);
}

void TestFolderScan::keptFamiliesTakenUntilAFileChanges_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("familiesChange");
    QTest::newRow("nothing changed") << QString() << true << false;
    QTest::newRow("a file replaced under its name") << QStringLiteral("replace") << false << true;
    QTest::newRow("a file's time moved") << QStringLiteral("touch") << false << false;
    QTest::newRow("a file added") << QStringLiteral("add") << false << true;
    QTest::newRow("a file removed") << QStringLiteral("remove") << false << true;
    QTest::newRow("a broken file mended") << QStringLiteral("mend") << false << true;
}

void TestFolderScan::keptFamiliesTakenUntilAFileChanges() {
    QFETCH(QString, change);
    QFETCH(bool, kept);
    QFETCH(bool, familiesChange);
    QTemporaryDir dir;
    QVERIFY(copyInto(kDevanagari, dir.path()));
    QVERIFY(copyInto(kThai, dir.filePath(QStringLiteral("thai"))));
    QVERIFY(copyInto(kSymbol, dir.path()));
    const QString broken = dir.filePath(QStringLiteral("broken.ttf"));
    QVERIFY(writeFile(broken, QByteArrayLiteral("\0\1\0\0 not a font at all")));
    const FolderScanOptions options{folderScanCacheFile(dir.path())};

    const FolderCollectionScan first = scanFolderCollection(dir.path(), options);
    QVERIFY(!first.familiesKept);
    QCOMPARE(first.filesRead, 4);
    QCOMPARE(first.collection.families.size(), size_t(3));
    QCOMPARE(first.skipped.size(), 1);

    const QString thai = dir.filePath(QStringLiteral("thai/Garuda.ttf"));
    if (change == QStringLiteral("replace")) {
        QVERIFY(QFile::remove(thai));
        QVERIFY(QFile::copy(kArabic, thai));
    } else if (change == QStringLiteral("touch")) {
        QFile file(thai);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    } else if (change == QStringLiteral("add")) {
        QVERIFY(copyInto(kArabicBold, dir.filePath(QStringLiteral("thai"))));
    } else if (change == QStringLiteral("remove")) {
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("opens___.ttf"))));
    } else if (change == QStringLiteral("mend")) {
        QVERIFY(QFile::remove(broken));
        QVERIFY(QFile::copy(kArabic, broken));
    }

    const FolderCollectionScan again = scanFolderCollection(dir.path(), options);
    QCOMPARE(again.familiesKept, kept);
    QCOMPARE(again.filesRead, kept || change == QStringLiteral("remove") ? 0 : 1);
    // Whether kept or made anew, the families are those of the folder as it is now.
    const FolderCollectionScan fresh = scanFolderCollection(dir.path(), {});
    QVERIFY(!fresh.familiesKept);
    QCOMPARE(collectionLines(again), collectionLines(fresh));
    QCOMPARE(collectionLines(again) != collectionLines(first), familiesChange);
    if (!kept) {
        // Kept anew for the next open.
        const FolderCollectionScan third = scanFolderCollection(dir.path(), options);
        QVERIFY(third.familiesKept);
        QCOMPARE(collectionLines(third), collectionLines(fresh));
    }
}

void TestFolderScan::damagedKeptFamiliesIgnored_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("a byte changed") << QStringLiteral("byte");
    QTest::newRow("cut short") << QStringLiteral("cut");
    QTest::newRow("a folder in its place") << QStringLiteral("folder");
    QTest::newRow("another folder's") << QStringLiteral("other");
    QTest::newRow("a family's folder outside the folder") << QStringLiteral("outside");
    QTest::newRow("a cover drawn from a file outside the folder") << QStringLiteral("cover");
}

void TestFolderScan::damagedKeptFamiliesIgnored() {
    QFETCH(QString, damage);
    QTemporaryDir dir;
    QVERIFY(copyInto(kThai, dir.path()));
    QVERIFY(copyInto(kArabic, dir.path()));
    const FolderScanOptions options{folderScanCacheFile(dir.path())};
    const QString keptFile = keptFamiliesFile(options.cacheFile);
    FolderCollectionScan cold = scanFolderCollection(dir.path(), options);
    QVERIFY(QFileInfo(keptFile).isFile());
    QVERIFY(scanFolderCollection(dir.path(), options).familiesKept);
    const QByteArray key = folderListingKey(listFontFolder(dir.path(), options), kFolderPreviewSize);
    QVERIFY(!key.isEmpty());

    QByteArray bytes = readAll(keptFile);
    QVERIFY(bytes.size() > 100);
    if (damage == QStringLiteral("byte")) {
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
    } else if (damage == QStringLiteral("cut")) {
        bytes.truncate(bytes.size() - 7);
    } else if (damage == QStringLiteral("other")) {
        // What was kept of a folder of the same fonts in another place.
        QTemporaryDir other;
        QVERIFY(copyInto(kThai, other.path()));
        QVERIFY(copyInto(kArabic, other.path()));
        const FolderScanOptions otherOptions{folderScanCacheFile(other.path())};
        scanFolderCollection(other.path(), otherOptions);
        bytes = readAll(keptFamiliesFile(otherOptions.cacheFile));
        QVERIFY(!bytes.isEmpty());
    } else if (damage == QStringLiteral("outside") || damage == QStringLiteral("cover")) {
        // Written whole and with its checksum, under the right key, but naming a file elsewhere.
        TFontObject& font = *cold.collection.families.front();
        if (damage == QStringLiteral("outside")) {
            font.setFontPath(QStringLiteral("/usr/share/fonts/truetype/"));
        } else {
            std::optional<SamplePictureRequest> request = samplePictureRequest(font.drawnPreview());
            QVERIFY(request);
            request->fontFile = kSymbol;
            font.setDrawnPreview(samplePictureKey(*request), font.drawnPreviewSize());
        }
        QVERIFY(writeKeptFamilies(keptFile, cold, key));
        bytes = readAll(keptFile);
    }
    QVERIFY(QFile::remove(keptFile));
    if (damage == QStringLiteral("folder"))
        QVERIFY(QDir().mkpath(keptFile));
    else
        QVERIFY(writeFile(keptFile, bytes));
    QVERIFY(!readKeptFamilies(keptFile, QDir::cleanPath(dir.path()), key));

    const FolderCollectionScan scan = scanFolderCollection(dir.path(), options);
    QVERIFY(!scan.familiesKept);
    QCOMPARE(collectionLines(scan), collectionLines(scanFolderCollection(dir.path(), {})));
    for (const auto& font : scan.collection.families)
        QVERIFY2(font->FontPath().startsWith(QDir::cleanPath(dir.path()) + u'/'),
                 qPrintable(font->FontPath()));
    if (damage != QStringLiteral("folder")) // written anew, and taken next time
        QVERIFY(scanFolderCollection(dir.path(), options).familiesKept);
}

void TestFolderScan::tooManyFilesNoted() {
    FolderScanOptions options;
    options.maxFiles = 2;
    const FolderScan scan = scanFontFolder(fScripts, options);
    QCOMPARE(scan.filesRead, 2);
    QVERIFY(!scan.notes.filter(QStringLiteral("more than 2 font files")).isEmpty());
}

void TestFolderScan::fontFilesBeneathWithinABudget_data() {
    QTest::addColumn<int>("textFiles"); // beside a font file two folders down, when there is one
    QTest::addColumn<bool>("withFont");
    QTest::addColumn<int>("budget");
    QTest::addColumn<int>("expected"); // FontFilesBeneath
    QTest::newRow("a font file deep down") << 3 << true << 100 << int(FontFilesBeneath::Found);
    QTest::newRow("none among a few files") << 3 << false << 100 << int(FontFilesBeneath::None);
    QTest::newRow("none, but more entries than looked at")
        << 30 << false << 10 << int(FontFilesBeneath::NotLookedThrough);
    QTest::newRow("an empty folder") << 0 << false << 10 << int(FontFilesBeneath::None);
}

void TestFolderScan::fontFilesBeneathWithinABudget() {
    QFETCH(int, textFiles);
    QFETCH(bool, withFont);
    QFETCH(int, budget);
    QFETCH(int, expected);
    QTemporaryDir dir;
    for (int i = 0; i < textFiles; ++i)
        QVERIFY(writeFile(dir.filePath(QStringLiteral("notes/%1.txt").arg(i)), "text"));
    if (withFont)
        QVERIFY(copyInto(kDevanagari, dir.filePath(QStringLiteral("a/b"))));
    QCOMPARE(int(fontFilesBeneath(dir.path(), budget)), expected);
}

int main(int argc, char* argv[]) {
    // The read-only mount test's child: scans the folder and prints its families.
    if (const QByteArray folder = qgetenv("LETTRINO_SCAN_FOLDER"); !folder.isEmpty()) {
        QGuiApplication app(argc, argv);
        const FolderScan scan =
            scanFontFolder(QFile::decodeName(folder), {folderScanCacheFile(QFile::decodeName(folder))});
        for (const QString& line : familyLines(scan))
            std::printf("%s\n", qPrintable(line));
        return scan.families.isEmpty() ? 1 : 0;
    }
    QGuiApplication app(argc, argv);
    TestFolderScan test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_folderscan.moc"
