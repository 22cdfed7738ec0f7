// What font files cover, read from the files themselves, and the collection's writing-system index
// with its cache, on the fonts of other writing systems that bootstrap installs.

#include "collection/Catalogue.h"
#include "fontfiles/CoverageCache.h"
#include "fontfiles/FamilyFontFiles.h"
#include "fontfiles/FontCoverage.h"
#include "fontfiles/FontFileBytes.h"
#include "fontfiles/WritingSystemIndex.h"
#include "fontfiles/WritingSystemIndexer.h"
#include "support/FifoGuard.h"
#include "support/ScriptFontCollection.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

using WS = QFontDatabase;

const QString& kDevanagari = ScriptFontCollection::kDevanagari;
const QString& kArabic = ScriptFontCollection::kArabic;
const QString& kThai = ScriptFontCollection::kThai;
const QString& kSymbol = ScriptFontCollection::kSymbol;
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

WritingSystems systems(const QList<QFontDatabase::WritingSystem>& list) {
    WritingSystems set;
    for (auto system : list)
        set.add(system);
    return set;
}

QByteArray bytesOf(const QString& path) {
    return ScriptFontCollection::bytesOf(path);
}

// The fixture collection with the families' file names as the index takes them.
struct FixtureCollection {
    ScriptFontCollection dir;
    std::vector<FamilyFileNames> families() const {
        std::vector<FamilyFileNames> names;
        for (const auto& family : loadCatalogue(dir.path()))
            names.push_back(familyFileNames(*family));
        return names;
    }
    static std::vector<WritingSystems> expected() {
        std::vector<WritingSystems> expected;
        for (const auto& list : ScriptFontCollection::expectedSystems())
            expected.push_back(systems(list));
        return expected;
    }
    static constexpr int kUsableFiles = ScriptFontCollection::kUsableFiles;
};

} // namespace

// What QCOMPARE prints of a set that differs.
char* toString(const WritingSystems& systems) {
    QString text;
    QDebug(&text) << systems;
    return qstrdup(text.toUtf8().constData());
}

class TestWritingSystems : public QObject {
    Q_OBJECT

private:
    QTemporaryDir fCache;

private Q_SLOTS:
    void initTestCase() {
        // The cache goes to the user's cache folder: here, a folder of the test's own.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(fCache.path()));
        const QStringList missing = ScriptFontCollection::missingFonts();
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing.join(u' ') + QStringLiteral(" missing: run scripts/bootstrap")));
    }

    void fontCoverage_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<WritingSystems>("expected");
        QTest::newRow("Lohit Devanagari") << kDevanagari << systems({WS::Latin, WS::Devanagari});
        QTest::newRow("KacstOne") << kArabic << systems({WS::Arabic});
        QTest::newRow("Garuda") << kThai << systems({WS::Latin, WS::Thai});
        QTest::newRow("OpenSymbol") << kSymbol << systems({WS::Symbol});
    }
    void fontCoverage() {
        QFETCH(QString, file);
        QFETCH(WritingSystems, expected);
        const FontFileCoverage coverage = readFontCoverage(QFileInfo(file).absolutePath(), file);
        QCOMPARE(coverage.outcome, FontFileCoverage::Outcome::Read);
        QCOMPARE(coverage.systems, expected);
        QCOMPARE(coverage.size, QFileInfo(file).size());

        // Qt's own judgement of the same file, loaded into this process alone, is the same.
        const int id = QFontDatabase::addApplicationFontFromData(bytesOf(file));
        QVERIFY(id >= 0);
        const auto unload = qScopeGuard([id] { QFontDatabase::removeApplicationFont(id); });
        WritingSystems byQt;
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            for (auto system : QFontDatabase::writingSystems(family))
                byQt.add(system);
        }
        QCOMPARE(coverage.systems, byQt);
    }

    void coverageOfAWideFont() {
        // DejaVu Sans writes many systems; a few it has and a few it has not.
        const WritingSystems dejaVu = readFontCoverage(QFileInfo(kDejaVu).absolutePath(), kDejaVu).systems;
        for (auto system : {WS::Latin, WS::Greek, WS::Cyrillic, WS::Armenian, WS::Georgian})
            QVERIFY2(dejaVu.contains(system), qPrintable(QString::number(system)));
        for (auto system : {WS::Devanagari, WS::Thai, WS::Japanese, WS::Symbol})
            QVERIFY2(!dejaVu.contains(system), qPrintable(QString::number(system)));
    }

    void filesThatAreNoFonts() {
        TestCollection dir;
        // A font's signature, then nothing a font is made of.
        dir.writeFile(QStringLiteral("garbage.ttf"), QByteArray("\0\1\0\0", 4) + QByteArray(4096, 'x'));
        dir.writeFile(QStringLiteral("cut.ttf"), bytesOf(kThai).first(2000));
        dir.writeFile(QStringLiteral("text.ttf"), QByteArray("just some text"));
        dir.makeDir(QStringLiteral("folder.ttf"));
        dir.writeFile(QStringLiteral("huge.ttf"), QByteArray("\0\1\0\0", 4));
        QVERIFY(::truncate(QFile::encodeName(dir.filePath(QStringLiteral("huge.ttf"))).constData(),
                           kMaxFontFileBytes + 1) == 0);
        // A link that leads out of the collection, to a real font.
        QVERIFY(QFile::link(kThai, dir.filePath(QStringLiteral("outside.ttf"))));
        const auto coverageOf = [&dir](const char* name) {
            return readFontCoverage(dir.path(), dir.filePath(QString::fromLatin1(name)));
        };

        QCOMPARE(coverageOf("garbage.ttf").outcome, FontFileCoverage::Outcome::NotAFont);
        QVERIFY(coverageOf("cut.ttf").systems.isEmpty());
        for (const char* name : {"text.ttf", "folder.ttf", "huge.ttf", "absent.ttf", "outside.ttf"}) {
            const FontFileCoverage none = coverageOf(name);
            QVERIFY2(none.outcome == FontFileCoverage::Outcome::Unreadable, name);
            QVERIFY(!none.problem.isEmpty());
        }

        dir.makeFifo(QStringLiteral("fifo.ttf"));
        FontFileCoverage fifo;
        QVERIFY(returnsWithoutWaiting(dir.filePath(QStringLiteral("fifo.ttf")),
                                      [&] { fifo = coverageOf("fifo.ttf"); }));
        QCOMPARE(fifo.outcome, FontFileCoverage::Outcome::Unreadable);
    }

    void indexOfACollection() {
        const FixtureCollection collection;
        const auto index = buildWritingSystemIndex(collection.dir.path(), collection.families(), QString());
        QVERIFY(index);
        QCOMPARE(index->families, FixtureCollection::expected());
        QCOMPARE(index->filesRead, FixtureCollection::kUsableFiles);
        QCOMPARE(index->filesUnusable, 1);
        QCOMPARE(index->filesFromCache, 0);

        const auto counts = writingSystemCounts(index->families);
        const QList<QPair<QFontDatabase::WritingSystem, int>> expectedCounts{
            {WS::Latin, 3}, {WS::Arabic, 1}, {WS::Devanagari, 2}, {WS::Thai, 2}, {WS::Symbol, 1}};
        QCOMPARE(counts, expectedCounts);
    }

    void cacheKeepsWhatWasRead() {
        const FixtureCollection collection;
        const QString cache = coverageCacheFile(collection.dir.path());
        QVERIFY2(cache.startsWith(fCache.path() + u'/'), qPrintable(cache));
        QFile::remove(cache);

        const auto cold = buildWritingSystemIndex(collection.dir.path(), collection.families(), cache);
        QVERIFY(cold && QFileInfo::exists(cache));
        const auto warm = buildWritingSystemIndex(collection.dir.path(), collection.families(), cache);
        QVERIFY(warm);
        QCOMPARE(warm->families, FixtureCollection::expected());
        QCOMPARE(warm->filesRead, 0);
        // The file that is no font is kept too, so that it is not read at every start.
        QCOMPARE(warm->filesFromCache, FixtureCollection::kUsableFiles + 1);
        // Written whole under another name and renamed: nothing else is left in the folder.
        QCOMPARE(QDir(QFileInfo(cache).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(cache).fileName()});

        // Another collection has a cache of its own.
        QVERIFY(coverageCacheFile(collection.dir.path() + QStringLiteral("other/")) != cache);
    }

    void changedFileIsReadAgain() {
        FixtureCollection collection;
        const QString cache = coverageCacheFile(collection.dir.path());
        QVERIFY(buildWritingSystemIndex(collection.dir.path(), collection.families(), cache));

        // The Thai half of "Mixed" becomes an Arabic font, as a new edition of the medium would
        // have it.
        const QString changed = collection.dir.filePath(QStringLiteral("truetype/mixed-b.ttf"));
        collection.dir.writeFile(QStringLiteral("truetype/mixed-b.ttf"), bytesOf(kArabic));
        QFile file(changed);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(
            file.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
        file.close();

        const auto again = buildWritingSystemIndex(collection.dir.path(), collection.families(), cache);
        QVERIFY(again);
        QCOMPARE(again->filesRead, 1);
        QCOMPARE(again->families[4], systems({WS::Latin, WS::Devanagari, WS::Arabic}));
        QCOMPARE(again->families[2], systems({WS::Latin, WS::Thai}));
    }

    void damagedCacheIsIgnored_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("a byte changed") << QStringLiteral("flip");
        QTest::newRow("cut short") << QStringLiteral("cut");
        QTest::newRow("someone else's file") << QStringLiteral("foreign");
        QTest::newRow("empty") << QStringLiteral("empty");
    }
    void damagedCacheIsIgnored() {
        QFETCH(QString, damage);
        const FixtureCollection collection;
        const QString cache = coverageCacheFile(collection.dir.path());
        QVERIFY(buildWritingSystemIndex(collection.dir.path(), collection.families(), cache));
        QByteArray bytes = bytesOf(cache);
        if (damage == QLatin1String("flip"))
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x40);
        else if (damage == QLatin1String("cut"))
            bytes.chop(40);
        else if (damage == QLatin1String("foreign"))
            bytes = QByteArray("[Desktop Entry]\nName=cache\n");
        else
            bytes.clear();
        QFile out(cache);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();

        QVERIFY(readCoverageCache(cache).isEmpty());
        const auto rebuilt = buildWritingSystemIndex(collection.dir.path(), collection.families(), cache);
        QVERIFY(rebuilt);
        QCOMPARE(rebuilt->filesFromCache, 0);
        QCOMPARE(rebuilt->families, FixtureCollection::expected());
        // ... and written anew, whole.
        QCOMPARE(readCoverageCache(cache).size(), FixtureCollection::kUsableFiles + 1);
    }

    void cacheThatIsAFifo() {
        const FixtureCollection collection;
        TestCollection place;
        place.makeFifo(QStringLiteral("cache"));
        const QString fifo = place.filePath(QStringLiteral("cache"));
        CoverageCache read;
        QVERIFY(returnsWithoutWaiting(fifo, [&] { read = readCoverageCache(fifo); }));
        QVERIFY(read.isEmpty());
    }

    void indexerInTheBackground() {
        const FixtureCollection collection;
        const QString cache = coverageCacheFile(collection.dir.path());
        QFile::remove(cache);
        WritingSystemIndexer indexer(collection.dir.path(), collection.families(), cache);
        QSignalSpy ready(&indexer, &WritingSystemIndexer::ready);
        QSignalSpy progressed(&indexer, &WritingSystemIndexer::progressed);
        QVERIFY(!indexer.isReady());
        QVERIFY(!indexer.index());
        indexer.start();
        QVERIFY(ready.wait(30000));
        QVERIFY(indexer.isReady());
        QCOMPARE(indexer.index()->families, FixtureCollection::expected());
        QTRY_VERIFY(!progressed.isEmpty());
        QCOMPARE(progressed.last().at(0).toInt(), progressed.last().at(1).toInt());
        QCOMPARE(progressed.last().at(1).toInt(), FixtureCollection::kUsableFiles + 1);
    }

    void indexerGoneBeforeItsEnd() {
        // Many families of one font, so that the build is far from done when the indexer goes.
        TestCollection dir;
        dir.writeFile(QStringLiteral("truetype/f0.ttf"), bytesOf(kThai));
        QString catalogue;
        for (int i = 0; i < 5000; ++i) {
            if (i > 0)
                QVERIFY(::link(QFile::encodeName(dir.filePath(QStringLiteral("truetype/f0.ttf"))).constData(),
                               QFile::encodeName(dir.filePath(QStringLiteral("truetype/f%1.ttf").arg(i)))
                                   .constData()) == 0);
            catalogue += QStringLiteral("Family %1\n\tRegular;Family %1;f%1\n\n").arg(i);
        }
        dir.writeUtf8(QStringLiteral("sys/fonts.txt"), catalogue);
        std::vector<FamilyFileNames> families;
        for (const auto& family : loadCatalogue(dir.path()))
            families.push_back(familyFileNames(*family));
        const QString cache = coverageCacheFile(dir.path());
        {
            WritingSystemIndexer indexer(dir.path(), families, cache);
            indexer.start();
        }
        // Stopped, not finished: nothing half-built was kept.
        QVERIFY(!QFileInfo::exists(cache));

        // Left to finish, the same build keeps what it read.
        WritingSystemIndexer finishing(dir.path(), families, cache);
        QSignalSpy ready(&finishing, &WritingSystemIndexer::ready);
        finishing.start();
        QVERIFY(ready.wait(60000));
        QCOMPARE(finishing.index()->families.size(), std::size_t(5000));
        QCOMPARE(finishing.index()->families.back(), systems({WS::Latin, WS::Thai}));
        QVERIFY(QFileInfo::exists(cache));
    }
};

// Qt's font database, which one test compares with, needs the GUI application.
QTEST_MAIN(TestWritingSystems)
#include "tst_writingsystems.moc"
