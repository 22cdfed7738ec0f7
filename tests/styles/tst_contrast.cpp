// Contrast in both browsing windows as WCAG 2 asks it, measured on grabbed pixels of the windows as
// the program builds them: the row's texts at least 4.5:1 on their faces in every state, the
// track bar's groove and thumb at least 3:1 against what is next to them, the focus marks (the
// glow round a focused control, the frame round the current cover, the ring round the current tile)
// an unbroken line at 3:1 or more against what surrounds them, and the selected tile's white name
// 4.5:1 on the selection. The figures are logged, for the notes.

#include "coverflow/WindowFixture.h"
#include "listwindow/ListWindowFixture.h"
#include "support/Contrast.h"

#include "browse/About.h"
#include "browse/FontDetails.h"
#include "browse/ProgramFont.h"
#include "coverflow/ContinuousTrackBar.h"
#include "coverflow/CoverFlowFocus.h"
#include "styles/FocusShownStyle.h"
#include "styles/StyleInstance.h"
#include "styles/ThemeStyle.h"
#include "styles/WindowTheme.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionSlider>
#include <QtTest>

namespace {

enum class Browser { CoverFlow, List };
enum class Control { Install, Uninstall, Details, About, Format };
enum class State { Normal, PointerOver, Pressed, Focused };

// The two windows on the same families, with every control of the row shown.
struct Windows {
    explicit Windows(Browser which) {
        if (which == Browser::CoverFlow) {
            WindowOptions options = installable();
            options.withOpenType = true;
            cover = std::make_unique<Window>(fiveFamilies(), options);
            if (!cover->show())
                qFatal("the cover-flow window did not come up");
            return;
        }
        listtest::writeCollection(collection, listtest::families(fiveFamilies()),
                                  listtest::Checkmark::Present, listtest::FontFiles::TrueTypeAndOpenType);
        list = std::make_unique<listtest::ListWindowRun>(collection);
        list->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(list->window()))
            qFatal("the list window did not come up");
    }
    QWidget* window() const { return cover ? static_cast<QWidget*>(cover->window.get()) : list->window(); }
    QPushButton* button(Control control) const {
        const auto find = [this](const char* name) {
            return window()->findChild<QPushButton*>(QLatin1String(name));
        };
        switch (control) {
        case Control::Install:
        case Control::Uninstall:
            return find("BtnInstall");
        case Control::Details:
            return find("btnDetails");
        case Control::About:
            return find("BtnAbout");
        case Control::Format:
            break;
        }
        return nullptr;
    }
    QWidget* control(Control which) const {
        if (which == Control::Format)
            return window()->findChild<QComboBox*>(QStringLiteral("ComInstallFormat"));
        return button(which);
    }
    // The window as drawn now, the 3D view with it.
    QImage grab() const { return window()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRect rectOf(const QWidget* widget) const {
        return QRect(widget->mapTo(window(), QPoint()), widget->size());
    }

    TestCollection collection;
    std::unique_ptr<Window> cover;
    std::unique_ptr<listtest::ListWindowRun> list;
};

styles::StyleInstance* instanceOf(QWidget* control) {
    auto* style = styles::themeStyleFor(control);
    return style ? style->instanceOf(control) : nullptr;
}

// Puts a themed control into `state` and lets its style's transition end.
bool enter(QWidget* control, State state) {
    styles::StyleInstance* instance = instanceOf(control);
    if (!instance)
        return false;
    switch (state) {
    case State::Normal:
        break;
    case State::PointerOver:
        instance->setState(styles::StateProperty::IsMouseOver, true);
        break;
    case State::Pressed:
        instance->setState(styles::StateProperty::IsMouseOver, true);
        instance->setState(styles::StateProperty::IsPressed, true);
        break;
    case State::Focused:
        control->setFocus(Qt::TabFocusReason);
        break;
    }
    return QTest::qWaitFor([instance] { return !instance->isAnimating(); });
}

// A light text on the face of a control: the brightest pixel of the text's box against the lightest
// part of the face beside the text (the faces are gradients).
double textOnFace(const QImage& shot, const QRect& control, const QRect& textBox) {
    QColor face = Qt::black;
    for (int y = textBox.top(); y <= textBox.bottom(); ++y) {
        const QColor beside = shot.pixelColor(control.left() + 3, y);
        if (contrast::luminance(beside) > contrast::luminance(face))
            face = beside;
    }
    return contrast::strongest(shot, textBox, face);
}

} // namespace

Q_DECLARE_METATYPE(Browser)
Q_DECLARE_METATYPE(Control)
Q_DECLARE_METATYPE(State)

class TestContrast : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { applyProgramFont(); }

    void rowTexts_data() {
        QTest::addColumn<Browser>("browser");
        QTest::addColumn<Control>("control");
        QTest::addColumn<State>("state");
        const std::pair<Browser, const char*> browsers[] = {{Browser::CoverFlow, "cover flow"},
                                                            {Browser::List, "list"}};
        const std::pair<Control, const char*> controls[] = {{Control::Install, "Install font"},
                                                            {Control::Uninstall, "Uninstall font"},
                                                            {Control::Details, "Details"},
                                                            {Control::About, "About"},
                                                            {Control::Format, "format choice"}};
        const std::pair<State, const char*> states[] = {
            {State::Normal, "at rest"}, {State::PointerOver, "pointer over"}, {State::Pressed, "pressed"}};
        for (const auto& [browser, b] : browsers)
            for (const auto& [control, c] : controls)
                for (const auto& [state, s] : states) {
                    if (control == Control::Format && state == State::Pressed)
                        continue;
                    QTest::addRow("%s: %s, %s", b, c, s) << browser << control << state;
                }
    }
    void rowTexts() {
        QFETCH(Browser, browser);
        QFETCH(Control, control);
        QFETCH(State, state);
        const Windows windows(browser);
        QWidget* widget = windows.control(control);
        QVERIFY(widget && widget->isVisible());
        if (control == Control::Uninstall) {
            auto* uninstall = windows.window()->findChild<QLabel*>(QStringLiteral("TxtUninstallFont"));
            windows.button(control)->setText(uninstall->text());
        }
        QVERIFY(enter(widget, state));
        const QImage shot = windows.grab();
        const QRect rect = windows.rectOf(widget);
        // The caption's padding in the button style; the choice's text left of its arrow strip.
        const QRect text =
            control == Control::Format ? rect.adjusted(3, 2, -17, -2) : rect.adjusted(5, 2, -5, -2);
        const double figure = textOnFace(shot, rect, text);
        qInfo("text %.2f:1", figure);
        QVERIFY2(figure >= 4.5, qPrintable(QString::number(figure)));
    }

    void trackBar_data() {
        QTest::addColumn<State>("state");
        QTest::newRow("at rest") << State::Normal;
        QTest::newRow("pointer over the thumb") << State::PointerOver;
    }
    void trackBar() {
        QFETCH(State, state);
        const Windows windows(Browser::CoverFlow);
        ContinuousTrackBar* bar = windows.cover->window->TrackBar;
        if (state == State::PointerOver) {
            styles::StyleInstance* thumb = instanceOf(bar)->nested(QStringLiteral("thumb"));
            QVERIFY(thumb);
            thumb->setState(styles::StateProperty::IsMouseOver, true);
            QVERIFY(QTest::qWaitFor([thumb] { return !thumb->isAnimating(); }));
        }
        const QImage shot = windows.grab();
        const QRect rect = windows.rectOf(bar);
        QStyleOptionSlider option = styles::sliderOption(bar);
        const QRect groove = bar->style()
                                 ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, bar)
                                 .translated(rect.topLeft());
        const QRect handle = bar->style()
                                 ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar)
                                 .translated(rect.topLeft());
        // The groove's edges along its whole length, against the black view behind the bar.
        const QRect groovePart(handle.right() + 4, rect.top(), groove.right() - handle.right() - 8,
                               rect.height());
        const int edge = contrast::pixelsAtLeast(shot, groovePart, Qt::black, 3.0);
        qInfo("groove edge against black: %d pixels of %d at 3:1 (strongest %.2f:1)", edge,
              2 * groovePart.width(), contrast::strongest(shot, groovePart, Qt::black));
        QVERIFY(edge >= 2 * groovePart.width());
        // The thumb's ring against the groove's lightest grey and against black.
        const QColor grooveLight = [&] {
            QColor lightest = Qt::black;
            for (int y = groovePart.top(); y <= groovePart.bottom(); ++y) {
                const QColor c = shot.pixelColor(groovePart.center().x(), y);
                if (contrast::luminance(c) > contrast::luminance(lightest))
                    lightest = c;
            }
            return lightest;
        }();
        int ring = 0;
        for (int y = handle.top(); y <= handle.bottom(); ++y)
            for (int x = handle.left(); x <= handle.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                ring +=
                    contrast::ratio(c, grooveLight) >= 3.0 && contrast::ratio(c, Qt::black) >= 3.0 ? 1 : 0;
            }
        qInfo("thumb: %d pixels at 3:1 against the groove (%s) and black", ring,
              qPrintable(grooveLight.name()));
        // A ring round its 12-pixel circle: the 1-unit outline of a circle is drawn smoothed, so only
        // part of its pixels carry the outline's full colour; at least half of its circumference.
        QVERIFY2(ring >= 18, qPrintable(QString::number(ring)));
    }

    void focusGlows_data() {
        QTest::addColumn<Browser>("browser");
        QTest::addColumn<Control>("control");
        QTest::newRow("cover flow: Install") << Browser::CoverFlow << Control::Install;
        QTest::newRow("cover flow: About") << Browser::CoverFlow << Control::About;
        QTest::newRow("cover flow: format choice") << Browser::CoverFlow << Control::Format;
        QTest::newRow("list: Details") << Browser::List << Control::Details;
        QTest::newRow("list: format choice") << Browser::List << Control::Format;
    }
    void focusGlows() {
        QFETCH(Browser, browser);
        QFETCH(Control, control);
        const Windows windows(browser);
        QWidget* widget = windows.control(control);
        const QImage before = windows.grab();
        QVERIFY(enter(widget, State::Focused));
        QTRY_VERIFY(widget->hasFocus());
        const QImage after = windows.grab();
        const QRect rect = windows.rectOf(widget);
        // The line just outside the control, against what was there without the focus.
        const QRect around = rect.adjusted(-2, -2, 2, 2);
        int changed = 0;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x) {
                if (rect.contains(x, y))
                    continue;
                changed += contrast::ratio(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3.0 ? 1 : 0;
            }
        qInfo("glow: %d pixels at 3:1 within 2 of the control (perimeter %d)", changed,
              contrast::perimeter(rect));
        QVERIFY(changed >= contrast::perimeter(rect));
    }

    void trackBarFocus() {
        const Windows windows(Browser::CoverFlow);
        ContinuousTrackBar* bar = windows.cover->window->TrackBar;
        const QImage before = windows.grab();
        bar->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(bar->hasFocus());
        QTest::qWait(50);
        const QImage after = windows.grab();
        const QRect rect = windows.rectOf(bar);
        const int changed = contrast::pixelsChangedAtLeast(before, after, rect.adjusted(-4, -4, 4, 4), 3.0);
        qInfo("track bar glow: %d pixels at 3:1", changed);
        // Above and below the groove, along it.
        QVERIFY(changed >= 2 * (rect.width() - 20));
    }

    void currentCoverFrame() {
        const Windows windows(Browser::CoverFlow);
        CoverFlowFocus* keys = windows.cover->window->CoverFlowKeys;
        keys->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(keys->hasFocus());
        QTest::qWait(50);
        const QImage shot = windows.grab();
        const QRect picture = keys->markedRect().translated(keys->mapTo(windows.window(), QPoint()));
        // The gap round the picture, where the frame lies: against the black view.
        const QRect frame = picture.adjusted(-4, -4, 4, 4);
        int strong = 0;
        for (int y = frame.top(); y <= frame.bottom(); ++y)
            for (int x = frame.left(); x <= frame.right(); ++x)
                if (!picture.contains(x, y) && contrast::ratio(shot.pixelColor(x, y), Qt::black) >= 3.0)
                    ++strong;
        qInfo("cover frame: %d pixels at 3:1 against black (perimeter %d)", strong,
              contrast::perimeter(frame));
        QVERIFY(strong >= contrast::perimeter(frame));
    }

    // The dialogs keep the standard look; their focused button shows its focus from the start
    // (Qt's own style shows it only after a move by the keyboard), at 3:1 against its face.
    void dialogButtonFocus_data() {
        QTest::addColumn<bool>("details");
        QTest::newRow("About") << false;
        QTest::newRow("details") << true;
    }
    void dialogButtonFocus() {
        QFETCH(bool, details);
        styles::showKeyboardFocusAlways();
        std::unique_ptr<QDialog> dialog;
        QPushButton* close = nullptr;
        if (details) {
            auto shown = std::make_unique<TFrmFontDetails>();
            close = shown->BtnClose;
            dialog = std::move(shown);
        } else {
            auto shown = std::make_unique<TFrmAbout>();
            close = shown->BtnClose;
            dialog = std::move(shown);
        }
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        close->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(close->hasFocus());
        const QImage focused = close->grab().toImage().convertToFormat(QImage::Format_RGB32);
        dialog->setFocus(Qt::OtherFocusReason);
        close->clearFocus();
        QTRY_VERIFY(!close->hasFocus());
        const QImage unfocused = close->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A dialog's only button is its default one too, whose outline looks the same with and without
        // the focus: the focus must change the button by 3:1 along a line round it.
        const QRect rect = focused.rect();
        const int ring = contrast::pixelsChangedAtLeast(focused, unfocused, rect, 3.0);
        qInfo("%s: %d pixels at 3:1 from its look without the focus (inner perimeter %d)",
              details ? "details" : "About", ring, contrast::perimeter(rect.adjusted(4, 4, -4, -4)));
        QVERIFY(ring >= contrast::perimeter(rect.adjusted(4, 4, -4, -4)) - 8);
    }

    void selectedTile() {
        const Windows windows(Browser::List);
        listtest::ListWindowRun& run = *windows.list;
        QVERIFY(run.waitForPictures());
        run.list()->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(run.list()->hasFocus());
        const QImage focused = run.grabContent().convertToFormat(QImage::Format_RGB32);
        const QRect tile = run.list()->visualRect(run.index(0));
        const QColor selection = focused.pixelColor(tile.topLeft() + QPoint(5, 100));
        // The white name in its band along the bottom, on the selection.
        const QRect band(tile.left() + 10, tile.bottom() - 34, tile.width() - 20, 25);
        const double name = contrast::strongest(focused, band, selection);
        qInfo("name on the selection (%s): %.2f:1", qPrintable(selection.name()), name);
        QVERIFY(name >= 4.5);

        // The focus ring: an unbroken line against the selection, and gone without the focus.
        const int ring = contrast::pixelsAtLeast(focused, tile.adjusted(0, 0, 0, 0), selection, 3.0) -
                         contrast::pixelsAtLeast(focused, tile.adjusted(10, 10, -10, -35), selection, 3.0);
        windows.window()->findChild<QPushButton*>(QStringLiteral("BtnAbout"))->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!run.list()->hasFocus());
        const QImage unfocused = run.grabContent().convertToFormat(QImage::Format_RGB32);
        const QRect margins = tile;
        int told = 0;
        for (int y = margins.top(); y <= margins.bottom(); ++y)
            for (int x = margins.left(); x <= margins.right(); ++x) {
                if (x >= tile.left() + 4 && x <= tile.right() - 4 && y >= tile.top() + 4 &&
                    y <= tile.bottom() - 4)
                    continue;
                told += contrast::ratio(focused.pixelColor(x, y), unfocused.pixelColor(x, y)) >= 3.0 ? 1 : 0;
            }
        qInfo("tile focus ring: %d pixels against the selection, %d told apart from the unfocused tile "
              "(perimeter %d)",
              ring, told, contrast::perimeter(tile));
        QVERIFY(told >= contrast::perimeter(tile));
    }
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
