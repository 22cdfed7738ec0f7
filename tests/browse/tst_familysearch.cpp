// The families both windows find and filter: the folded names and writing systems made in the
// background, the fonts of this computer from elsewhere, and the filtered view of the families
// model, on the fixture collection of the fonts of other writing systems.

#include "browse/FamilyListModel.h"
#include "browse/FamilySearch.h"
#include "browse/FilteredFamilies.h"
#include "browse/NameFind.h"
#include "collection/Catalogue.h"
#include "collection/FontObject.h"
#include "fontfiles/CoverageCache.h"
#include "support/ScriptFontCollection.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using WS = QFontDatabase;

QStringList namesShown(const QAbstractItemModel& model) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names += model.index(row, 0).data(FamilyListModel::NameRole).toString();
    return names;
}

} // namespace

class TestFamilySearch : public QObject {
    Q_OBJECT

private:
    QTemporaryDir fCache;
    ScriptFontCollection fCollection;
    FontObjects fFonts;

private Q_SLOTS:
    void initTestCase() {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(fCache.path()));
        const QStringList missing = ScriptFontCollection::missingFonts();
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing.join(u' ') + QStringLiteral(" missing: run scripts/bootstrap")));
        fFonts = loadCatalogue(fCollection.path());
    }

    void madeInTheBackground() {
        FamilySearch search(fFonts, fCollection.path(), coverageCacheFile(fCollection.path()));
        QSignalSpy systemsReady(&search, &FamilySearch::writingSystemsReady);
        QSignalSpy onThisComputer(&search, &FamilySearch::onThisComputerReady);
        QVERIFY(!search.writingSystemsKnown());
        QVERIFY(search.writingSystems().empty());
        QVERIFY(!search.onThisComputerKnown());
        QVERIFY(search.alsoInstalled(2).isEmpty());
        search.start();
        QVERIFY(systemsReady.wait(30000));
        QVERIFY(search.writingSystemsKnown());
        QCOMPARE(search.writingSystems().size(), fFonts.size());
        QVERIFY(search.writingSystems()[2].contains(WS::Thai));
        const QList<QPair<QFontDatabase::WritingSystem, int>> counts{
            {WS::Latin, 3}, {WS::Arabic, 1}, {WS::Devanagari, 2}, {WS::Thai, 2}, {WS::Symbol, 1}};
        QCOMPARE(search.writingSystemCounts(), counts);
        QCOMPARE(search.foldedNames().size(), fFonts.size());
        QCOMPARE(search.foldedNames()[0], QStringLiteral("lohit devanagari"));

        // Garuda is on this machine from its distribution package (bootstrap installs it), outside
        // Lettrino's folders; no family here is called "Mixed".
        QTRY_VERIFY_WITH_TIMEOUT(search.onThisComputerKnown(), 30000);
        const QList<FontOnThisComputer> garuda = search.alsoInstalled(2);
        QVERIFY(!garuda.isEmpty());
        for (const FontOnThisComputer& font : garuda)
            QVERIFY2(font.file.startsWith(QStringLiteral("/usr/share/fonts/truetype/tlwg/")),
                     qPrintable(font.file));
        QVERIFY(search.alsoInstalled(4).isEmpty());
        QVERIFY(search.alsoInstalled(-1).isEmpty());
    }

    void namesWithoutStart() {
        // Asked for before the background work, the names are made at once.
        FamilySearch search(fFonts, fCollection.path(), QString());
        QCOMPARE(search.foldedNames()[1], QStringLiteral("kacstone"));
    }

    void filteredView() {
        FamilySearch search(fFonts, fCollection.path(), coverageCacheFile(fCollection.path()));
        FamilyListModel families(fFonts);
        FilteredFamilies shown(search);
        shown.setSourceModel(&families);
        QCOMPARE(shown.rowCount(), int(fFonts.size()));

        // A writing system before the index is ready lets every family pass...
        QSignalSpy resets(&shown, &QAbstractItemModel::modelReset);
        shown.setFilter({WS::Thai, QString()});
        QCOMPARE(shown.rowCount(), int(fFonts.size()));
        QCOMPARE(resets.size(), 0);
        // ... and takes effect when it is.
        QSignalSpy ready(&search, &FamilySearch::writingSystemsReady);
        search.start();
        QVERIFY(ready.wait(30000));
        shown.applyFilter();
        QCOMPARE(resets.size(), 1);
        QCOMPARE(namesShown(shown), (QStringList{QStringLiteral("Garuda"), QStringLiteral("Mixed")}));
        QCOMPARE(shown.sourceRow(1), 4);
        QCOMPARE(shown.rowOf(4), 1);
        QCOMPARE(shown.rowOf(0), -1);
        QVERIFY(!shown.mapFromSource(families.index(0)).isValid());

        // A name as well: both hold.
        shown.setFilter({WS::Latin, foldedForFind(QStringLiteral("A"))});
        QCOMPARE(namesShown(shown), (QStringList{QStringLiteral("Lohit Devanagari"), QStringLiteral("Garuda")}));
        shown.setFilter({WS::Any, foldedForFind(QStringLiteral("SYM"))});
        QCOMPARE(namesShown(shown), QStringList{QStringLiteral("OpenSymbol")});
        shown.setFilter({WS::Korean, QString()});
        QCOMPARE(shown.rowCount(), 0);
        const int before = int(resets.size());
        shown.setFilter({});
        QCOMPARE(shown.rowCount(), int(fFonts.size()));
        QCOMPARE(resets.size(), before + 1);
    }

    void marksPassThrough() {
        FamilySearch search(fFonts, fCollection.path(), QString());
        FamilyListModel families(fFonts);
        FilteredFamilies shown(search);
        shown.setSourceModel(&families);
        shown.setFilter({WS::Any, foldedForFind(QStringLiteral("mixed"))});
        QCOMPARE(shown.rowCount(), 1);
        QSignalSpy changed(&shown, &QAbstractItemModel::dataChanged);
        // A family the filter hides changes unseen; the one it shows tells its row.
        families.setInstalled(0, !families.isInstalled(0));
        QCOMPARE(changed.size(), 0);
        families.setInstalled(4, !families.isInstalled(4));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().at(0).value<QModelIndex>().row(), 0);
        QCOMPARE(shown.index(0, 0).data(FamilyListModel::InstalledRole).toBool(), families.isInstalled(4));
    }
};

QTEST_GUILESS_MAIN(TestFamilySearch)
#include "tst_familysearch.moc"
