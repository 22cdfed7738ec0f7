// The program's own windows as they are made: both browsing windows and their button rows in the
// dark theme of their own style book, the list window's list in its list style on its black fill,
// and the About and details dialogs in the standard light look, also when they open over a dark
// window.

#include "browse/About.h"
#include "browse/FontDetails.h"
#include "coverflow/ContinuousTrackBar.h"
#include "coverflow/CoverFlowWindow.h"
#include "listwindow/ListWindow.h"
#include "listwindow/TileGrid.h"
#include "picturecache/PictureCaches.h"
#include "styles/StyleLibrary.h"
#include "styles/ThemeStyle.h"
#include "styles/WindowTheme.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

enum class Window { CoverFlow, List };
enum class Dialog { About, Details };

// A face of the theme's button gradient (xFF505050 to xFF303030) near its top.
bool darkFace(const QColor& face) {
    return face.red() == face.green() && face.red() >= 0x4C && face.red() <= 0x52;
}

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Dialog)

class TestWindowLooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void browsingWindowsAreDarkAndTheDialogsLight_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<Dialog>("dialog");
        QTest::newRow("About over the cover flow") << Window::CoverFlow << Dialog::About;
        QTest::newRow("details over the cover flow") << Window::CoverFlow << Dialog::Details;
        QTest::newRow("About over the list window") << Window::List << Dialog::About;
        QTest::newRow("details over the list window") << Window::List << Dialog::Details;
    }
    void browsingWindowsAreDarkAndTheDialogsLight() {
        QFETCH(Window, window);
        QFETCH(Dialog, dialog);
        PictureCaches pictures;
        std::unique_ptr<TFrmMain> main;
        std::unique_ptr<TForm3> list;
        QWidget* form = nullptr;
        QPushButton* install = nullptr;
        QList<QWidget*> controls;
        QString book;
        if (window == Window::CoverFlow) {
            main = std::make_unique<TFrmMain>(pictures);
            form = main.get();
            install = main->BtnInstall;
            controls = {main->BtnInstall, main->BtnAbout, main->TrackBar, main->ComInstallFormat};
            book = QStringLiteral("StyleBook1");
        } else {
            list = std::make_unique<TForm3>(pictures);
            form = list.get();
            install = list->BtnInstall;
            controls = {list->BtnInstall, list->BtnAbout, list->ComInstallFormat, list->ListBox1};
            book = QStringLiteral("StyleBook3");
        }
        for (QWidget* control : controls) {
            QVERIFY(control);
            auto* style = qobject_cast<styles::ThemeStyle*>(control->style());
            QVERIFY2(style, qPrintable(control->objectName()));
            QVERIFY(style->theme());
            QCOMPARE(style->theme()->name(), book);
        }
        // The window's books are in the process's library, where the other windows' lookup finds
        // them.
        QVERIFY(styles::StyleLibrary::process().findNamed(nullptr, QStringLiteral("thumbbarstyle")));
        // The install button's face: the theme's dark gradient under its outline.
        install->resize(80, 22);
        const QColor face = install->grab().toImage().pixelColor(40, 1);
        QVERIFY2(darkFace(face), qPrintable(face.name()));

        if (list) {
            // Its own black fill, and the list in its style: the grey frame round black.
            QCOMPARE(list->palette().color(QPalette::Window), QColor(Qt::black));
            list->ListBox1->resize(300, 200);
            const QImage picture = list->ListBox1->grab().toImage();
            QCOMPARE(picture.pixelColor(0, 100), QColor(0x8E, 0x8E, 0x8E));
            QCOMPARE(picture.pixelColor(0, 0), QColor(0x8E, 0x8E, 0x8E));
            QCOMPARE(picture.pixelColor(100, 100), QColor(Qt::black));
        }

        std::unique_ptr<QDialog> shown;
        QPushButton* close = nullptr;
        if (dialog == Dialog::About) {
            auto about = std::make_unique<TFrmAbout>(form);
            close = about->BtnClose;
            shown = std::move(about);
        } else {
            auto details = std::make_unique<TFrmFontDetails>(form);
            close = details->BtnClose;
            details->ListBox1->addItems({QStringLiteral("DejaVuSerif"), QStringLiteral("DejaVuSerif-Bold")});
            shown = std::move(details);
        }
        QVERIFY(!styles::themeStyleFor(shown.get()));
        QVERIFY(!qobject_cast<styles::ThemeStyle*>(shown->style()));
        QVERIFY(!qobject_cast<styles::ThemeStyle*>(close->style()));
        const QImage picture = shown->grab().toImage();
        const QColor background = picture.pixelColor(3, 3);
        QVERIFY2(background.lightness() > 200, qPrintable(background.name()));
        const QColor button = close->grab().toImage().pixelColor(close->width() / 2, 3);
        QVERIFY2(button.lightness() > 180, qPrintable(button.name()));
    }
};

QTEST_MAIN(TestWindowLooks)
#include "tst_windowlooks.moc"
