// The one model of the families that both browsing windows observe: which formats a family's files
// are present in, and its installed state, read from the system once and then changed only by the
// program, each change reported once.

#include "browse/FamilyListModel.h"
#include "collection/Catalogue.h"
#include "collection/FontObject.h"
#include "support/FontSandbox.h"
#include "support/TestCollection.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A catalogue of one family per entry: its name, then its variants' file names.
void writeCatalogue(TestCollection& collection, const QList<QStringList>& families) {
    QString text;
    for (const QStringList& family : families) {
        text += family.front() + QStringLiteral("\r\n");
        for (qsizetype i = 1; i < family.size(); ++i)
            text += QStringLiteral("\tRegular;%1 %2;%3\r\n").arg(family.front()).arg(i).arg(family.at(i));
        text += QStringLiteral("\r\n");
    }
    collection.writeUtf8(QStringLiteral("sys/fonts.txt"), text);
}

using Formats = FamilyListModel::Formats;

} // namespace

class TestFamilies : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatsPresent_data();
    void formatsPresent();
    void installedStateReadOnceThenFollowed();
    void rowsAndFamilies();
};

void TestFamilies::formatsPresent_data() {
    QTest::addColumn<QStringList>("files");   // the variants' file names
    QTest::addColumn<QStringList>("present"); // files in the collection
    QTest::addColumn<int>("formats");

    const int tt = FamilyListModel::TrueTypeFiles;
    const int ot = FamilyListModel::OpenTypeFiles;
    QTest::newRow("TrueType only") << QStringList{"a"} << QStringList{"truetype/a.ttf"} << tt;
    QTest::newRow("OpenType only") << QStringList{"a"} << QStringList{"opentype/a.otf"} << ot;
    QTest::newRow("both") << QStringList{"a"} << QStringList{"truetype/a.ttf", "opentype/a.otf"} << (tt | ot);
    QTest::newRow("neither") << QStringList{"a"} << QStringList{} << 0;
    QTest::newRow("the second variant's file")
        << QStringList{"a", "b"} << QStringList{"opentype/b.otf"} << ot;
    QTest::newRow("the other extension counts not")
        << QStringList{"a"} << QStringList{"truetype/a.otf", "opentype/a.ttf"} << 0;
    QTest::newRow("another letter case") << QStringList{"a"} << QStringList{"TrueType/A.TTF"} << tt;
    QTest::newRow("a folder by the name") << QStringList{"a"} << QStringList{"truetype/a.ttf/"} << 0;
    QTest::newRow("a variant without a file name") << QStringList{""} << QStringList{"truetype/.ttf"} << 0;
}

void TestFamilies::formatsPresent() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, present);
    QFETCH(int, formats);
    TestCollection collection;
    writeCatalogue(collection, {QStringList{QStringLiteral("Alpha")} + files});
    for (const QString& file : present) {
        if (file.endsWith(u'/'))
            collection.makeDir(file);
        else
            collection.writeFile(file, "font");
    }
    const FontObjects fonts = loadCatalogue(collection.path());
    FamilyListModel model(fonts);
    QCOMPARE(model.formats(0).toInt(), formats);
    QCOMPARE(model.index(0, 0).data(FamilyListModel::FormatsRole).toInt(), formats);
    // Found once: files that come later do not change what the row says.
    for (const QString& later : {QStringLiteral("truetype/a.ttf"), QStringLiteral("opentype/a.otf")}) {
        if (!QFileInfo::exists(collection.filePath(later)))
            collection.writeFile(later, "font");
    }
    QCOMPARE(model.formats(0).toInt(), formats);
}

void TestFamilies::installedStateReadOnceThenFollowed() {
    FontSandbox sandbox;
    TestCollection collection;
    writeCatalogue(collection, {{QStringLiteral("Alpha"), QStringLiteral("alpha")},
                                {QStringLiteral("Beta"), QStringLiteral("beta")}});
    collection.makeDir(QStringLiteral("truetype"));
    QVERIFY(QFile::copy(TestCollection::systemFontFile(),
                        collection.filePath(QStringLiteral("truetype/beta.ttf"))));
    const FontObjects fonts = loadCatalogue(collection.path());
    FamilyListModel model(fonts);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    QVERIFY(!model.isInstalled(1));
    // Installed behind the model's back: the row keeps what it read ...
    QVERIFY(fonts[1]->install(false).ok());
    QVERIFY(!model.isInstalled(1));
    QVERIFY(!model.index(1, 0).data(FamilyListModel::InstalledRole).toBool());
    QCOMPARE(changed.count(), 0);
    // ... until it is told to read it anew, which it reports once, for that row and role only.
    QVERIFY(model.refreshInstalled(1));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 1);
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>().row(), 1);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{FamilyListModel::InstalledRole});
    // Nothing changed, nothing reported.
    QVERIFY(model.refreshInstalled(1));
    model.setInstalled(1, true);
    QVERIFY(model.setData(model.index(1, 0), true, FamilyListModel::InstalledRole));
    QCOMPARE(changed.count(), 1);
    // Set by the program (after its own toggle), and through setData as the views would.
    model.setInstalled(1, false);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!model.isInstalled(1));
    QVERIFY(model.setData(model.index(0, 0), true, FamilyListModel::InstalledRole));
    QCOMPARE(changed.count(), 3);
    QVERIFY(model.isInstalled(0));
    // Only the installed state can be set; rows outside the model change nothing.
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x"), FamilyListModel::NameRole));
    model.setInstalled(5, true);
    QVERIFY(!model.refreshInstalled(-1));
    QVERIFY(!model.isInstalled(2));
    QCOMPARE(changed.count(), 3);
    QVERIFY(fonts[1]->uninstall().ok());
}

void TestFamilies::rowsAndFamilies() {
    TestCollection collection;
    writeCatalogue(collection, {{QStringLiteral("Alpha"), QStringLiteral("a")},
                                {QStringLiteral("Beta"), QStringLiteral("b")}});
    const FontObjects fonts = loadCatalogue(collection.path());
    FamilyListModel model(fonts);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.family(1), fonts[1].get());
    QCOMPARE(model.family(2), nullptr);
    QCOMPARE(model.rowOf(fonts[1].get()), 1);
    TFontObject stranger;
    QCOMPARE(model.rowOf(&stranger), -1);
    QCOMPARE(model.index(1, 0).data(FamilyListModel::NameRole).toString(), QStringLiteral("Beta"));
    QCOMPARE(model.index(1, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Beta"));
    QCOMPARE(model.index(1, 0).data(FamilyListModel::PictureFileRole).toString(),
             collection.filePath(QStringLiteral("images/Beta.bmp")));
}

QTEST_MAIN(TestFamilies)
#include "tst_families.moc"
