// The tiles as they are drawn, read from the grabbed content: the picture at its own size from the
// picture area's top-left corner and cut off at its edges, the name band, the red selection behind
// the selected tile, the installed mark's place, fit and fade; installing and uninstalling from a
// tile (the button and a double click anywhere in the content), without a selection, with OpenType
// chosen in the list window only; and every tile on screen with its own picture after scrolling.

#include "ListWindowFixture.h"

#include "browse/ButtonBar.h"
#include "browse/FindBar.h"
#include "browse/YourTextControl.h"
#include "support/MessageBoxCatcher.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

using namespace listtest;

namespace {

const QColor kBlack(Qt::black);
// The selection: a red a shade darker than pure red, for the white names on it.
const QColor kRed(0xEE, 0, 0);
const QColor kBlue(20, 60, 200);
const QColor kOrange(230, 120, 20);

// Where a tile's parts are, for tiles of 200 x 150 pictures (220 x 195), relative to the tile.
const QPoint kPictureTopLeft(10, 10);
const QPoint kMarkCentre(10 + 200 - 55 + 25, 10 + 150 - 50 + 25);

QColor pixel(const QImage& image, QPoint at) {
    return image.pixelColor(at);
}

bool near(QColor a, QColor b, int tolerance = 0) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QByteArray describe(QColor c) {
    return c.name().toLatin1();
}

// The colour of a tile's pixel, `at` relative to the tile of `row`.
QColor tilePixel(const ListWindowRun& run, int row, QPoint at) {
    const QRect tile = run.list()->visualRect(run.index(row));
    return pixel(run.grabContent(), tile.topLeft() + at);
}

bool anyWhiteIn(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(image.pixelColor(x, y), Qt::white, 40))
                return true;
    return false;
}

} // namespace

#define COMPARE_COLOUR(actual, expected)                                                                     \
    QVERIFY2(near((actual), (expected)), describe(actual) + " instead of " + describe(expected))

class TestTiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void pictureAtItsOwnSizeCutAtTheArea_data();
    void pictureAtItsOwnSizeCutAtTheArea();
    void missingPictureLeavesTheAreaEmpty();
    void selectionBehindTheSelectedTile();
    void nameBand();
    void markPlaceAndFit_data();
    void markPlaceAndFit();
    void markFadesInWhenFirstDrawn();
    void missingCheckmarkShowsNoMark();

    void installAndUninstallFromATile();
    void doubleClickAnywhereInTheContent();
    void withoutSelection();
    void installedElsewhereKeepsTheMarkButNotTheCaption();
    void openTypeChosenInTheListWindowOnly();

    void everyTileShowsItsOwnPicture();
    void tilesShowYourTextFromTheirOwnFiles();
};

void TestTiles::initTestCase() {
    applyProgramFont();
}

void TestTiles::pictureAtItsOwnSizeCutAtTheArea_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QPoint>("at"); // relative to the picture area's top-left corner
    QTest::addColumn<bool>("pictureThere");

    // The first family's picture (200 x 150) sets the area; the second family's is drawn in it.
    const QSize smaller(100, 50);
    QTest::newRow("smaller: its last column") << smaller << QPoint(99, 10) << true;
    QTest::newRow("smaller: right of it, empty") << smaller << QPoint(100, 10) << false;
    QTest::newRow("smaller: its last row") << smaller << QPoint(10, 49) << true;
    QTest::newRow("smaller: below it, empty") << smaller << QPoint(10, 50) << false;
    QTest::newRow("smaller: the area's far corner, empty") << smaller << QPoint(199, 149) << false;
    const QSize larger(400, 300);
    QTest::newRow("larger: the area's far corner") << larger << QPoint(199, 149) << true;
    QTest::newRow("larger: cut at the right margin") << larger << QPoint(200, 40) << false;
    QTest::newRow("larger: cut above the name band") << larger << QPoint(3, 151) << false;
}

void TestTiles::pictureAtItsOwnSizeCutAtTheArea() {
    QFETCH(QSize, picture);
    QFETCH(QPoint, at);
    QFETCH(bool, pictureThere);

    TestCollection collection;
    writeCollection(collection, {{"Alpha", {200, 150}, kBlue}, {"Beta", picture, kOrange}, {"Gamma"}});
    ListWindowRun run(collection);
    QVERIFY(run.waitForPictures());
    // Beta is not selected: around its picture the tile is black.
    COMPARE_COLOUR(tilePixel(run, 1, kPictureTopLeft + at), pictureThere ? kOrange : kBlack);
}

void TestTiles::missingPictureLeavesTheAreaEmpty() {
    TestCollection collection;
    writeCollection(collection, {{"Alpha"}, {"Beta", QSize()}, {"Gamma"}});
    ListWindowRun run(collection);
    MessageBoxCatcher boxes;
    QVERIFY(run.waitForPictures());
    const QImage content = run.grabContent();
    const QRect beta = run.list()->visualRect(run.index(1));
    COMPARE_COLOUR(pixel(content, beta.topLeft() + QPoint(110, 80)), kBlack);
    // Its name is there all the same, and nothing is reported.
    QVERIFY(anyWhiteIn(content, QRect(beta.topLeft() + QPoint(10, 160), QSize(200, 25))));
    QCOMPARE(boxes.count(), 0);
    COMPARE_COLOUR(tilePixel(run, 2, kPictureTopLeft + QPoint(100, 75)), kBlue);
}

void TestTiles::selectionBehindTheSelectedTile() {
    TestCollection collection;
    writeCollection(collection, families({"A", "B", "C", "D"}));
    ListWindowRun run(collection);
    QVERIFY(run.waitForPictures());
    // In the margins and behind the name band (left of the centred name); not over the picture.
    const QPoint margin(4, 100);
    const QPoint besideTheName(12, 172);
    COMPARE_COLOUR(tilePixel(run, 0, margin), kRed);
    COMPARE_COLOUR(tilePixel(run, 0, besideTheName), kRed);
    COMPARE_COLOUR(tilePixel(run, 0, QPoint(219, 194)), kRed);
    COMPARE_COLOUR(tilePixel(run, 0, kPictureTopLeft + QPoint(100, 75)), kBlue);
    COMPARE_COLOUR(tilePixel(run, 1, margin), kBlack);
    COMPARE_COLOUR(tilePixel(run, 1, besideTheName), kBlack);

    QTest::mouseClick(run.list()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      run.list()->visualRect(run.index(1)).center());
    QCOMPARE(run.window()->selectedRow(), 1);
    COMPARE_COLOUR(tilePixel(run, 1, margin), kRed);
    COMPARE_COLOUR(tilePixel(run, 0, margin), kBlack);

    // The list's frame: grey around a black inside, the tiles 10 in from the frame.
    const QImage whole = run.list()->grab().toImage();
    COMPARE_COLOUR(pixel(whole, QPoint(0, 100)), QColor::fromRgb(0x8E, 0x8E, 0x8E));
    COMPARE_COLOUR(pixel(whole, QPoint(5, 100)), kBlack);
    QCOMPARE(run.list()->viewport()->geometry().topLeft(), QPoint(11, 11));
}

void TestTiles::nameBand() {
    TestCollection collection;
    writeCollection(collection, families({"W", "A name long enough to wrap onto a second line", "C"}));
    ListWindowRun run(collection);
    QVERIFY(run.waitForPictures());
    const QImage content = run.grabContent();
    const QRect first = run.list()->visualRect(run.index(0));
    // A short name centred in the band: white in the middle, none near the band's ends.
    const QRect band(first.topLeft() + QPoint(10, 160), QSize(200, 25));
    QVERIFY(anyWhiteIn(content, band.adjusted(80, 0, -80, 0)));
    QVERIFY(!anyWhiteIn(content, band.adjusted(0, 0, -150, 0)));
    QVERIFY(!anyWhiteIn(content, band.adjusted(150, 0, 0, 0)));
    // 18 pixels high letters in white.
    QVERIFY(!anyWhiteIn(content, QRect(first.topLeft() + QPoint(10, 187), QSize(200, 8))));
    // A long name wraps: its second line shows below the band, within the tile.
    const QRect second = run.list()->visualRect(run.index(1));
    QVERIFY(anyWhiteIn(content, QRect(second.topLeft() + QPoint(10, 185), QSize(200, 10))));
}

void TestTiles::markPlaceAndFit_data() {
    QTest::addColumn<QSize>("checkmark");
    QTest::addColumn<QRect>("mark"); // relative to the tile

    const QPoint square = kMarkCentre - QPoint(25, 25); // the mark's 50 x 50 square
    QTest::newRow("larger square: shrunk to the square") << QSize(64, 64) << QRect(square, QSize(50, 50));
    QTest::newRow("exactly the square") << QSize(50, 50) << QRect(square, QSize(50, 50));
    QTest::newRow("smaller: its own size, centred")
        << QSize(30, 20) << QRect(square + QPoint(10, 15), QSize(30, 20));
    QTest::newRow("wider: shrunk in proportion, centred")
        << QSize(100, 50) << QRect(square + QPoint(0, 12), QSize(50, 25));
}

void TestTiles::markPlaceAndFit() {
    QFETCH(QSize, checkmark);
    QFETCH(QRect, mark);

    TestCollection collection;
    writeCollection(collection, families({"Alpha", "Beta", "Gamma"}), Checkmark::Present,
                    FontFiles::TrueType);
    collection.writeImage(QStringLiteral("sys/checkmark.png"), checkmark, kMarkColour);
    Places places;
    ListWindowRun run(collection);
    QVERIFY(run.model()->family(1)->install(false).ok());
    run.model()->setData(run.index(1), true, FamilyListModel::InstalledRole);
    QVERIFY(run.waitForPictures());
    run.advanceMs(200);

    const QImage content = run.grabContent();
    const QPoint tile = run.list()->visualRect(run.index(1)).topLeft();
    // Inside the mark's picture at its corners, the tile's picture just outside them.
    COMPARE_COLOUR(pixel(content, tile + mark.topLeft() + QPoint(1, 1)), kMarkColour);
    COMPARE_COLOUR(pixel(content, tile + mark.bottomRight() - QPoint(1, 1)), kMarkColour);
    COMPARE_COLOUR(pixel(content, tile + mark.topLeft() - QPoint(1, 1)), kBlue);
    COMPARE_COLOUR(pixel(content, tile + mark.bottomRight() + QPoint(2, 0)), kBlue);
    // Its right edge 5 inside the picture area's, along its bottom edge.
    COMPARE_COLOUR(pixel(content, tile + QPoint(10 + 200 - 5 + 1, kMarkCentre.y())), kBlue);
    // Families not installed carry no mark.
    COMPARE_COLOUR(pixel(content, run.list()->visualRect(run.index(2)).topLeft() + kMarkCentre), kBlue);
}

void TestTiles::markFadesInWhenFirstDrawn() {
    TestCollection collection;
    writeCollection(collection, families({"Alpha", "Beta"}), Checkmark::Present, FontFiles::TrueType);
    Places places;
    // Installed when the program starts: the mark fades in when its tile is first drawn.
    QVERIFY(installBeforeStart(collection, QStringLiteral("Beta")));
    ListWindowRun run(collection);
    QVERIFY(run.waitForPictures());
    QVERIFY(run.window()->markFades()->isFading(1));
    COMPARE_COLOUR(tilePixel(run, 1, kMarkCentre), kBlue);
    run.advanceMs(100);
    const QColor half((kBlue.red() + kMarkColour.red()) / 2, (kBlue.green() + kMarkColour.green()) / 2,
                      (kBlue.blue() + kMarkColour.blue()) / 2);
    const QColor halfway = tilePixel(run, 1, kMarkCentre);
    QVERIFY2(near(halfway, half, 6), describe(halfway));
    run.advanceMs(100);
    COMPARE_COLOUR(tilePixel(run, 1, kMarkCentre), kMarkColour);
    QVERIFY(!run.window()->markFades()->isFading(1));
    // Drawn again later, it does not fade again.
    run.advanceMs(1000);
    COMPARE_COLOUR(tilePixel(run, 1, kMarkCentre), kMarkColour);
}

void TestTiles::missingCheckmarkShowsNoMark() {
    TestCollection collection;
    writeCollection(collection, families({"Alpha", "Beta"}), Checkmark::Missing, FontFiles::TrueType);
    Places places;
    QVERIFY(installBeforeStart(collection, QStringLiteral("Alpha")));
    ListWindowRun run(collection);
    MessageBoxCatcher boxes;
    QVERIFY(run.waitForPictures());
    run.advanceMs(500);
    QVERIFY(run.model()->isInstalled(0));
    COMPARE_COLOUR(tilePixel(run, 0, kMarkCentre), kBlue);
    QCOMPARE(boxes.count(), 0);
}

void TestTiles::installAndUninstallFromATile() {
    TestCollection collection;
    writeCollection(collection, families({"Alpha", "Beta", "Gamma"}), Checkmark::Present,
                    FontFiles::TrueType);
    Places places;
    ListWindowRun run(collection);
    TForm3* window = run.window();
    MessageBoxCatcher boxes;
    QTest::mouseClick(run.list()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      run.list()->visualRect(run.index(1)).center());
    QVERIFY(run.waitForPictures());
    COMPARE_COLOUR(tilePixel(run, 1, kMarkCentre), kBlue);

    window->BtnInstall->click();
    QCOMPARE(places.fontFiles(), QStringList{"Beta.ttf"});
    QVERIFY(run.model()->family(1)->checkInstalled());
    // The caption at once; the mark fades in over 0.2 s.
    QCOMPARE(window->BtnInstall->text(), window->TxtUninstallFont->text());
    COMPARE_COLOUR(tilePixel(run, 1, kMarkCentre), kBlue);
    run.advanceMs(100);
    QVERIFY(!near(tilePixel(run, 1, kMarkCentre), kBlue, 30));
    run.advanceMs(100);
    COMPARE_COLOUR(tilePixel(run, 1, kMarkCentre), kMarkColour);

    window->BtnInstall->click();
    QVERIFY(places.fontFiles().isEmpty());
    QVERIFY(!run.model()->family(1)->checkInstalled());
    // Gone at once, the caption back.
    COMPARE_COLOUR(tilePixel(run, 1, kMarkCentre), kBlue);
    QCOMPARE(window->BtnInstall->text(), window->TxtInstallFont->text());
    QCOMPARE(boxes.count(), 0);
    // The other tiles never changed.
    COMPARE_COLOUR(tilePixel(run, 0, kMarkCentre), kBlue);
    QVERIFY(places.fontFiles().isEmpty());
}

void TestTiles::doubleClickAnywhereInTheContent() {
    TestCollection collection;
    writeCollection(collection, families({"Alpha", "Beta", "Gamma", "Delta"}), Checkmark::Present,
                    FontFiles::TrueType);
    Places places;
    ListWindowRun run(collection);
    TForm3* window = run.window();
    // Tall enough to show both rows and room below them.
    window->resize(700, 85 + 2 * 195 + 150);
    QTRY_VERIFY(run.list()->viewport()->height() >= 2 * 195 + 100);
    QWidget* content = run.list()->viewport();

    // On a tile: it becomes current and is installed.
    QTest::mouseDClick(content, Qt::LeftButton, Qt::NoModifier,
                       run.list()->visualRect(run.index(3)).center());
    QCOMPARE(window->selectedRow(), 3);
    QCOMPARE(places.fontFiles(), QStringList{"Delta.ttf"});
    QCOMPARE(window->BtnInstall->text(), window->TxtUninstallFont->text());

    // Below the last row: the current tile, wherever it is, is toggled.
    QTest::mouseDClick(content, Qt::LeftButton, Qt::NoModifier, QPoint(100, 2 * 195 + 60));
    QCOMPARE(window->selectedRow(), 3);
    QVERIFY(places.fontFiles().isEmpty());
    QCOMPARE(window->BtnInstall->text(), window->TxtInstallFont->text());
    // Beside the last tile of a short row, too.
    QTest::mouseDClick(content, Qt::LeftButton, Qt::NoModifier, QPoint(550, 195 + 60));
    QCOMPARE(places.fontFiles(), QStringList{"Delta.ttf"});
    QVERIFY(run.model()->isInstalled(3));

    // Another button's double click does nothing.
    QTest::mouseDClick(content, Qt::RightButton, Qt::NoModifier, QPoint(100, 2 * 195 + 60));
    QCOMPARE(places.fontFiles(), QStringList{"Delta.ttf"});
}

void TestTiles::withoutSelection() {
    TestCollection collection;
    writeCollection(collection, families({"Alpha", "Beta"}), Checkmark::Present, FontFiles::TrueType);
    Places places;
    ListWindowRun run(collection);
    TForm3* window = run.window();
    // Ctrl and a click on the selected tile leave no tile selected.
    QTest::mouseClick(run.list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      run.list()->visualRect(run.index(0)).center());
    QCOMPARE(window->selectedRow(), -1);
    const QString caption = window->BtnInstall->text();

    MessageBoxCatcher boxes;
    window->BtnInstall->click();
    QTest::mouseDClick(run.list()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
    QCOMPARE(boxes.count(), 0);
    QVERIFY(places.fontFiles().isEmpty());
    QCOMPARE(window->BtnInstall->text(), caption);

    // The rights test comes first all the same: without the rights for all users a family can still
    // be installed just for the user, so nothing is said; without that either, the rights message.
    places.store().rights = false;
    window->BtnInstall->click();
    QCOMPARE(boxes.count(), 0);
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    QTemporaryDir scratch;
    const QString aFile = scratch.filePath(QStringLiteral("a-file"));
    QFile file(aFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    qputenv("XDG_DATA_HOME", QFile::encodeName(aFile));
    window->BtnInstall->click();
    qputenv("XDG_DATA_HOME", dataHome);
    QCOMPARE(boxes.count(), 1);
    QVERIFY2(boxes.text().contains(QLatin1String("administrator's password")), qPrintable(boxes.text()));
    QCOMPARE(boxes.boxes()[0].owner.data(), window);
    QCOMPARE(boxes.boxes()[0].title, window->windowTitle());
    QVERIFY(places.fontFiles().isEmpty());
}

void TestTiles::installedElsewhereKeepsTheMarkButNotTheCaption() {
    TestCollection collection;
    writeCollection(collection, families({"Alpha", "Beta"}), Checkmark::Present, FontFiles::TrueType);
    Places places;
    ListWindowRun run(collection);
    QVERIFY(run.waitForPictures());
    // Another program installs Beta while the window is open.
    QVERIFY(run.model()->family(1)->install(false).ok());
    run.advanceMs(500);
    COMPARE_COLOUR(tilePixel(run, 1, kMarkCentre), kBlue);
    QTest::keyClick(run.list(), Qt::Key_Right);
    QCOMPARE(run.window()->BtnInstall->text(), run.window()->TxtUninstallFont->text());
    COMPARE_COLOUR(tilePixel(run, 1, kMarkCentre), kBlue);
}

void TestTiles::openTypeChosenInTheListWindowOnly() {
    if (!QFileInfo::exists(
            QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf")))
        QSKIP("needs fonts-texgyre");
    TestCollection collection;
    writeCollection(collection, families({"Alpha", "Beta"}), Checkmark::Present,
                    FontFiles::TrueTypeAndOpenType);
    Places places;
    ListWindowRun run(collection);
    TForm3* window = run.window();
    QComboBox* mainChoice = FrmMain->ComInstallFormat;
    // Offered in both windows, the main window's still at TrueType.
    QVERIFY(!mainChoice->isHidden());
    QVERIFY(window->ComInstallFormat->isVisible());
    QCOMPARE(mainChoice->currentIndex(), 0);
    window->ComInstallFormat->setCurrentIndex(1);
    window->BtnInstall->click();
    QCOMPARE(places.fontFiles(), QStringList{"Alpha.otf"});
}

void TestTiles::everyTileShowsItsOwnPicture() {
    QList<Family> list;
    for (int i = 0; i < 90; ++i)
        list.append(Family{QStringLiteral("Family %1").arg(i, 2, 10, QLatin1Char('0')),
                           {200, 150},
                           QColor::fromHsv((i * 37) % 360, 200, 220)});
    TestCollection collection;
    writeCollection(collection, list);
    ListWindowRun run(collection);
    TileGrid* grid = run.list();

    for (const int key : {int(Qt::Key_End), int(Qt::Key_PageUp), int(Qt::Key_Home)}) {
        QTest::keyClick(grid, Qt::Key(key));
        QVERIFY(run.waitForPictures());
        const QImage content = run.grabContent();
        int checked = 0;
        for (int row = 0; row < run.model()->rowCount(); ++row) {
            const QRect tile = grid->visualRect(run.index(row));
            const QPoint at = tile.topLeft() + QPoint(60, 40);
            if (!content.rect().contains(at))
                continue;
            COMPARE_COLOUR(pixel(content, at), list[row].colour);
            ++checked;
        }
        QVERIFY(checked >= 3);
    }
}

void TestTiles::tilesShowYourTextFromTheirOwnFiles() {
    TestCollection collection;
    writeCollection(collection, {{"Alpha", {200, 150}, kBlue}, {"Beta", {200, 150}, kBlue}},
                    Checkmark::Present, FontFiles::TrueType);
    ListWindowRun run(collection);
    QVERIFY(run.waitForPictures());
    const QPoint inPicture = kPictureTopLeft + QPoint(100, 110); // where a text line stands
    COMPARE_COLOUR(tilePixel(run, 1, inPicture), kBlue);

    // Opened as Ctrl+T opens it (the key itself is the cover-flow test's: the same field).
    run.window()->yourText()->open();
    FindBar* bar = run.window()->yourText()->bar();
    QTRY_VERIFY(bar->isVisible());
    QTest::keyClicks(bar->field(), QStringLiteral("Wq"));
    // The tiles draw the text picture: the previews' dark ground, not the family's picture.
    QVERIFY(run.waitForPictures());
    const QColor shown = tilePixel(run, 1, kPictureTopLeft + QPoint(2, 2));
    QVERIFY2(shown != kBlue && qGray(shown.rgb()) < 80, qPrintable(shown.name()));
    QCOMPARE(run.model()->shownText(), QStringLiteral("Wq"));

    QTest::keyClick(bar->field(), Qt::Key_Escape);
    QTRY_VERIFY(!bar->isVisible());
    QVERIFY(run.waitForPictures());
    COMPARE_COLOUR(tilePixel(run, 1, inPicture), kBlue);
    QCOMPARE(run.window()->focusWidget(), run.list()); // the keys go back to the grid
}

QTEST_MAIN(TestTiles)
#include "tst_tiles.moc"
