// The styles of the windows: how a control's style is found, how its instance answers state
// changes over time, and what Qt's own controls look like in a themed window, read from grabbed
// pixels. Time is stepped by hand (AnimationClock), so every colour is checked at a known moment.

#include "AnimationClock.h"

#include "styles/AppIcon.h"
#include "styles/DarkTheme.h"
#include "styles/ListStyles.h"
#include "styles/StandardStyle.h"
#include "styles/StyleInstance.h"
#include "styles/StyleLayout.h"
#include "styles/StyleScale.h"
#include "styles/ThemeStyle.h"
#include "styles/TileStyle.h"
#include "styles/WindowTheme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QtTest>

using namespace styles;

namespace {

QColor colour(quint32 value) {
    return argb(value);
}

// Whether two colours agree within `tolerance` on every channel.
bool near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor& c) {
    return c.name(QColor::HexArgb);
}

QColor pixel(QWidget* widget, QPoint at) {
    const QImage image = widget->grab().toImage();
    // LETTRINO_STYLE_SHOTS=DIR keeps every grabbed picture, to look at when a check fails.
    if (const QString dir = qEnvironmentVariable("LETTRINO_STYLE_SHOTS"); !dir.isEmpty()) {
        static int count = 0;
        image.save(QStringLiteral("%1/%2-%3.png").arg(dir).arg(++count).arg(widget->objectName()));
    }
    return image.pixelColor(at);
}

// The colour of a vertical two-stop gradient over `height` pixels, at pixel row `row`.
QColor gradientAt(const QColor& top, const QColor& bottom, int row, int height) {
    const double t = (row + 0.5) / height;
    return QColor(int(top.red() + (bottom.red() - top.red()) * t),
                  int(top.green() + (bottom.green() - top.green()) * t),
                  int(top.blue() + (bottom.blue() - top.blue()) * t));
}

// The instance of a control's style, or of a nested control in it ("vtrack/thumb").
StyleInstance* instanceOf(QWidget* control, const QString& path = {}) {
    ThemeStyle* style = themeStyleFor(control);
    StyleInstance* instance = style ? style->instanceOf(control) : nullptr;
    for (const auto& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        instance = instance ? instance->nested(part) : nullptr;
    return instance;
}

// The pointer over a control at `at`, as Qt tells a widget that tracks hovering. Sent directly:
// a real pointer is shared with every other test on the display.
void hover(QWidget* control, QPoint at) {
    const QPointF global = control->mapToGlobal(QPointF(at));
    QHoverEvent enter(QEvent::HoverEnter, at, global, QPointF(-1, -1));
    QHoverEvent move(QEvent::HoverMove, at, global, QPointF(at));
    if (!control->underMouse())
        QApplication::sendEvent(control, &enter);
    QApplication::sendEvent(control, &move);
    control->setAttribute(Qt::WA_UnderMouse, true);
}

void unhover(QWidget* control) {
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(-1, -1));
    QApplication::sendEvent(control, &leave);
    control->setAttribute(Qt::WA_UnderMouse, false);
}

bool pointedAt(QWidget* control, const QString& path = {}) {
    StyleInstance* instance = instanceOf(control, path);
    return instance && instance->state(StateProperty::IsMouseOver);
}

const StyleObject& entry(const StyleBook& book, const char* name) {
    const StyleObject* found = book.find(QString::fromLatin1(name));
    if (!found)
        qFatal("no entry %s", name);
    return *found;
}

} // namespace

class TestStyles : public QObject {
    Q_OBJECT

private:
    // The books as the list window loads them, after the main window's theme.
    std::shared_ptr<StyleBook> fMainTheme = darkTheme(QStringLiteral("StyleBook1"));
    std::shared_ptr<StyleBook> fTiles = listTileStyles(QStringLiteral("StyleBook1"));
    std::shared_ptr<StyleBook> fLists = listBoxStyles(QStringLiteral("StyleBook2"));
    std::shared_ptr<StyleBook> fListTheme = darkTheme(QStringLiteral("StyleBook3"));
    StyleLibrary fLibrary{standardStyle()};

    // A dark window of the given size with the main window's theme.
    std::unique_ptr<QWidget> darkWindow(QSize size = {400, 300}) {
        auto window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("darkWindow"));
        window->resize(size);
        applyWindowLook(window.get(), {fMainTheme, std::nullopt}, fLibrary);
        return window;
    }

    static void showAndWait(QWidget* window) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

private Q_SLOTS:
    void initTestCase() {
        fLibrary.load(fMainTheme);
        fLibrary.load(fTiles);
        fLibrary.load(fLists);
        fLibrary.load(fListTheme);
    }

    // ---- finding a style ----

    void lookup_data() {
        QTest::addColumn<bool>("themed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("native");
        const int button = int(ControlKind::PushButton);
        QTest::newRow("no name: the kind's default from the theme")
            << true << QString() << button << QStringLiteral("buttonstyle") << false;
        QTest::newRow("a name in another letter case")
            << true << QStringLiteral("ButtonStyle") << button << QStringLiteral("buttonstyle") << false;
        QTest::newRow("a name no book holds falls back to the kind's default")
            << true << QStringLiteral("nosuchstyle") << button << QStringLiteral("buttonstyle") << false;
        QTest::newRow("a tile style from a loaded book, not the theme")
            << true << QStringLiteral("itemstyle") << int(ControlKind::ListBoxItem)
            << QStringLiteral("ItemStyle") << false;
        QTest::newRow("the list style in capitals")
            << true << QStringLiteral("LISTBOX1STYLE1") << int(ControlKind::ListBox)
            << QStringLiteral("ListBox1Style1") << false;
        QTest::newRow("a nested control's style by name")
            << true << QStringLiteral("ScrollBarTopButton") << button << QStringLiteral("scrollbartopbutton")
            << false;
        QTest::newRow("without a theme: the standard style")
            << false << QString() << button << QStringLiteral("buttonstyle") << true;
        QTest::newRow("without a theme a named style is still found in the books")
            << false << QStringLiteral("customCheck2") << int(ControlKind::CheckBox)
            << QStringLiteral("customcheck2") << false;
        QTest::newRow("without a theme an unknown name gives the standard default")
            << false << QStringLiteral("nosuchstyle") << int(ControlKind::TrackBar)
            << QStringLiteral("trackbarstyle") << true;
    }
    void lookup() {
        QFETCH(bool, themed);
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, found);
        QFETCH(bool, native);
        const StyleObject* style =
            fLibrary.find(themed ? fMainTheme.get() : nullptr, name, ControlKind(kind));
        QVERIFY(style);
        QCOMPARE(style->styleName, found);
        QCOMPARE(style->kind == ObjectKind::Native, native);
    }

    void lookupOrder() {
        // The window's theme comes before every loaded book; among loaded books the latest wins.
        auto own = std::make_shared<StyleBook>(QStringLiteral("own"));
        own->add(StyleObject::layout(QStringLiteral("ItemStyle")).withOpacity(0.5));
        auto first = std::make_shared<StyleBook>(QStringLiteral("first"));
        first->add(StyleObject::layout(QStringLiteral("shared")).withOpacity(0.25));
        first->add(StyleObject::layout(QStringLiteral("buttonstyle")).withOpacity(0.125));
        auto second = std::make_shared<StyleBook>(QStringLiteral("second"));
        second->add(StyleObject::layout(QStringLiteral("SHARED")).withOpacity(0.75));
        StyleLibrary library(standardStyle());
        library.load(first);
        library.load(second);
        QCOMPARE(library.find(own.get(), QStringLiteral("itemstyle"), ControlKind::ListBoxItem)->opacity,
                 0.5);
        QCOMPARE(library.findNamed(nullptr, QStringLiteral("shared"))->opacity, 0.75);
        // The standard style comes before the loaded books.
        QCOMPARE(library.find(nullptr, QStringLiteral("buttonstyle"), ControlKind::PushButton)->kind,
                 ObjectKind::Native);

        // The last resort is the default of the kind a control derives from.
        auto sparse = std::make_shared<StyleBook>(QStringLiteral("sparse"));
        sparse->add(StyleObject::native(QStringLiteral("listboxstyle")));
        StyleLibrary bare(sparse);
        const StyleObject* style = bare.find(nullptr, {}, ControlKind::ComboListBox);
        QVERIFY(style);
        QCOMPARE(style->styleName, QStringLiteral("listboxstyle"));
        QVERIFY(!bare.find(nullptr, {}, ControlKind::PushButton));
    }

    void partSearch() {
        // Parts are found in any letter case, but not inside a nested control's own style.
        const StyleObject& list = entry(*fLists, "ListBox1Style1");
        QVERIFY(list.part(QStringLiteral("SELECTION")));
        QCOMPARE(list.part(QStringLiteral("vscrollbar"))->controlStyle,
                 QStringLiteral("ListBox1vscrollbar1"));
        StyleInstance instance(entry(*fLists, "ListBox1vscrollbar1"), &fLibrary, fListTheme.get());
        QVERIFY(!instance.part(QStringLiteral("thumb")));
        StyleInstance* track = instance.nested(QStringLiteral("VTrack"));
        QVERIFY(track);
        QVERIFY(track->nested(QStringLiteral("thumb")));
        QCOMPARE(track->nested(QStringLiteral("thumb"))->root().styleName, QStringLiteral("vthumbstyle"));
    }

    // ---- state reactions over time ----

    void buttonTransitions() {
        AnimationClock clock;
        StyleInstance instance(entry(*fMainTheme, "buttonstyle"), &fLibrary, fMainTheme.get());
        instance.start();
        const auto top = [&] { return instance.part(QStringLiteral("background"))->fill.firstColour(); };
        QCOMPARE(top(), colour(0xFF505050));

        instance.setState(StateProperty::IsMouseOver, true);
        clock.advanceMs(100);
        QVERIFY2(near(top(), colour(0xFF5B5B5B), 2), qPrintable(describe(top())));
        clock.advanceMs(100);
        QCOMPARE(top(), colour(0xFF666666));

        instance.setState(StateProperty::IsPressed, true);
        clock.advanceMs(200);
        QCOMPARE(top(), colour(0xFF404040));
        instance.setState(StateProperty::IsPressed, false);
        clock.advanceMs(200);
        QCOMPARE(top(), colour(0xFF666666));
        instance.setState(StateProperty::IsMouseOver, false);
        clock.advanceMs(200);
        QCOMPARE(top(), colour(0xFF505050));
        QVERIFY(!instance.isAnimating());
    }

    void stateChangeFinishesRunningAnimations() {
        // Pressed 50 ms into the pointer-over transition: that one jumps to its end first, and the
        // pressed transition runs from 666666.
        AnimationClock clock;
        StyleInstance instance(entry(*fMainTheme, "buttonstyle"), &fLibrary, fMainTheme.get());
        instance.start();
        const auto top = [&] { return instance.part(QStringLiteral("background"))->fill.firstColour(); };
        instance.setState(StateProperty::IsMouseOver, true);
        clock.advanceMs(50);
        QVERIFY(near(top(), colour(0xFF565656), 2));
        instance.setState(StateProperty::IsPressed, true);
        QCOMPARE(top(), colour(0xFF666666));
        clock.advanceMs(100);
        QVERIFY2(near(top(), colour(0xFF535353), 2), qPrintable(describe(top())));
        // Only the first stop moves.
        QCOMPARE(instance.part(QStringLiteral("background"))->fill.stops.back().colour, colour(0xFF303030));
    }

    void trackBarThumbRestsLighterAfterThePointer() {
        AnimationClock clock;
        StyleInstance instance(entry(*fMainTheme, "trackbarstyle"), &fLibrary, fMainTheme.get());
        instance.start();
        StyleInstance* thumb = instance.nested(QStringLiteral("thumb"));
        QVERIFY(thumb);
        const auto top = [&] { return thumb->part(QStringLiteral("circle"))->fill.firstColour(); };
        QCOMPARE(top(), colour(0xFF606060));
        thumb->setState(StateProperty::IsMouseOver, true);
        QCOMPARE(top(), colour(0xFF808080));
        clock.advanceMs(100);
        QCOMPARE(top(), colour(0xFFCCCCCC));
        thumb->setState(StateProperty::IsMouseOver, false);
        clock.advanceMs(100);
        QCOMPARE(top(), colour(0xFF808080));
    }

    void installedMark_data() {
        QTest::addColumn<bool>("checkedBeforeStart");
        QTest::newRow("checked when the style is instantiated") << true;
        QTest::newRow("checked later") << false;
    }
    void installedMark() {
        QFETCH(bool, checkedBeforeStart);
        AnimationClock clock;
        StyleInstance instance(entry(*fTiles, "customcheck2"), &fLibrary, fListTheme.get());
        const auto opacity = [&] { return instance.root().binding(QStringLiteral("checkmark"))->opacity; };
        if (checkedBeforeStart)
            instance.setState(StateProperty::IsChecked, true);
        instance.start();
        // The mark starts invisible (the enabled vanishing animation).
        QCOMPARE(opacity(), 0.0);
        if (!checkedBeforeStart)
            instance.setState(StateProperty::IsChecked, true);
        clock.advanceMs(100);
        QVERIFY2(std::abs(opacity() - 0.5) < 0.02, qPrintable(QString::number(opacity())));
        clock.advanceMs(100);
        QCOMPARE(opacity(), 1.0);
        // Unchecked: gone at once.
        instance.setState(StateProperty::IsChecked, false);
        clock.advanceMs(0);
        QCOMPARE(opacity(), 0.0);
    }

    // ---- what the controls look like ----

    void buttonFace() {
        AnimationClock clock;
        auto window = darkWindow();
        auto* button = new QPushButton(QStringLiteral("Details"), window.get());
        button->setGeometry(40, 40, 80, 22);
        auto* other = new QPushButton(QStringLiteral("Other"), window.get());
        other->setGeometry(200, 40, 80, 22);
        other->setFocus();
        showAndWait(window.get());

        // Row 1 is the first inside the outline: the gradient's top.
        const QPoint top(40, 1);
        QVERIFY2(near(pixel(button, top), gradientAt(colour(0xFF505050), colour(0xFF303030), 1, 22), 4),
                 qPrintable(describe(pixel(button, top))));
        QVERIFY(near(pixel(button, {0, 11}), colour(0xFF222222), 4));

        hover(button, QPoint(40, 11));
        QVERIFY(pointedAt(button));
        clock.advanceMs(200);
        QVERIFY2(near(pixel(button, top), gradientAt(colour(0xFF666666), colour(0xFF303030), 1, 22), 4),
                 qPrintable(describe(pixel(button, top))));

        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, 11));
        clock.advanceMs(200);
        QVERIFY2(near(pixel(button, top), gradientAt(colour(0xFF404040), colour(0xFF303030), 1, 22), 4),
                 qPrintable(describe(pixel(button, top))));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(40, 11));
        clock.advanceMs(200);
        QVERIFY(near(pixel(button, top), gradientAt(colour(0xFF666666), colour(0xFF303030), 1, 22), 4));
        // The caption in the theme's text colour.
        const QImage face = button->grab().toImage();
        bool light = false;
        for (int x = 0; x < face.width() && !light; ++x)
            for (int y = 0; y < face.height() && !light; ++y)
                light = near(face.pixelColor(x, y), colour(0xFFE0E0E0), 12);
        QVERIFY(light);
    }

    void focusGlow() {
        auto window = darkWindow();
        auto* button = new QPushButton(QStringLiteral("Install"), window.get());
        button->setGeometry(40, 40, 80, 22);
        auto* other = new QPushButton(QStringLiteral("Other"), window.get());
        other->setGeometry(200, 40, 80, 22);
        other->setFocus();
        showAndWait(window.get());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        // Just left of the button: the window's background, until the button has the focus.
        const QPoint beside(39, 51);
        QVERIFY2(near(pixel(window.get(), beside), colour(0xFF505050)),
                 qPrintable(describe(pixel(window.get(), beside))));
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        const QColor glow = pixel(window.get(), beside);
        QVERIFY2(glow.red() > 0xA0 && glow.red() > glow.green() + 0x20 && glow.green() > glow.blue() + 0x20,
                 qPrintable(describe(glow)));
        // Gone again when the focus moves on.
        other->setFocus();
        QTRY_VERIFY(near(pixel(window.get(), beside), colour(0xFF505050)));
    }

    void listSelectionAndFocusGlow() {
        auto window = darkWindow({300, 300});
        auto* list = new QListView(window.get());
        // The name in another letter case finds the same style.
        setStyleName(list, QStringLiteral("listbox1style1"));
        list->setGeometry(20, 20, 200, 200);
        QStandardItemModel model;
        for (int i = 0; i < 40; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("Family %1").arg(i)));
        list->setModel(&model);
        auto* other = new QPushButton(QStringLiteral("Other"), window.get());
        other->setGeometry(20, 250, 80, 22);
        other->setFocus();
        showAndWait(window.get());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        list->setCurrentIndex(model.index(1, 0));

        const QRect item = list->visualRect(model.index(1, 0));
        const QPoint inSelection = list->viewport()->mapTo(list, item.topLeft() + QPoint(2, 2));
        QVERIFY2(near(pixel(list, inSelection), colour(0xFFEE0000)),
                 qPrintable(describe(pixel(list, inSelection))));
        const QRect unselected = list->visualRect(model.index(3, 0));
        QCOMPARE(pixel(list, list->viewport()->mapTo(list, unselected.topLeft() + QPoint(2, 2))),
                 colour(0xFF000000));
        // The grey frame, whole at its square corners too.
        QVERIFY(near(pixel(list, {0, 100}), colour(0xFF8E8E8E)));
        QCOMPARE(pixel(list, {0, 0}), colour(0xFF8E8E8E));
        QCOMPARE(pixel(list, {199, 199}), colour(0xFF8E8E8E));
        // The amber scroll thumb, 16 wide.
        QCOMPARE(list->verticalScrollBar()->width(), 16);

        // The blue glow just below the list while it has the focus.
        const QPoint below(120, 220);
        QVERIFY(near(pixel(window.get(), below), colour(0xFF505050)));
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
        const QColor glow = pixel(window.get(), below);
        QVERIFY2(glow.blue() > glow.red() + 0x30 && glow.blue() > glow.green() + 0x10,
                 qPrintable(describe(glow)));
        other->setFocus();
        QTRY_VERIFY(near(pixel(window.get(), below), colour(0xFF505050)));
    }

    void listScrollBarsMeetOnTheBarsBackground() {
        // Items wider and taller than the list: both scroll bars. The vertical one is docked first
        // and so runs down past the end of the horizontal one; the square where they meet shows the
        // bars' background xFF484848, not the list's black.
        auto window = darkWindow({300, 300});
        auto* list = new QListView(window.get());
        setStyleName(list, QStringLiteral("ListBox1Style1"));
        list->setGeometry(20, 20, 200, 200);
        QStandardItemModel model;
        for (int i = 0; i < 40; ++i)
            model.appendRow(
                new QStandardItem(QStringLiteral("A family name far too long for the list %1").arg(i)));
        list->setModel(&model);
        showAndWait(window.get());
        QTRY_VERIFY(list->verticalScrollBar()->isVisible() && list->horizontalScrollBar()->isVisible());
        const QPoint corner(list->verticalScrollBar()->mapTo(list, QPoint(8, 0)).x(),
                            list->horizontalScrollBar()->mapTo(list, QPoint(0, 8)).y());
        QCOMPARE(pixel(list, corner), colour(0xFF484848));
        // The frame still goes round it.
        QVERIFY(near(pixel(list, {199, corner.y()}), colour(0xFF8E8E8E)));
        QVERIFY(near(pixel(list, {corner.x(), 199}), colour(0xFF8E8E8E)));
    }

    void trackBarThumbPixels() {
        AnimationClock clock;
        auto window = darkWindow();
        auto* slider = new QSlider(Qt::Horizontal, window.get());
        slider->setGeometry(20, 20, 300, 24);
        slider->setRange(0, 100);
        slider->setValue(50);
        showAndWait(window.get());
        const QRect handle = [&] {
            const auto option = sliderOption(slider);
            return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                                   slider);
        }();
        QCOMPARE(handle.size(), QSize(15, 14));
        // The circle is 12 across, centred on the thumb; near its top, below its outline (row 0, and
        // the edge of row 1), it shows the top stop.
        const QPoint centre = handle.center();
        // The circle stands one row below the thumb's place (centred in the overhanging 18 rows).
        const int row = 2;
        const QPoint nearTop(centre.x(), handle.top() + 1 + row);
        QVERIFY2(near(pixel(slider, nearTop), gradientAt(colour(0xFF606060), colour(0xFF303030), row, 12), 6),
                 qPrintable(describe(pixel(slider, nearTop))));

        hover(slider, centre);
        QVERIFY(pointedAt(slider, QStringLiteral("thumb")));
        clock.advanceMs(100);
        QVERIFY2(near(pixel(slider, nearTop), gradientAt(colour(0xFFCCCCCC), colour(0xFF303030), row, 12), 6),
                 qPrintable(describe(pixel(slider, nearTop))));
        unhover(slider);
        QVERIFY(!pointedAt(slider, QStringLiteral("thumb")));
        clock.advanceMs(100);
        QVERIFY2(near(pixel(slider, nearTop), gradientAt(colour(0xFF808080), colour(0xFF303030), row, 12), 6),
                 qPrintable(describe(pixel(slider, nearTop))));
    }

    // A track bar laid out twice as large (a desktop text twice as large) draws its groove and thumb
    // twice as large: the places the style gives them, and the thumb as painted.
    void trackBarGrowsWithItsLayout() {
        auto window = darkWindow({800, 200});
        auto* small = new QSlider(Qt::Horizontal, window.get());
        small->setGeometry(20, 20, 300, 24);
        auto* large = new QSlider(Qt::Horizontal, window.get());
        large->setGeometry(20, 80, 600, 48);
        setLayoutScale(large, 2);
        for (QSlider* slider : {small, large}) {
            slider->setRange(0, 100);
            slider->setValue(50);
        }
        showAndWait(window.get());
        const auto place = [](QSlider* slider, QStyle::SubControl part) {
            const auto option = sliderOption(slider);
            return slider->style()->subControlRect(QStyle::CC_Slider, &option, part, slider);
        };
        const QRect groove = place(small, QStyle::SC_SliderGroove);
        const QRect handle = place(small, QStyle::SC_SliderHandle);
        QVERIFY(!groove.isEmpty());
        QCOMPARE(place(large, QStyle::SC_SliderGroove), QRect(groove.topLeft() * 2, groove.size() * 2));
        // Where the thumb stands along the groove is rounded to whole pixels at either size.
        const QRect largeHandle = place(large, QStyle::SC_SliderHandle);
        QCOMPARE(largeHandle.size(), handle.size() * 2);
        QCOMPARE(largeHandle.top(), handle.top() * 2);
        QVERIFY(std::abs(largeHandle.left() - handle.left() * 2) <= 1);
        QCOMPARE(large->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, large), handle.width() * 2);

        // Down the thumb's middle, from the top to the bottom of its light outline (nothing else
        // in the slider is as light), twice as many rows.
        const auto paintedRows = [](QSlider* slider, int x) {
            const QImage image = slider->grab().toImage();
            int top = -1;
            int bottom = -1;
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixelColor(x, y).lightness() > 160) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
            }
            return std::pair(top, bottom);
        };
        const auto [smallTop, smallBottom] = paintedRows(small, handle.center().x());
        const auto [largeTop, largeBottom] = paintedRows(large, handle.center().x() * 2);
        QVERIFY2(smallTop > 0, "the thumb is painted inside the slider");
        const int smallSpan = smallBottom - smallTop + 1;
        const int largeSpan = largeBottom - largeTop + 1;
        QVERIFY2(
            std::abs(largeSpan - 2 * smallSpan) <= 2,
            qPrintable(QStringLiteral("%1 rows at scale 1, %2 at scale 2").arg(smallSpan).arg(largeSpan)));
        QVERIFY(std::abs(largeTop - 2 * smallTop) <= 2);
    }

    void scrollBarArrowAndThumb() {
        AnimationClock clock;
        auto window = darkWindow();
        auto* bar = new QScrollBar(Qt::Vertical, window.get());
        bar->setGeometry(20, 20, 16, 200);
        bar->setRange(0, 100);
        bar->setPageStep(50);
        showAndWait(window.get());
        const auto option = sliderOption(bar);
        const QRect up =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, bar);
        const QRect thumb =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        QCOMPARE(up, QRect(0, 0, 16, 18));

        // The arrow's triangle turns from black to xFF202020 under the pointer.
        const QPoint arrow = up.center() + QPoint(0, 2);
        QCOMPARE(pixel(bar, arrow), colour(0xFF000000));
        hover(bar, up.center());
        QVERIFY(pointedAt(bar, QStringLiteral("topbutton")));
        clock.advanceMs(100);
        QVERIFY2(near(pixel(bar, arrow), colour(0xFF202020), 2), qPrintable(describe(pixel(bar, arrow))));

        // The thumb's first stop (its left side) turns to xFFF9DDA2.
        const QPoint thumbLeft(thumb.left() + 2, thumb.center().y());
        const QColor before = pixel(bar, thumbLeft);
        QVERIFY2(before.red() > 0xC0 && before.blue() < 0x60, qPrintable(describe(before)));
        hover(bar, thumb.center());
        QVERIFY(pointedAt(bar, QStringLiteral("vtrack/thumb")));
        QVERIFY(!pointedAt(bar, QStringLiteral("topbutton")));
        clock.advanceMs(100);
        const QColor after = pixel(bar, thumbLeft);
        QVERIFY2(after.blue() > before.blue() + 0x30, qPrintable(describe(before) + " " + describe(after)));
    }

    void comboListFadesAndShowsTheChosenEntry() {
        AnimationClock clock;
        auto window = darkWindow();
        auto* combo = new QComboBox(window.get());
        combo->addItems({QStringLiteral("TrueType"), QStringLiteral("OpenType")});
        combo->setGeometry(40, 40, 100, 22);
        showAndWait(window.get());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(near(pixel(combo, {50, 1}), gradientAt(colour(0xFF505050), colour(0xFF303030), 1, 22), 4));

        combo->showPopup();
        QWidget* popup = combo->view()->window();
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->windowOpacity(), 0.0);
        clock.advanceMs(50);
        QVERIFY2(std::abs(popup->windowOpacity() - 0.47) < 0.03,
                 qPrintable(QString::number(popup->windowOpacity())));
        clock.advanceMs(50);
        QVERIFY(std::abs(popup->windowOpacity() - 0.94) < 0.01);

        // The chosen entry on brown.
        const QRect chosen = combo->view()->visualRect(combo->model()->index(0, 0));
        const QImage list = combo->view()->viewport()->grab().toImage();
        QVERIFY2(near(list.pixelColor(chosen.right() - 3, chosen.center().y()), colour(0xFF936639)),
                 qPrintable(describe(list.pixelColor(chosen.right() - 3, chosen.center().y()))));
        const QRect other = combo->view()->visualRect(combo->model()->index(1, 0));
        QVERIFY(near(list.pixelColor(other.right() - 3, other.center().y()), colour(0xFF333333), 6) ||
                list.pixelColor(other.right() - 3, other.center().y()).alpha() == 0);

        // Closing fades a stand-in out over 0.1 s; the list itself is gone at once.
        combo->hidePopup();
        QVERIFY(!popup->isVisible());
        QWidget* standIn = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("popupFadeStandIn") && top->isVisible())
                standIn = top;
        }
        QVERIFY(standIn);
        QPointer<QWidget> guard(standIn);
        clock.advanceMs(50);
        QVERIFY(guard && std::abs(guard->windowOpacity() - 0.47) < 0.03);
        clock.advanceMs(60);
        QTRY_VERIFY(!guard || !guard->isVisible());
    }

    void dialogKeepsTheLightLook() {
        auto window = darkWindow();
        showAndWait(window.get());
        // A dialog opened from the dark window, as the About dialog is.
        QDialog dialog(window.get());
        dialog.resize(237, 107);
        auto* close = new QPushButton(QStringLiteral("Schließen"), &dialog);
        close->setGeometry(79, 72, 80, 22);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!qobject_cast<ThemeStyle*>(close->style()));
        QVERIFY(!qobject_cast<ThemeStyle*>(dialog.style()));
        const QColor background = pixel(&dialog, {5, 5});
        QVERIFY2(background.lightness() > 200, qPrintable(describe(background)));
        const QColor face = pixel(close, {4, 11});
        QVERIFY2(face.lightness() > 180, qPrintable(describe(face)));
        // Beside it the window stays dark, and so do controls made in it later.
        QVERIFY(near(pixel(window.get(), {5, 5}), colour(0xFF505050)));
        auto* late = new QPushButton(QStringLiteral("Late"), window.get());
        late->setGeometry(10, 10, 80, 22);
        late->show();
        QTRY_VERIFY(qobject_cast<ThemeStyle*>(late->style()));
        QVERIFY(near(pixel(late, {40, 1}), gradientAt(colour(0xFF505050), colour(0xFF303030), 1, 22), 4));
    }

    void windowBackground_data() {
        QTest::addColumn<bool>("ownFill");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("the theme's background style") << false << colour(0xFF505050);
        QTest::newRow("the window's own fill") << true << colour(0xFF000000);
    }
    void windowBackground() {
        QFETCH(bool, ownFill);
        QFETCH(QColor, expected);
        QWidget window;
        window.resize(100, 100);
        WindowLook look{fListTheme, std::nullopt};
        if (ownFill)
            look.fill = Fill::solid(colour(0xFF000000));
        applyWindowLook(&window, look, fLibrary);
        QCOMPARE(window.grab().toImage().pixelColor(50, 50), expected);
    }

    // ---- the list window's styles as data ----

    void tileGeometry() {
        // Pictures of 200 x 150 give tiles of 220 x 195.
        const StyleObject& item = entry(*fTiles, "ItemStyle");
        const StyleObject& check = entry(*fTiles, "customcheck2");
        const TileParts parts = tileParts(item, check, QRectF(0, 0, 220, 195));
        QCOMPARE(parts.picture, QRectF(10, 10, 200, 150));
        QCOMPARE(parts.nameBand, QRectF(10, 160, 200, 25));
        // The mark's right edge 5 inside the picture area, on its bottom edge.
        QCOMPARE(parts.mark, QRectF(155, 110, 50, 50));
        const auto look = tileLook(item, check);
        QVERIFY(look);
        QCOMPARE(look->nameColour, colour(0xFFFFFFFF));
        QCOMPARE(look->nameFontSize, 18.0);
        QCOMPARE(look->markFadeInSeconds, 0.2);
        const auto list = listLook(entry(*fLists, "ListBox1Style1"));
        QVERIFY(list);
        QCOMPARE(list->contentPadding, (Margins{10, 10, 10, 0}));
        QCOMPARE(list->selection.firstColour(), colour(0xFFEE0000));
        QCOMPARE(list->focusGlow->colour, colour(0x82005ACC));
        const auto found = listWindowStyles(fLibrary, fListTheme.get());
        QVERIFY(found.item && found.check && found.list);
    }

    // The tile styles twice as large: every length doubles, the rest stays.
    void tileStylesScaled() {
        const StyleObject item = scaledStyle(entry(*fTiles, "ItemStyle"), 2);
        const StyleObject check = scaledStyle(entry(*fTiles, "customcheck2"), 2);
        // Pictures of 200 x 150 in tiles whose margins and name band are twice as large.
        const TileParts parts = tileParts(item, check, QRectF(0, 0, 240, 240));
        QCOMPARE(parts.picture, QRectF(20, 20, 200, 150));
        QCOMPARE(parts.nameBand, QRectF(20, 170, 200, 50));
        QCOMPARE(parts.mark, QRectF(110, 70, 100, 100));
        const auto look = tileLook(item, check);
        QVERIFY(look);
        QCOMPARE(look->nameFontSize, 36.0);
        QCOMPARE(look->nameColour, colour(0xFFFFFFFF));
        QCOMPARE(look->markFadeInSeconds, 0.2);
        QCOMPARE(scaledStyle(item, 0).margins, item.margins);
    }

    // The two drawn pictures in the classic 16-colour palette, whatever image plugins Qt has (an
    // SVG plugin must not slip a smoothed rendering in).
    void programIconSizes() {
        const QIcon icon = programIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
        const QSet<QRgb> palette{0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
                                 0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                                 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
        for (const int side : {16, 32}) {
            const QImage image = icon.pixmap(QSize(side, side)).toImage();
            QCOMPARE(image.size(), QSize(side, side));
            QSet<QRgb> colours;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    if (qAlpha(pixel) == 0)
                        continue;
                    QVERIFY2(qAlpha(pixel) == 255 && palette.contains(pixel),
                             qPrintable(QStringLiteral("%1 px: #%2 at %3,%4")
                                            .arg(side)
                                            .arg(pixel, 8, 16, QLatin1Char('0'))
                                            .arg(x)
                                            .arg(y)));
                    colours.insert(pixel);
                }
            QVERIFY(colours.size() > 4); // a picture, not a blank
        }
    }
};

QTEST_MAIN(TestStyles)
#include "tst_styles.moc"
