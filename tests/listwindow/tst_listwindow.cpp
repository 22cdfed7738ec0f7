// The list window as a user meets it: how it comes up and how large, its grid of tiles and the
// columns as it is resized, the keys and the letter jump, the scroll-bar arrows' repeat and the
// wheel, and the details and About dialogs over it.

#include "ListWindowFixture.h"

#include "browse/ButtonBar.h"
#include "browse/ScreenFit.h"
#include "listwindow/ListWindowSize.h"

#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

using namespace listtest;

class TestListWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void comesUpInPlaceOfTheCoverFlow();
    void clientSizeRule_data();
    void clientSizeRule();
    void sizeForPicturesOf200x150();
    void tileSizeWhenThePicturesCannotBeRead_data();
    void tileSizeWhenThePicturesCannotBeRead();
    void tallerThanTheScreenIsCut();
    void wideEnoughForTheFormatChoice();
    void columnsFollowTheWidth();
    void onlyVerticalScrollingUnlessATileIsWider();

    void keys_data();
    void keys();
    void letterJump_data();
    void letterJump();

    void arrowRepeat_data();
    void arrowRepeat();
    void heldArrowRepeatsOnItsOwn();
    void repeatStopsAtTheEnd();
    void wheelScrollsThreeStepsPerNotch_data();
    void wheelScrollsThreeStepsPerNotch();

    void dialogsOverTheListWindow();
};

void TestListWindow::initTestCase() {
    applyProgramFont();
}

void TestListWindow::comesUpInPlaceOfTheCoverFlow() {
    TestCollection collection;
    writeCollection(collection, families({"Alpha", "Beta", "Gamma", "Delta"}));
    ListWindowRun run(collection);
    TForm3* window = run.window();

    QVERIFY(window->isListMode());
    QVERIFY(window->isVisible());
    QVERIFY(!FrmMain->isVisible());
    // The caption as translated (the test collection lacks it, so it comes with its markers).
    QVERIFY(window->windowTitle().contains(QStringLiteral("Lettrino Starter Edition")));
    // An ordinary resizable window with minimise and maximise.
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(window->minimumSize() != window->maximumSize());
    QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::black));

    // The tiles are the main window's families, in catalogue order, the first one selected and its
    // state on the install button; the list has the keyboard focus.
    QCOMPARE(run.model()->rowCount(), 4);
    for (int row = 0; row < 4; ++row)
        QCOMPARE(run.model()->family(row), FrmMain->fl()[std::size_t(row)].get());
    QCOMPARE(window->selectedRow(), 0);
    QCOMPARE(run.list()->currentIndex().row(), 0);
    QCOMPARE(window->BtnInstall->text(), window->TxtInstallFont->text());
    QCOMPARE(window->focusWidget(), run.list());
    // The list over the row along the bottom edge.
    QCOMPARE(window->LayButtons->geometry(), QRect(0, window->height() - 85, window->width(), 85));
    QCOMPARE(run.list()->geometry(), QRect(0, 0, window->width(), window->height() - 85));
    // No format choice without OpenType files, as in the main window.
    QVERIFY(window->ComInstallFormat->isHidden());
}

void TestListWindow::clientSizeRule_data() {
    QTest::addColumn<qreal>("rowWidth");
    QTest::addColumn<QSize>("tile");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("three tiles beat the row") << qreal(500) << QSize(220, 195) << QSize(700, 377);
    QTest::newRow("the row beats three tiles") << qreal(900.7) << QSize(220, 195) << QSize(950, 377);
    QTest::newRow("truncated before compared") << qreal(650.9) << QSize(220, 195) << QSize(700, 377);
    QTest::newRow("odd tile height") << qreal(100) << QSize(20, 45) << QSize(150, 152);
}

void TestListWindow::clientSizeRule() {
    QFETCH(qreal, rowWidth);
    QFETCH(QSize, tile);
    QFETCH(QSize, expected);
    QCOMPARE(listClientSize(rowWidth, 85, tile), expected);
}

void TestListWindow::sizeForPicturesOf200x150() {
    TestCollection collection;
    writeCollection(collection, families({"Alpha", "Beta", "Gamma", "Delta"}, QSize(200, 150)));
    ListWindowRun run(collection);
    TForm3* window = run.window();

    QCOMPARE(run.list()->tileSize(), QSize(220, 195));
    // The row (without link buttons) is narrower than three tiles.
    QVERIFY(window->RecButtons->width() + 50 < 700);
    QCOMPARE(window->size(), QSize(700, 377));
    // Centred on the screen's available area.
    const QRect area = primaryScreenArea();
    QCOMPARE(window->frameGeometry().center().x(), area.center().x());
    QVERIFY(std::abs(window->frameGeometry().center().y() - area.center().y()) <= 1);
    // Exactly three columns of tiles, the first one and a half rows shown.
    QCOMPARE(run.list()->columns(), 3);
    QCOMPARE(run.list()->visualRect(run.index(2)).topLeft(), QPoint(440, 0));
    QCOMPARE(run.list()->visualRect(run.index(3)).topLeft(), QPoint(0, 195));
}

void TestListWindow::tileSizeWhenThePicturesCannotBeRead_data() {
    QTest::addColumn<QList<Family>>("list");
    QTest::addColumn<QSize>("tile");

    QTest::newRow("first missing: the first readable one's")
        << QList<Family>{{"Alpha", QSize()}, {"Beta", QSize(120, 80)}, {"Gamma", QSize(300, 200)}}
        << QSize(140, 125);
    QTest::newRow("none readable: the cover flow's default")
        << QList<Family>{{"Alpha", QSize()}, {"Beta", QSize()}} << QSize(220, 195);
}

void TestListWindow::tileSizeWhenThePicturesCannotBeRead() {
    QFETCH(QList<Family>, list);
    QFETCH(QSize, tile);
    TestCollection collection;
    writeCollection(collection, list);
    // A file that is no picture counts as missing.
    collection.writeFile(QStringLiteral("images/Alpha.png"), "not a picture");
    ListWindowRun run(collection);
    QCOMPARE(run.list()->tileSize(), tile);
}

void TestListWindow::tallerThanTheScreenIsCut() {
    const QRect area = primaryScreenArea();
    TestCollection collection;
    writeCollection(collection, families({"Alpha", "Beta"}, QSize(200, area.height())));
    ListWindowRun run(collection);
    QWidget* window = run.window();
    QCOMPARE(window->frameGeometry().height(), area.height());
    QCOMPARE(window->frameGeometry().top(), area.top());
    QCOMPARE(window->width(), 700);
}

// A row wider than three tiles leaves 25 pixels beside its rectangle, too little for the format
// choice, which would be cut by the window's edge or lie over the About button: the window is wider.
void TestListWindow::wideEnoughForTheFormatChoice() {
    TestCollection collection;
    writeCollection(collection, families({"Alpha", "Beta"}, QSize(200, 150)), Checkmark::Present,
                    FontFiles::TrueTypeAndOpenType);
    collection.writeFile(QStringLiteral("sys/urls.txt"),
                         "https://example.org/a The first of our long link captions\r\n"
                         "https://example.org/b And a second one just as long\r\n"
                         "https://example.org/c With a third that makes the row wider still\r\n");
    ListWindowRun run(collection);
    TForm3* window = run.window();
    QVERIFY(window->RecButtons->width() + 50 > 700);
    QVERIFY(window->ComInstallFormat->isVisible());
    const QRect choice(window->ComInstallFormat->mapTo(window, QPoint(0, 0)),
                       window->ComInstallFormat->size());
    const QRect rec(window->RecButtons->mapTo(window, QPoint(0, 0)), window->RecButtons->size());
    QVERIFY2(window->rect().contains(choice),
             qPrintable(QStringLiteral("choice ends at %1 of %2").arg(choice.right()).arg(window->width())));
    QVERIFY(!choice.intersects(rec));
}

void TestListWindow::columnsFollowTheWidth() {
    TestCollection collection;
    writeCollection(collection,
                    families({"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11"}));
    ListWindowRun run(collection);
    TileGrid* list = run.list();
    QCOMPARE(list->columns(), 3);

    // Five tiles and a bit across: five columns, tile k of a row k tile widths from the inner edge.
    run.window()->resize(5 * 220 + 40 + 100, 600);
    QTRY_COMPARE(list->columns(), 5);
    QCOMPARE(list->viewport()->width() / 220, 5);
    for (int row = 0; row < 11; ++row)
        QCOMPARE(list->visualRect(run.index(row)).topLeft() + QPoint(0, list->verticalScrollBar()->value()),
                 QPoint((row % 5) * 220, (row / 5) * 195));
    // Narrower again: fewer.
    run.window()->resize(2 * 220 + 40, 600);
    QTRY_COMPARE(list->columns(), 2);
    QCOMPARE(list->visualRect(run.index(3)).topLeft() + QPoint(0, list->verticalScrollBar()->value()),
             QPoint(220, 195));
}

void TestListWindow::onlyVerticalScrollingUnlessATileIsWider() {
    TestCollection collection;
    writeCollection(collection, families({"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"}));
    ListWindowRun run(collection);
    TileGrid* list = run.list();
    QTRY_VERIFY(list->verticalScrollBar()->isVisible());
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);

    // Narrower than a tile: one column, and the tile can be scrolled across.
    run.window()->resize(150, 500);
    QTRY_VERIFY(list->horizontalScrollBar()->isVisible());
    QCOMPARE(list->columns(), 1);
    QVERIFY(list->horizontalScrollBar()->maximum() > 0);

    // All rows fit: no vertical scroll bar.
    run.window()->resize(5 * 220 + 40, 2 * 195 + 85 + 40);
    QTRY_VERIFY(!list->verticalScrollBar()->isVisible());
}

void TestListWindow::keys_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");

    // Ten tiles in three columns; a page is one row (the list, 292 high, holds one whole tile of
    // 195 in its height).
    QTest::newRow("Left") << 4 << int(Qt::Key_Left) << 3;
    QTest::newRow("Left at the first") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("Left from a row's start to the row above") << 3 << int(Qt::Key_Left) << 2;
    QTest::newRow("Right") << 4 << int(Qt::Key_Right) << 5;
    QTest::newRow("Right at the last") << 9 << int(Qt::Key_Right) << 9;
    QTest::newRow("Up") << 4 << int(Qt::Key_Up) << 1;
    QTest::newRow("Up from the first row") << 2 << int(Qt::Key_Up) << 0;
    QTest::newRow("Down") << 4 << int(Qt::Key_Down) << 7;
    QTest::newRow("Down to a shorter last row") << 7 << int(Qt::Key_Down) << 9;
    QTest::newRow("Down from the last row") << 9 << int(Qt::Key_Down) << 9;
    QTest::newRow("Home") << 7 << int(Qt::Key_Home) << 0;
    QTest::newRow("End goes to the last tile") << 1 << int(Qt::Key_End) << 9;
    QTest::newRow("PageDown") << 1 << int(Qt::Key_PageDown) << 4;
    QTest::newRow("PageDown near the end") << 8 << int(Qt::Key_PageDown) << 9;
    QTest::newRow("PageUp") << 7 << int(Qt::Key_PageUp) << 4;
    QTest::newRow("PageUp near the start") << 1 << int(Qt::Key_PageUp) << 0;
}

void TestListWindow::keys() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);

    TestCollection collection;
    writeCollection(collection, families({"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"}));
    ListWindowRun run(collection);
    TileGrid* list = run.list();
    QCOMPARE(list->height(), 292);
    list->setCurrentIndex(run.index(start));
    QCOMPARE(run.window()->selectedRow(), start);

    // The install button follows the new tile's family.
    const TFontObject* target = run.model()->family(expected);
    run.window()->BtnInstall->setText(QStringLiteral("stale"));
    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(run.window()->selectedRow(), expected);
    QCOMPARE(list->currentIndex().row(), expected);
    if (expected != start)
        QCOMPARE(run.window()->BtnInstall->text(), run.window()->TxtInstallFont->text());
    QVERIFY(target);
    // The tile is scrolled into view.
    QVERIFY(list->viewport()->rect().intersects(list->visualRect(run.index(expected))));
}

void TestListWindow::letterJump_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected"); // -1: the selection stays on the last tile

    const QStringList abn{"Alpha", "Berta", "Nora", "Zeta"};
    QTest::newRow("m finds the next initial") << abn << "m" << 2;
    QTest::newRow("M too") << abn << "M" << 2;
    QTest::newRow("b") << abn << "b" << 1;
    QTest::newRow("nothing at or after y? Zeta") << abn << "y" << 3;
    const QStringList abnOnly{"Alpha", "Berta", "Nora", "Omega"};
    QTest::newRow("z changes nothing") << abnOnly << "z" << -1;
    const QStringList umlaut{"Äpfel", "Birne", "Zitrone"};
    QTest::newRow("B finds Ä, which lies above Z") << umlaut << "B" << 0;
    QTest::newRow("ä does nothing") << umlaut << QStringLiteral("ä") << -1;
    QTest::newRow("a space does nothing") << umlaut << " " << -1;
    QTest::newRow("punctuation does nothing") << umlaut << "!" << -1;
    const QStringList digits{"3D Sans", "7 Seas", "Alpha", "Omega"};
    QTest::newRow("5 finds a higher digit") << digits << "5" << 1;
    QTest::newRow("9 finds a letter") << digits << "9" << 2;
    QTest::newRow("0 finds the first") << digits << "0" << 0;
    const QStringList unsorted{"Charlie", "Alpha", "Bravo", "Delta"};
    QTest::newRow("unsorted: the first in list order not below") << unsorted << "b" << 0;
    QTest::newRow("unsorted: d") << unsorted << "d" << 3;
    QTest::newRow("lower-case initials") << QStringList{"alpha", "beta", "gamma"} << "G" << 2;
}

void TestListWindow::letterJump() {
    QFETCH(QStringList, names);
    QFETCH(QString, typed);
    QFETCH(int, expected);

    TestCollection collection;
    writeCollection(collection, families(names));
    ListWindowRun run(collection);
    TileGrid* list = run.list();
    const int last = int(names.size()) - 1;
    list->setCurrentIndex(run.index(last));
    run.window()->BtnInstall->setText(QStringLiteral("stale"));

    // Typed as a key with that text, as the keyboard sends it; Qt's own search among the tiles'
    // names must not move the selection either.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, typed);
    QApplication::sendEvent(list, &press);
    QApplication::sendEvent(list, &release);

    const int selected = expected < 0 ? last : expected;
    QCOMPARE(run.window()->selectedRow(), selected);
    QCOMPARE(list->currentIndex().row(), selected);
    if (expected >= 0 && expected != last)
        QCOMPARE(run.window()->BtnInstall->text(), run.window()->TxtInstallFont->text());
    else
        QCOMPARE(run.window()->BtnInstall->text(), QStringLiteral("stale"));
}

namespace {

QStringList manyNames(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("Family %1").arg(i, 3, 10, QLatin1Char('0')));
    return names;
}

QPoint arrowCentre(const TileGrid* list, RepeatArrowScrollBar::Arrow arrow) {
    return list->arrowScrollBar()->arrowRect(arrow).center();
}

} // namespace

void TestListWindow::arrowRepeat_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("releasedOverTheArrow");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("steps");

    // Held for a second: ticks at 150, 300, ... 900 ms.
    QTest::newRow("left, one second") << Qt::LeftButton << true << 6 << 7;
    QTest::newRow("right, one second: no click at release") << Qt::RightButton << true << 6 << 6;
    QTest::newRow("left, a short click") << Qt::LeftButton << true << 0 << 1;
    QTest::newRow("left, released beside the arrow") << Qt::LeftButton << false << 6 << 6;
    QTest::newRow("middle, one second") << Qt::MiddleButton << true << 6 << 6;
}

void TestListWindow::arrowRepeat() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, releasedOverTheArrow);
    QFETCH(int, ticks);
    QFETCH(int, steps);

    TestCollection collection;
    writeCollection(collection, families(manyNames(60)));
    ListWindowRun run(collection);
    TileGrid* list = run.list();
    RepeatArrowScrollBar* bar = list->arrowScrollBar();
    QTRY_VERIFY(bar->isVisible());
    // A fifth of what the list shows.
    const int step = list->viewport()->height() / 5;
    QCOMPARE(list->scrollStep(), step);
    QVERIFY(step > 1);
    QCOMPARE(bar->value(), 0);

    const QPoint down = arrowCentre(list, RepeatArrowScrollBar::Arrow::Down);
    QTest::mousePress(bar, button, Qt::NoModifier, down);
    // The press itself does not scroll: the repeat begins one interval later.
    QCOMPARE(bar->value(), 0);
    QVERIFY(run.window()->Timer1->isActive());
    QCOMPARE(run.window()->Timer1->interval(), 150);
    for (int i = 0; i < ticks; ++i)
        run.window()->Timer1Timer(run.window()->Timer1);
    QCOMPARE(bar->value(), ticks * step);
    const QPoint releasedAt = releasedOverTheArrow ? down : QPoint(bar->width() / 2, bar->height() / 2);
    QTest::mouseRelease(bar, button, Qt::NoModifier, releasedAt);
    QVERIFY(!run.window()->Timer1->isActive());
    QCOMPARE(bar->value(), steps * step);

    // Up again with a short click; the timer's ticks after the release do nothing.
    run.window()->Timer1Timer(run.window()->Timer1);
    QCOMPARE(bar->value(), steps * step);
    const QPoint up = arrowCentre(list, RepeatArrowScrollBar::Arrow::Up);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, up);
    QCOMPARE(bar->value(), (steps - 1) * step);
}

void TestListWindow::heldArrowRepeatsOnItsOwn() {
    TestCollection collection;
    writeCollection(collection, families(manyNames(60)));
    ListWindowRun run(collection);
    TileGrid* list = run.list();
    RepeatArrowScrollBar* bar = list->arrowScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QTest::mousePress(bar, Qt::RightButton, Qt::NoModifier,
                      arrowCentre(list, RepeatArrowScrollBar::Arrow::Down));
    QTRY_VERIFY(bar->value() >= 2 * list->scrollStep());
    QTest::mouseRelease(bar, Qt::RightButton, Qt::NoModifier,
                        arrowCentre(list, RepeatArrowScrollBar::Arrow::Down));
    const int stopped = bar->value();
    QTest::qWait(400);
    QCOMPARE(bar->value(), stopped);
}

void TestListWindow::repeatStopsAtTheEnd() {
    TestCollection collection;
    writeCollection(collection, families(manyNames(12)));
    ListWindowRun run(collection);
    TileGrid* list = run.list();
    RepeatArrowScrollBar* bar = list->arrowScrollBar();
    QTRY_VERIFY(bar->isVisible());
    const QPoint down = arrowCentre(list, RepeatArrowScrollBar::Arrow::Down);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, down);
    for (int i = 0; i < 100; ++i)
        run.window()->Timer1Timer(run.window()->Timer1);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, down);
    QCOMPARE(bar->value(), bar->maximum());
    // The last row is shown whole.
    QCOMPARE(list->visualRect(run.index(11)).bottom(), list->viewport()->height() - 1);
}

void TestListWindow::wheelScrollsThreeStepsPerNotch_data() {
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<bool>("overTheScrollBar");
    QTest::addColumn<int>("steps"); // down, in steps

    QTest::newRow("one notch down") << QList<int>{-120} << false << 3;
    QTest::newRow("two notches at once") << QList<int>{-240} << false << 6;
    QTest::newRow("small deltas add up to a notch") << QList<int>{-30, -30, -30, -30} << false << 3;
    QTest::newRow("less than a notch does nothing") << QList<int>{-30, -30, -30} << false << 0;
    QTest::newRow("turning back starts anew") << QList<int>{-90, 60, -120} << false << 3;
    QTest::newRow("notches in a row add up") << QList<int>{-120, -120, -120} << false << 9;
    QTest::newRow("over the scroll bar") << QList<int>{-120} << true << 3;
    QTest::newRow("up at the top") << QList<int>{120} << false << 0;
}

void TestListWindow::wheelScrollsThreeStepsPerNotch() {
    QFETCH(QList<int>, deltas);
    QFETCH(bool, overTheScrollBar);
    QFETCH(int, steps);

    TestCollection collection;
    writeCollection(collection, families(manyNames(60)));
    ListWindowRun run(collection);
    TileGrid* list = run.list();
    QScrollBar* bar = list->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QWidget* target = overTheScrollBar ? static_cast<QWidget*>(bar) : list->viewport();
    const QPointF at = QPointF(target->rect().center());
    for (const int delta : deltas) {
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
    const int expected = steps * list->scrollStep();
    QCOMPARE(list->scrollTarget(), expected);
    if (expected > 0)
        QVERIFY2(bar->value() < expected, "the wheel's scroll is animated"); // not there at once
    QTRY_COMPARE(bar->value(), expected);
}

void TestListWindow::dialogsOverTheListWindow() {
    TestCollection collection;
    writeCollection(collection, families({"Alpha", "Beta", "Gamma"}));
    ListWindowRun run(collection);
    TForm3* window = run.window();
    window->move(primaryScreenArea().topLeft() + QPoint(40, 30));

    const auto expectedPlace = [window](const QDialog* dialog) {
        return dialogPlace(window->frameGeometry().topLeft(), window->size(), dialog->size(),
                           primaryScreenArea());
    };
    QPoint detailsAt;
    QString detailsTitle;
    QTimer::singleShot(0, FrmFontDetails, [&] {
        detailsAt = FrmFontDetails->pos();
        detailsTitle = FrmFontDetails->txtTitleFormatted->text();
        FrmFontDetails->BtnClose->click();
    });
    run.list()->setCurrentIndex(run.index(1));
    window->btnDetails->click();
    QCOMPARE(detailsAt, expectedPlace(FrmFontDetails));
    QVERIFY2(detailsTitle.contains(QStringLiteral("Beta")), qPrintable(detailsTitle));

    QPoint aboutAt;
    QTimer::singleShot(0, FrmAbout, [&] {
        aboutAt = FrmAbout->pos();
        FrmAbout->BtnClose->click();
    });
    window->BtnAbout->click();
    QCOMPARE(aboutAt, expectedPlace(FrmAbout));

    // Without a selected tile the details button does nothing.
    run.list()->selectionModel()->clearSelection();
    bool shown = false;
    QTimer::singleShot(0, FrmFontDetails, [&] {
        shown = FrmFontDetails->isVisible();
        FrmFontDetails->BtnClose->click();
    });
    window->btnDetails->click();
    QCoreApplication::processEvents();
    QVERIFY(!shown);
}

QTEST_MAIN(TestListWindow)
#include "tst_listwindow.moc"
