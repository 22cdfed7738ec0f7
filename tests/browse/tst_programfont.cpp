// The text size the desktop's font asks for: 11 pixels for Qt's default of 9 points, twice that for a
// desktop font twice as large, with the button row and the dialogs grown to hold it; and a window
// too large for its screen is shown smaller, whole, at the largest scale that fits. The process runs as on a
// KDE desktop whose kdeglobals (in a configuration folder of the test's own) asks for an 18-point font, which
// Qt's KDE theme reads.

#include "browse/About.h"
#include "browse/ButtonRow.h"
#include "browse/FontDetails.h"
#include "browse/ProgramFont.h"
#include "browse/ScreenFit.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TestProgramFont : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizeFollowsTheDesktop_data() {
        QTest::addColumn<QFont>("desktop");
        QTest::addColumn<int>("pixels");
        const auto points = [](double size) {
            QFont font(QStringLiteral("Sans Serif"));
            font.setPointSizeF(size);
            return font;
        };
        const auto pixels = [](int size) {
            QFont font(QStringLiteral("Sans Serif"));
            font.setPixelSize(size);
            return font;
        };
        QTest::newRow("Qt's default, 9 points") << points(9) << 11;
        QTest::newRow("KDE's default, 10 points") << points(10) << 12;
        QTest::newRow("GNOME's default, 11 points") << points(11) << 13;
        QTest::newRow("large, 18 points") << points(18) << 22;
        QTest::newRow("small, 7 points") << points(7) << 9;
        QTest::newRow("given in pixels, 24") << pixels(24) << 22;
        QTest::newRow("a broken setting") << points(0.5) << 6;
    }
    void sizeFollowsTheDesktop() {
        QFETCH(QFont, desktop);
        QFETCH(int, pixels);
        QCOMPARE(programFontPixels(desktop), pixels);
    }

    void scaleToFit_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<double>("scale");
        QTest::newRow("fits") << QSize(974, 556) << QRect(0, 0, 1280, 1024) << 1.0;
        QTest::newRow("exactly") << QSize(974, 556) << QRect(0, 0, 974, 556) << 1.0;
        // A 1920 x 1080 screen at scale 2, its panel of 32 taken off.
        QTest::newRow("scale 2, lower than the window")
            << QSize(974, 556) << QRect(0, 32, 960, 508) << 508.0 / 556;
        QTest::newRow("narrower than the window") << QSize(974, 556) << QRect(0, 0, 487, 1000) << 0.5;
        QTest::newRow("no screen") << QSize(974, 556) << QRect() << 1.0;
    }
    void scaleToFit() {
        QFETCH(QSize, window);
        QFETCH(QRect, area);
        QFETCH(double, scale);
        QCOMPARE(::scaleToFit(window, area), scale);
        const QSize shown = (QSizeF(window) * ::scaleToFit(window, area)).toSize();
        if (!area.isEmpty())
            QVERIFY(shown.width() <= area.width() && shown.height() <= area.height());
    }

    // The desktop of this process: KDE with an 18-point font.
    void theDesktopsLargeFont() {
        QCOMPARE(QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF(), 18.0);
        QCOMPARE(desktopTextPixels(), 22);
        QCOMPARE(desktopTextScale(), 2.0);
        QCOMPARE(programFont().pixelSize(), 22);
        QCOMPARE(programFontAt(1.5).pixelSize(), 17);
        QCOMPARE(programFontAt(0.9).pixelSize(), 10);
    }

    // The button row and the dialogs grow with the text: every text shows whole in its control,
    // every control inside its window, at the desktop's scale and at one in between.
    void layoutsGrowWithTheText_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("the desktop's, twice") << 2.0;
        QTest::newRow("one and a half") << 1.5;
    }
    void layoutsGrowWithTheText() {
        QFETCH(double, scale);
        QWidget window;
        window.setFont(programFontAt(scale));
        window.resize(int(974 * scale), int(556 * scale));
        ButtonRow row(RowVariant::CoverFlowWindow, &window);
        row.setLayoutScale(scale);
        row.setFormatChoice(FormatChoice::Offered);
        row.layOut(QStringLiteral("Install font"), QStringLiteral("Uninstall font"));
        row.sizeFormatChoice();
        QCOMPARE(row.height(), int(std::lround(85 * scale)));
        QCOMPARE(row.BtnInstall->height(), int(std::lround(22 * scale)));
        QVERIFY(row.RecButtons->rect().contains(row.BtnAbout->geometry()));
        row.BtnInstall->setText(QStringLiteral("Uninstall font"));
        for (QPushButton* button : {row.BtnInstall, row.btnDetails, row.BtnAbout})
            verifyTextFits(button, button->text());
        verifyTextFits(row.ComInstallFormat, QStringLiteral("OpenType"));
    }

    void dialogsGrowWithTheText() {
        QApplication::setFont(programFont());
        TFrmAbout about;
        QCOMPARE(about.size(), QSize(474, 214));
        TFrmFontDetails details;
        // Twice its size, within the screen's available area.
        QCOMPARE(details.size(), (TFrmFontDetails::kClientSize * 2).boundedTo(primaryScreenArea().size()));
        for (QDialog* dialog : std::initializer_list<QDialog*>{&about, &details}) {
            for (QWidget* child : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (child->isHidden())
                    continue;
                QVERIFY2(dialog->rect().contains(child->geometry()), qPrintable(child->objectName()));
            }
            verifyTextFits(dialog->findChild<QPushButton*>(QStringLiteral("BtnClose")),
                           QStringLiteral("Schließen"));
        }
        for (QLabel* label : {about.Label1, about.Label2})
            QCOMPARE(label->size(), label->sizeHint());
    }

private:
    // `text` in `control`'s font within the control, with a little room on both sides.
    static void verifyTextFits(QWidget* control, const QString& text) {
        QVERIFY(control);
        const QFontMetrics metrics(control->font());
        QVERIFY2(metrics.horizontalAdvance(text) + 8 <= control->width(),
                 qPrintable(QStringLiteral("%1: %2 in %3")
                                .arg(text)
                                .arg(metrics.horizontalAdvance(text))
                                .arg(control->width())));
        QVERIFY2(
            metrics.height() + 2 <= control->height(),
            qPrintable(
                QStringLiteral("%1: %2 high in %3").arg(text).arg(metrics.height()).arg(control->height())));
    }
};

int main(int argc, char** argv) {
    QTemporaryDir config;
    QFile globals(config.filePath(QStringLiteral("kdeglobals")));
    if (!globals.open(QIODevice::WriteOnly))
        return 1;
    globals.write("[General]\nfont=DejaVu Sans,18,-1,5,50,0,0,0,0,0\n");
    globals.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    qputenv("KDE_SESSION_VERSION", "5");
    QApplication app(argc, argv);
    TestProgramFont test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programfont.moc"
