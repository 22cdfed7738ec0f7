// The program's own windows as they are made: the cover-flow window and its button row in the
// dark theme, the About dialog in the standard light look, also when it opens over the dark window.

#include "main/ContinuousTrackBar.h"
#include "main/CoverFlowWindow.h"
#include "styles/StyleLibrary.h"
#include "styles/ThemeStyle.h"
#include "styles/WindowTheme.h"
#include "ui/About.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

class TestWindowLooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void coverFlowWindowIsDarkAndTheDialogsLight() {
        TFrmMain main;
        QVERIFY(main.BtnInstall && main.TrackBar && main.ComInstallFormat);
        for (QWidget* control :
             std::initializer_list<QWidget*>{main.BtnInstall, main.TrackBar, main.ComInstallFormat}) {
            auto* style = qobject_cast<styles::ThemeStyle*>(control->style());
            QVERIFY2(style, qPrintable(control->objectName()));
            QVERIFY(style->theme());
            QCOMPARE(style->theme()->name(), QStringLiteral("StyleBook1"));
        }
        // The window's theme is in the process's library, where the lookup of the other windows
        // finds it.
        QVERIFY(styles::StyleLibrary::process().findNamed(nullptr, QStringLiteral("thumbbarstyle")));
        // The install button's face: the theme's dark gradient under its outline.
        main.BtnInstall->resize(80, 22);
        const QColor face = main.BtnInstall->grab().toImage().pixelColor(40, 1);
        QVERIFY2(face.red() == face.green() && face.red() >= 0x4C && face.red() <= 0x52,
                 qPrintable(face.name()));

        TFrmAbout about(&main);
        QVERIFY(!styles::themeStyleFor(&about));
        QVERIFY(!qobject_cast<styles::ThemeStyle*>(about.BtnClose->style()));
        about.resize(237, 107);
        const QColor background = about.grab().toImage().pixelColor(3, 3);
        QVERIFY2(background.lightness() > 200, qPrintable(background.name()));
    }
};

QTEST_MAIN(TestWindowLooks)
#include "tst_windowlooks.moc"
