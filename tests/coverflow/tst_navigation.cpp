// Moving through the collection in the real cover-flow window, under Xvfb: the cover flow's keys and
// the jump to an initial, the wheel over the covers, the track bar with its continuous value and
// its own keys, and where the keyboard focus goes and how it shows.

#include "WindowFixture.h"
#include "browse/InitialJump.h"
#include "browse/WheelNotches.h"
#include "support/MessageBoxCatcher.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

Q_DECLARE_METATYPE(Qt::Key)

namespace {

QStringList numbered(int families) {
    QStringList names;
    for (int i = 0; i < families; ++i)
        names.append(QStringLiteral("Family%1").arg(i, 2, 10, QChar(u'0')));
    return names;
}

// A wheel event as the window system delivers it: to the widget under the pointer, then up through
// its parents until one takes it.
void sendWheel(QWidget* window, QPoint at, QPoint angleDelta) {
    QWidget* target = window->childAt(at);
    if (!target)
        target = window;
    const QPointF local = target->mapFrom(window, QPointF(at));
    QWheelEvent event(local, window->mapToGlobal(QPointF(at)), QPoint(), angleDelta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Only an event from the window system travels up to the parents (sendEvent would make it a
    // synthesized one again).
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
}

// How many pixels of a grabbed frame, in a band `width` wide just outside `rect` on its left, top and
// right (below it is the reflection), differ from black.
int litPixelsAround(const QImage& frame, const QRect& rect, int width) {
    int lit = 0;
    const QRect outer = rect.adjusted(-width, -width, width, 0);
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (rect.contains(x, y) || !frame.rect().contains(x, y))
                continue;
            if ((frame.pixel(x, y) & 0xFFFFFF) != 0)
                ++lit;
        }
    }
    return lit;
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyTable_data();
    void keyTable();
    void initialJump_data();
    void initialJump();
    void jumpWhileTheTrackBarHasTheFocus();
    void jumpRule_data();
    void jumpRule();
    void wheelNotches_data();
    void wheelNotches();
    void wheel_data();
    void wheel();
    void thumbBetweenCovers_data();
    void thumbBetweenCovers();
    void dragReportsWhileMoving();
    void trackBarKeys_data();
    void trackBarKeys();
    void focusReturnsToTheCovers_data();
    void focusReturnsToTheCovers();
    void focusShows();
    void captionFollowsTheCurrentFamily();
};

void TestNavigation::keyTable_data() {
    QTest::addColumn<int>("families");
    QTest::addColumn<int>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expected");

    const Qt::KeyboardModifiers none;
    QTest::newRow("Left") << 20 << 9 << Qt::Key_Left << none << 8;
    QTest::newRow("Up") << 20 << 9 << Qt::Key_Up << none << 8;
    QTest::newRow("Right") << 20 << 9 << Qt::Key_Right << none << 10;
    QTest::newRow("Down") << 20 << 9 << Qt::Key_Down << none << 10;
    QTest::newRow("Home") << 20 << 9 << Qt::Key_Home << none << 0;
    QTest::newRow("End") << 20 << 9 << Qt::Key_End << none << 19;
    QTest::newRow("Page Up") << 20 << 9 << Qt::Key_PageUp << none << 6;
    QTest::newRow("Page Down") << 20 << 9 << Qt::Key_PageDown << none << 12;
    QTest::newRow("Page Down near the end: the last") << 11 << 9 << Qt::Key_PageDown << none << 10;
    QTest::newRow("Page Up near the start: the first") << 20 << 1 << Qt::Key_PageUp << none << 0;
    QTest::newRow("Left on the first") << 20 << 0 << Qt::Key_Left << none << 0;
    QTest::newRow("Right on the last") << 20 << 19 << Qt::Key_Right << none << 19;
    QTest::newRow("Shift+Right like Right")
        << 20 << 9 << Qt::Key_Right << Qt::KeyboardModifiers(Qt::ShiftModifier) << 10;
    QTest::newRow("Ctrl+Left like Left")
        << 20 << 9 << Qt::Key_Left << Qt::KeyboardModifiers(Qt::ControlModifier) << 8;
    QTest::newRow("another key") << 20 << 9 << Qt::Key_F5 << none << 9;
}

void TestNavigation::keyTable() {
    QFETCH(int, families);
    QFETCH(int, start);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expected);
    Window w(numbered(families));
    QVERIFY(w.show());
    w.moveTo(start);
    QVERIFY(w.window->CoverFlowKeys->hasFocus());

    w.key(key, modifiers);
    QCOMPARE(w.index(), expected);
    QCOMPARE(w.thumb(), double(expected));
    // The covers slide to their places around the new current one.
    w.clock.advanceMs(600);
    QCOMPARE(w.cover(expected)->position().x(), 0.0f);
    QCOMPARE(w.cover(expected)->rotationY(), 0.0f);
}

void TestNavigation::initialJump_data() {
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");

    const QStringList sorted = {QStringLiteral("Arial"),    QStringLiteral("Bodoni"),
                                QStringLiteral("Garamond"), QStringLiteral("Gill Sans"),
                                QStringLiteral("Optima"),   QStringLiteral("Roboto"),
                                QStringLiteral("Univers"),  QStringLiteral("Verdana")};
    QTest::newRow("g") << sorted << 0 << QStringLiteral("g") << 2;
    QTest::newRow("G") << sorted << 0 << QStringLiteral("G") << 2;
    QTest::newRow("g again: stays") << sorted << 2 << QStringLiteral("g") << 2;
    QTest::newRow("g from the second G family") << sorted << 3 << QStringLiteral("g") << 2;
    QTest::newRow("q without Q: the first later initial") << sorted << 0 << QStringLiteral("q") << 5;
    QTest::newRow("z without Z: nothing") << sorted << 4 << QStringLiteral("z") << 4;
    QTest::newRow("a digit before every letter") << sorted << 4 << QStringLiteral("7") << 0;
    QTest::newRow("umlaut: nothing") << sorted << 4 << QStringLiteral("ü") << 4;
    QTest::newRow("hyphen: nothing") << sorted << 4 << QStringLiteral("-") << 4;
    QTest::newRow("space: nothing") << sorted << 4 << QStringLiteral(" ") << 4;

    const QStringList digits = {QStringLiteral("1942"), QStringLiteral("5th Avenue"), QStringLiteral("8bit"),
                                QStringLiteral("Alpha")};
    QTest::newRow("7: the first with 8") << digits << 0 << QStringLiteral("7") << 2;
    QTest::newRow("9: the first letter") << digits << 0 << QStringLiteral("9") << 3;
    QTest::newRow("1") << digits << 3 << QStringLiteral("1") << 0;

    // The catalogue's order, not the names' order: the first family at or after the letter.
    const QStringList unsorted = {QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("Beta")};
    QTest::newRow("unsorted: b finds the first later one") << unsorted << 2 << QStringLiteral("b") << 0;
    QTest::newRow("unsorted: a") << unsorted << 2 << QStringLiteral("a") << 0;

    const QStringList special = {QStringLiteral("alpha"), QStringLiteral("Ägypten"), QStringLiteral("Zulu")};
    QTest::newRow("lower-case initial") << special << 2 << QStringLiteral("A") << 0;
    QTest::newRow("an initial above Z comes after every key") << special << 0 << QStringLiteral("b") << 1;
}

void TestNavigation::initialJump() {
    QFETCH(QStringList, families);
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    Window w(families);
    QVERIFY(w.show());
    w.moveTo(start);
    w.type(typed);
    QCOMPARE(w.index(), expected);
    QCOMPARE(w.thumb(), double(expected));
}

void TestNavigation::jumpWhileTheTrackBarHasTheFocus() {
    Window w({QStringLiteral("Arial"), QStringLiteral("Bodoni"), QStringLiteral("Garamond"),
              QStringLiteral("Optima")});
    QVERIFY(w.show());
    w.window->TrackBar->setFocus();
    QTRY_VERIFY(w.window->TrackBar->hasFocus());
    w.moveTo(0);
    QTest::keyClick(w.window->windowHandle(), Qt::Key_O);
    QCOMPARE(w.index(), 3);
    QCOMPARE(w.thumb(), 3.0);
    // The track bar's own keys apply after the jump as well; a typed character is none of them.
    QVERIFY(w.window->TrackBar->hasFocus());
    w.type(QStringLiteral("b"));
    QCOMPARE(w.index(), 1);
}

void TestNavigation::jumpRule_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected"); // -1: not found
    QTest::newRow("an empty name never matches")
        << QStringList{QString(), QStringLiteral("Beta")} << QStringLiteral("a") << 1;
    QTest::newRow("only empty names") << QStringList{QString(), QString()} << QStringLiteral("0") << -1;
    QTest::newRow("no family") << QStringList{} << QStringLiteral("a") << -1;
    QTest::newRow("a null character") << QStringList{QStringLiteral("Alpha")} << QString(QChar()) << -1;
    QTest::newRow("a control character")
        << QStringList{QStringLiteral("Alpha")} << QStringLiteral("\x07") << -1;
    QTest::newRow("a letter of another script")
        << QStringList{QStringLiteral("Alpha")} << QStringLiteral("ж") << -1;
}

void TestNavigation::jumpRule() {
    QFETCH(QStringList, names);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    FontObjects fonts;
    for (const QString& name : names) {
        fonts.push_back(std::make_unique<TFontObject>());
        fonts.back()->setFontName(name);
    }
    const std::optional<int> found = familyIndexForKey(typed.isEmpty() ? QChar() : typed.front(), fonts);
    QCOMPARE(found.value_or(-1), expected);
}

void TestNavigation::wheelNotches_data() {
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QList<int>>("notches");
    QTest::newRow("classic wheel") << QList<int>{120, 120, -120} << QList<int>{1, 1, -1};
    QTest::newRow("two notches at once") << QList<int>{-240} << QList<int>{-2};
    QTest::newRow("small deltas add up") << QList<int>{40, 40, 40, 40} << QList<int>{0, 0, 1, 0};
    QTest::newRow("the rest is kept") << QList<int>{100, 100, 40} << QList<int>{0, 1, 1};
    QTest::newRow("turning back starts afresh") << QList<int>{100, -30, -90} << QList<int>{0, 0, -1};
    QTest::newRow("no delta") << QList<int>{0, 0} << QList<int>{0, 0};
}

void TestNavigation::wheelNotches() {
    QFETCH(QList<int>, deltas);
    QFETCH(QList<int>, notches);
    WheelNotches wheel;
    QList<int> got;
    for (int delta : deltas)
        got.append(wheel.add(delta));
    QCOMPARE(got, notches);
}

void TestNavigation::wheel_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<QPoint>>("deltas"); // angle deltas, one event each
    QTest::addColumn<int>("expected");

    const QPoint away(0, 120);
    const QPoint towards(0, -120);
    QTest::newRow("towards the user over a cover: the next") << "cover" << 5 << QList<QPoint>{towards} << 6;
    QTest::newRow("away over a cover: the previous") << "cover" << 5 << QList<QPoint>{away} << 4;
    QTest::newRow("over the flow's own rectangle") << "flow" << 5 << QList<QPoint>{towards, towards} << 7;
    QTest::newRow("at the first") << "cover" << 0 << QList<QPoint>{away} << 0;
    QTest::newRow("at the last") << "cover" << 9 << QList<QPoint>{towards} << 9;
    QTest::newRow("small deltas: one cover per whole notch")
        << "cover" << 5 << QList<QPoint>{{0, -30}, {0, -30}, {0, -30}, {0, -30}, {0, -30}} << 6;
    QTest::newRow("small deltas short of a notch") << "cover" << 5 << QList<QPoint>{{0, 50}, {0, 50}} << 5;
    QTest::newRow("horizontal only: nothing") << "cover" << 5 << QList<QPoint>{{120, 0}, {-240, 0}} << 5;
    QTest::newRow("above the flow's rectangle: nothing") << "outside" << 5 << QList<QPoint>{towards} << 5;
    QTest::newRow("over the track bar: nothing") << "trackbar" << 5 << QList<QPoint>{towards} << 5;
    QTest::newRow("over the bottom band: nothing") << "band" << 5 << QList<QPoint>{towards} << 5;
}

void TestNavigation::wheel() {
    QFETCH(QString, where);
    QFETCH(int, start);
    QFETCH(QList<QPoint>, deltas);
    QFETCH(int, expected);
    // Pictures as large as the demo's: the cover flow's rectangle reaches down into the bottom band.
    WindowOptions options;
    options.picture = QSize(300, 200);
    Window w(numbered(10), options);
    QVERIFY(w.show());
    w.moveTo(start);
    TFrmMain& window = *w.window;

    const QRect band = window.RecBottomControls->geometry();
    // The cover flow's rectangle: 974 x 431 around its origin, which stands at the logo's height
    // plus a picture's; its upper part lies above every cover.
    const float flowTop = window.CoverFlow->position().y() - 431.0f / 2;
    QPoint at;
    if (where == QLatin1String("cover"))
        at = w.pictureCentre(start);
    else if (where == QLatin1String("flow"))
        at = QPoint(20, int(flowTop) + 40);
    else if (where == QLatin1String("outside"))
        at = QPoint(20, int(flowTop) - 40);
    else if (where == QLatin1String("trackbar"))
        at = window.TrackBar->mapTo(&window, window.TrackBar->rect().center());
    else
        at = QPoint(20, band.top() + 40);
    // Over the track bar a cover's reflection lies behind it: the bar is in front.
    if (where != QLatin1String("cover") && where != QLatin1String("trackbar"))
        QVERIFY(!window.Viewport3D->objectAt(at).object);
    if (where == QLatin1String("outside"))
        QVERIFY(at.y() > 0);
    // The band lies over the lower part of the flow's rectangle, and takes the wheel itself.
    if (where == QLatin1String("band"))
        QVERIFY(at.y() < window.CoverFlow->position().y() + 431.0f / 2);

    for (const QPoint& delta : deltas)
        sendWheel(&window, at, delta);
    QCOMPARE(w.index(), expected);
    QCOMPARE(w.thumb(), double(expected));
}

void TestNavigation::thumbBetweenCovers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("2.5: the even neighbour below") << 2.5 << 2;
    QTest::newRow("3.5: the even neighbour above") << 3.5 << 4;
    QTest::newRow("2.4") << 2.4 << 2;
    QTest::newRow("2.6") << 2.6 << 3;
    QTest::newRow("beyond the end: the last") << 12.0 << 9;
}

void TestNavigation::thumbBetweenCovers() {
    QFETCH(double, value);
    QFETCH(int, expected);
    Window w(numbered(10));
    QVERIFY(w.show());
    w.moveTo(6);
    w.window->TrackBar->setFloatValue(value);
    QCOMPARE(w.index(), expected);
    // The thumb stays where it was put (within the range).
    QCOMPARE(w.thumb(), std::min(value, 9.0));
}

void TestNavigation::dragReportsWhileMoving() {
    Window w(numbered(10));
    QVERIFY(w.show());
    w.moveTo(0);
    ContinuousTrackBar* bar = w.window->TrackBar;
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    const QRect handle =
        bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
    QPoint at = handle.center();
    QTest::mousePress(bar, Qt::LeftButton, {}, at);
    QVERIFY(bar->isSliderDown());
    // Dragged by small steps: the current cover follows before the button is released, and the thumb
    // passes values between whole numbers.
    bool between = false;
    while (w.index() < 5 && at.x() < bar->width()) {
        at.rx() += 3;
        QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(bar, &move);
        between = between || w.thumb() != std::floor(w.thumb());
    }
    QVERIFY(bar->isSliderDown());
    QCOMPARE(w.index(), 5);
    QVERIFY(between);
    const double left = w.thumb();
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
    QCOMPARE(w.thumb(), left);
    QCOMPARE(w.index(), int(std::nearbyint(left)));
}

void TestNavigation::trackBarKeys_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<double>("thumb");
    QTest::addColumn<int>("expected");
    QTest::newRow("Left") << 5.0 << Qt::Key_Left << 4.0 << 4;
    QTest::newRow("Up subtracts") << 5.0 << Qt::Key_Up << 4.0 << 4;
    QTest::newRow("Right") << 5.0 << Qt::Key_Right << 6.0 << 6;
    QTest::newRow("Down adds") << 5.0 << Qt::Key_Down << 6.0 << 6;
    QTest::newRow("Home") << 5.0 << Qt::Key_Home << 0.0 << 0;
    QTest::newRow("End") << 5.0 << Qt::Key_End << 9.0 << 9;
    QTest::newRow("Page Up: nothing") << 5.0 << Qt::Key_PageUp << 5.0 << 5;
    QTest::newRow("Page Down: nothing") << 5.0 << Qt::Key_PageDown << 5.0 << 5;
    QTest::newRow("Left from between") << 2.5 << Qt::Key_Left << 1.5 << 2;
    QTest::newRow("Left at the minimum") << 0.0 << Qt::Key_Left << 0.0 << 0;
}

void TestNavigation::trackBarKeys() {
    QFETCH(double, start);
    QFETCH(Qt::Key, key);
    QFETCH(double, thumb);
    QFETCH(int, expected);
    Window w(numbered(10));
    QVERIFY(w.show());
    w.window->TrackBar->setFocus();
    QTRY_VERIFY(w.window->TrackBar->hasFocus());
    w.window->TrackBar->setFloatValue(start);
    w.key(key);
    QCOMPARE(w.thumb(), thumb);
    QCOMPARE(w.index(), expected);
    QVERIFY(w.window->TrackBar->hasFocus());
}

void TestNavigation::focusReturnsToTheCovers_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("toCovers");
    QTest::newRow("a side cover, left button") << "side cover" << Qt::LeftButton << true;
    QTest::newRow("a side cover, middle button") << "side cover" << Qt::MiddleButton << true;
    QTest::newRow("the viewport beside the covers") << "viewport" << Qt::LeftButton << true;
    QTest::newRow("the install button keeps it") << "button" << Qt::LeftButton << false;
}

void TestNavigation::focusReturnsToTheCovers() {
    QFETCH(QString, where);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, toCovers);
    Window w(numbered(10));
    QVERIFY(w.show());
    w.moveTo(4);
    w.window->TrackBar->setFocus();
    QTRY_VERIFY(w.window->TrackBar->hasFocus());

    if (where == QLatin1String("side cover")) {
        const QPoint at = w.pictureCentre(5);
        QCOMPARE(w.window->Viewport3D->objectAt(at).object, w.cover(5));
        QTest::mouseClick(w.window->Viewport3D, button, {}, at);
        QCOMPARE(w.index(), 5);
        QCOMPARE(w.thumb(), 5.0);
    } else if (where == QLatin1String("viewport")) {
        const QPoint at(10, 10);
        QVERIFY(!w.window->Viewport3D->objectAt(at).object);
        QTest::mouseClick(w.window->Viewport3D, button, {}, at);
        QCOMPARE(w.index(), 4);
    } else {
        // Without rights, so that the press changes nothing but shows its message.
        FontSandbox sandbox;
        StoreInUse refusing;
        refusing.store.rights = false;
        MessageBoxCatcher boxes;
        QWidget* install = w.window->findChild<QPushButton*>(QStringLiteral("BtnInstall"));
        QVERIFY(install);
        QTest::mouseClick(install, button);
        QCOMPARE(boxes.count(), 1);
    }
    if (toCovers)
        QTRY_VERIFY(w.window->CoverFlowKeys->hasFocus());
    else
        QTRY_VERIFY(w.window->findChild<QPushButton*>(QStringLiteral("BtnInstall"))->hasFocus());
}

void TestNavigation::focusShows() {
    Window w(numbered(10));
    QVERIFY(w.show());
    QVERIFY(w.window->CoverFlowKeys->hasFocus());
    const QRect picture(w.window->CoverFlowKeys->markedRect());
    // The current cover's picture, centred under the logo.
    QCOMPARE(picture, QRect((974 - kPictureW) / 2, 100, kPictureW, kPictureH));
    QTRY_VERIFY(litPixelsAround(w.window->grab().toImage(), picture, 6) > 2 * (kPictureW + kPictureH));

    w.window->TrackBar->setFocus();
    QTRY_VERIFY(w.window->TrackBar->hasFocus());
    QTRY_COMPARE(litPixelsAround(w.window->grab().toImage(), picture, 6), 0);
}

void TestNavigation::captionFollowsTheCurrentFamily() {
    Window w(numbered(6));
    QVERIFY(w.show());
    TFrmMain& window = *w.window;
    auto* install = window.findChild<QPushButton*>(QStringLiteral("BtnInstall"));
    QVERIFY(install);
    QCOMPARE(install->text(), QStringLiteral("Install font"));
    // A family registered by someone else counts as installed: its caption offers to uninstall.
    FontSandbox sandbox;
    QFile registry(sandbox.registry());
    QVERIFY(registry.open(QIODevice::WriteOnly));
    registry.write("\"Family04 (TrueType)\" = \"Family04.ttf\"\n");
    registry.close();
    w.key(Qt::Key_Right);
    QCOMPARE(w.index(), 4);
    QCOMPARE(install->text(), QStringLiteral("Uninstall font"));
    w.key(Qt::Key_Right);
    QCOMPARE(install->text(), QStringLiteral("Install font"));
    w.key(Qt::Key_Left);
    QCOMPARE(install->text(), QStringLiteral("Uninstall font"));
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
