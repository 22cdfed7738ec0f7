// The button row shared by both browsing windows: the row as built, its layout from the measured
// texts, the format choice, the button bar's placement and captions, windows that lack controls,
// the link buttons and their targets, and where windows and dialogs go on the screen.

#include "browse/About.h"
#include "browse/ButtonBar.h"
#include "browse/ButtonRow.h"
#include "browse/HiddenTexts.h"
#include "browse/ProgramFont.h"
#include "browse/ScreenFit.h"
#include "browse/URLButtons.h"
#include "support/TestCollection.h"
#include "translations/Translations.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A window as both browsing windows carry the row: the row docked to the bottom, the hidden
// labels with the install button's two captions.
class RowWindow : public QWidget {
public:
    explicit RowWindow(RowVariant variant = RowVariant::CoverFlowWindow,
                       const QString& installText = QStringLiteral("Schrift installieren"),
                       const QString& uninstallText = QStringLiteral("Schrift deinstallieren")) {
        resize(974, 556);
        row = new ButtonRow(variant, this);
        row->setGeometry(0, height() - row->height(), width(), row->height());
        texts = createHiddenTexts(this);
        install = texts.TxtInstallFont;
        install->setText(installText);
        uninstall = texts.TxtUninstallFont;
        uninstall->setText(uninstallText);
    }
    void layOut() { row->layOut(install->text(), uninstall->text()); }
    void layOut(const TextWidth& widths) { row->layOut(install->text(), uninstall->text(), widths); }

    template <class T = QWidget> T* find(const char* name) const {
        T* found = findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    QComboBox* choice() const { return find<QComboBox>("ComInstallFormat"); }

    ButtonRow* row = nullptr;
    HiddenTexts texts;
    QLabel* install = nullptr;
    QLabel* uninstall = nullptr;
};

// Texts of known widths; any other text measures 0.
TextWidth widths(const QHash<QString, qreal>& table) {
    return [table](const QString& text) { return table.value(text, 0); };
}

// Records what the desktop was asked to open, for every scheme a test target uses, so that no test
// ever starts a real browser.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    OpenedUrls() {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~OpenedUrls() override {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }

private:
    static constexpr const char* kSchemes[] = {"http", "https", "mailto", "file", "ftp", "javascript", "smb"};
};

// Whole pixels as the row rounds them: halves to the even neighbour.
int px(double value) {
    return int(std::nearbyint(value));
}

QColor pixelAt(QWidget* widget, QPoint at) {
    return widget->grab().toImage().pixelColor(at * widget->devicePixelRatioF());
}

} // namespace

class TestButtonRow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void rowAsBuilt_data();
    void rowAsBuilt();
    void rowLayout_data();
    void rowLayout();
    void rowMeasuredInTheWindowsFont();
    void captionToggleMovesNothing();
    void formatChoiceWidthAndEntries();
    void chosenFormatByEntryName();

    void barPlacesTheChoice();
    void barFollowsResizes();
    void hiddenChoiceStaysWhereItWas();
    void barTakesOverTheAboutButton();
    void aboutOpensOverItsOwnWindow();
    void rowTellsWhatTheUserDid();

    void linkButtons_data();
    void linkButtons();
    void linkPanelIsTransparent();
    void focusRunsThroughTheRow();
    void linkTargets_data();
    void linkTargets();

    void fitAndCentre_data();
    void fitAndCentre();
    void dialogPlace_data();
    void dialogPlace();
    void windowFittedOnTheScreen();
};

void TestButtonRow::initTestCase() {
    applyProgramFont();
}

void TestButtonRow::rowAsBuilt_data() {
    QTest::addColumn<RowVariant>("variant");
    QTest::addColumn<QRect>("links");
    QTest::addColumn<QRect>("choice");
    QTest::newRow("cover-flow window")
        << RowVariant::CoverFlowWindow << QRect(216, 19, 74, 22) << QRect(752, 8, 100, 22);
    QTest::newRow("list window") << RowVariant::ListWindow << QRect(208, 19, 82, 22)
                                 << QRect(560, 32, 100, 22);
}

void TestButtonRow::rowAsBuilt() {
    QFETCH(RowVariant, variant);
    QFETCH(QRect, links);
    QFETCH(QRect, choice);
    QWidget window;
    window.resize(974, 556);
    auto* row = new ButtonRow(variant, &window);
    QCOMPARE(row->objectName(), QStringLiteral("LayButtons"));
    QCOMPARE(row->parentWidget(), &window);
    QCOMPARE(row->height(), 85);

    auto* rec = window.findChild<QWidget*>(QStringLiteral("RecButtons"));
    QVERIFY(rec);
    QCOMPARE(rec->parentWidget(), row);
    QCOMPARE(rec->size(), QSize(489, 60));
    QCOMPARE(rec->pos(), QPoint((974 - 489) / 2, (85 - 60) / 2));
    // Pill-shaped, its gradient from xFF282525 at the top to xFF1F1E1E at the bottom; its rounded
    // ends leave the window's background in the corners.
    const QImage picture = window.grab().toImage();
    const auto at = [&](int x, int y) { return picture.pixelColor(rec->mapTo(&window, QPoint(x, y))); };
    const QColor top = at(rec->width() / 2, 0);
    const QColor bottom = at(rec->width() / 2, rec->height() - 1);
    QVERIFY2(std::abs(top.red() - 0x28) <= 1 && std::abs(top.blue() - 0x25) <= 1, qPrintable(top.name()));
    QVERIFY2(std::abs(bottom.red() - 0x1F) <= 1 && std::abs(bottom.blue() - 0x1E) <= 1,
             qPrintable(bottom.name()));
    QCOMPARE(at(4, 4), window.palette().color(QPalette::Window));
    QCOMPARE(at(12, 30).red(), at(rec->width() - 12, 30).red());

    const struct {
        const char* name;
        QString text;
        QRect geometry;
    } buttons[] = {
        {"BtnInstall", QStringLiteral("BtnInstall"), QRect(24, 19, 80, 22)},
        {"btnDetails", QStringLiteral("Details"), QRect(112, 19, 65, 22)},
        {"BtnAbout", QStringLiteral("Über"), QRect(362, 19, 80, 22)},
    };
    for (const auto& b : buttons) {
        auto* button = window.findChild<QPushButton*>(QLatin1String(b.name));
        QVERIFY2(button, b.name);
        QCOMPARE(button->parentWidget(), rec);
        QCOMPARE(button->text(), b.text);
        QCOMPARE(button->geometry(), b.geometry);
    }
    auto* panel = window.findChild<QWidget*>(QStringLiteral("RecUrlButtons"));
    QVERIFY(panel);
    QCOMPARE(panel->parentWidget(), rec);
    QCOMPARE(panel->geometry(), links);

    auto* combo = window.findChild<QComboBox*>(QStringLiteral("ComInstallFormat"));
    QVERIFY(combo);
    QCOMPARE(combo->parentWidget(), row);
    QCOMPARE(combo->geometry(), choice);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->itemText(0), QStringLiteral("TrueType"));
    QCOMPARE(combo->itemText(1), QStringLiteral("OpenType"));
    // The entries are objects of their own for the translation walk.
    QObject* trueType = window.findChild<QObject*>(QStringLiteral("ItmTrueType"));
    QObject* openType = window.findChild<QObject*>(QStringLiteral("ItmOpenType"));
    QVERIFY(trueType && openType);
    QCOMPARE(trueType->property("Text").toString(), QStringLiteral("TrueType"));
    QCOMPARE(openType->property("Text").toString(), QStringLiteral("OpenType"));

    // Tab order as the row reads on the screen: install, details, About.
    auto* install = window.findChild<QWidget*>(QStringLiteral("BtnInstall"));
    auto* details = window.findChild<QWidget*>(QStringLiteral("btnDetails"));
    const auto nextFocusable = [](QWidget* from) {
        QWidget* at = from->nextInFocusChain();
        while (at->focusPolicy() == Qt::NoFocus && at != from)
            at = at->nextInFocusChain();
        return at;
    };
    QCOMPARE(nextFocusable(install), details);
    QCOMPARE(nextFocusable(details), window.findChild<QWidget*>(QStringLiteral("BtnAbout")));
}

void TestButtonRow::rowLayout_data() {
    QTest::addColumn<qreal>("installText");
    QTest::addColumn<qreal>("uninstallText");
    QTest::addColumn<qreal>("detailsText");
    QTest::addColumn<int>("linkPanel");
    // Expected: install width, details x and width, link panel x, About x, RecButtons width.
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("the worked example")
        << 100.0 << 120.0 << 40.0 << 150 << QList<int>{140, 172, 60, 240, 390, 494};
    QTest::newRow("empty link list: About after the details' gap")
        << 100.0 << 120.0 << 40.0 << 0 << QList<int>{140, 172, 60, 240, 240, 344};
    QTest::newRow("install caption the wider")
        << 130.0 << 90.0 << 40.0 << 74 << QList<int>{150, 182, 60, 250, 324, 428};
    // Fractions add up before the edges are rounded: the gaps stay 8.
    QTest::newRow("fractional widths")
        << 100.25 << 0.0 << 40.5 << 0 << QList<int>{120, 152, 61, 221, 221, 325};
    QTest::newRow("halves to even") << 100.0 << 0.0 << 40.5 << 0 << QList<int>{120, 152, 60, 220, 220, 324};
}

void TestButtonRow::rowLayout() {
    QFETCH(qreal, installText);
    QFETCH(qreal, uninstallText);
    QFETCH(qreal, detailsText);
    QFETCH(int, linkPanel);
    QFETCH(QList<int>, expected);
    RowWindow window(RowVariant::CoverFlowWindow, QStringLiteral("Install"), QStringLiteral("Uninstall"));
    window.find("RecUrlButtons")->resize(linkPanel, 22);

    window.layOut(widths({{QStringLiteral("Install"), installText},
                          {QStringLiteral("Uninstall"), uninstallText},
                          {QStringLiteral("Details"), detailsText}}));

    QCOMPARE(window.find("BtnInstall")->geometry(), QRect(24, 19, expected[0], 22));
    QCOMPARE(window.find("btnDetails")->geometry(), QRect(expected[1], 19, expected[2], 22));
    QCOMPARE(window.find("RecUrlButtons")->geometry(), QRect(expected[3], 19, linkPanel, 22));
    QCOMPARE(window.find("BtnAbout")->geometry(), QRect(expected[4], 19, 80, 22));
    QWidget* rec = window.find("RecButtons");
    QCOMPARE(rec->size(), QSize(expected[5], 60));
    // Still centred in the row.
    QCOMPARE(rec->x(), (974 - expected[5]) / 2);
}

void TestButtonRow::rowMeasuredInTheWindowsFont() {
    RowWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Without the format choice no caption names a format.
    window.row->setFormatChoice(FormatChoice::NotOffered);
    window.layOut();

    // The program's font is the one every control draws in, and the one the widths come from.
    auto* install = window.find<QPushButton>("BtnInstall");
    QCOMPARE(window.font(), programFont());
    QCOMPARE(install->font(), programFont());
    QCOMPARE(QFontInfo(install->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(install->font()).pixelSize(), 11);

    const QFontMetricsF metrics(programFont());
    const qreal wider = std::max(metrics.horizontalAdvance(window.install->text()),
                                 metrics.horizontalAdvance(window.uninstall->text()));
    QCOMPARE(install->width(), px(24 + wider + 20) - 24);
    auto* details = window.find<QPushButton>("btnDetails");
    QCOMPARE(details->x(), px(24 + wider + 20 + 8));
    // Each caption fits its button with room to spare.
    QVERIFY(install->width() >= metrics.horizontalAdvance(window.uninstall->text()) + 19);
    QVERIFY(details->width() >= metrics.horizontalAdvance(details->text()) + 19);

    // With it, the widest caption is one that names a format ("Schrift deinstallieren (OpenType)").
    window.row->setFormatChoice(FormatChoice::Offered);
    window.layOut();
    qreal widest = 0;
    for (const InstallFormat format : {InstallFormat::TrueType, InstallFormat::OpenType})
        widest = std::max(
            widest, metrics.horizontalAdvance(window.row->installCaption(window.uninstall->text(), format)));
    QVERIFY(widest > wider);
    QCOMPARE(install->width(), px(24 + widest + 20) - 24);
}

void TestButtonRow::captionToggleMovesNothing() {
    // The uninstall caption is the wider one: the button is sized for it from the start.
    RowWindow window;
    window.layOut();
    TButtonBar bar(&window, window.row, window.texts);
    auto* install = window.find<QPushButton>("BtnInstall");
    const QRect before = install->geometry();
    const QRect details = window.find("btnDetails")->geometry();
    bar.updateInstallBtn(false);
    QCOMPARE(install->text(), QStringLiteral("Schrift installieren"));
    bar.updateInstallBtn(true);
    QCOMPARE(install->text(), QStringLiteral("Schrift deinstallieren"));
    QCOMPARE(install->geometry(), before);
    QCOMPARE(window.find("btnDetails")->geometry(), details);
    QVERIFY(QFontMetricsF(window.font()).horizontalAdvance(install->text()) < install->width());
}

void TestButtonRow::formatChoiceWidthAndEntries() {
    RowWindow window;
    // The walk reaches the entries and their texts reach the choice box.
    TTranslations catalogue;
    catalogue.LoadFromLines({"-- mainform", "[de]=TrueType=", "[en]=TrueType fonts=", "",
                             "[de]=OpenType=", "[en]=OpenType (PostScript) fonts="});
    catalogue.setLanguage(QStringLiteral("en"));
    catalogue.TranslateForm(&window, QStringLiteral("mainform"));
    QComboBox* choice = window.choice();
    QCOMPARE(choice->itemText(0), QStringLiteral("TrueType fonts"));
    QCOMPARE(choice->itemText(1), QStringLiteral("OpenType (PostScript) fonts"));

    window.row->sizeFormatChoice(widths(
        {{QStringLiteral("TrueType fonts"), 60}, {QStringLiteral("OpenType (PostScript) fonts"), 55.5}}));
    QCOMPARE(choice->size(), QSize(95, 22));
    window.row->sizeFormatChoice();
    const QFontMetricsF metrics(window.font());
    QCOMPARE(choice->width(), px(metrics.horizontalAdvance(choice->itemText(1)) + 35));
}

void TestButtonRow::chosenFormatByEntryName() {
    RowWindow window;
    QComboBox* choice = window.choice();
    QCOMPARE(window.row->chosenFormat(), InstallFormat::TrueType);
    choice->setCurrentIndex(1);
    QCOMPARE(window.row->chosenFormat(), InstallFormat::OpenType);
    choice->setCurrentIndex(-1);
    QCOMPARE(window.row->chosenFormat(), InstallFormat::TrueType);
    // The entries' names decide, not their (translated) texts.
    window.findChild<QObject*>(QStringLiteral("ItmTrueType"))
        ->setProperty("Text", QStringLiteral("OpenType"));
    window.findChild<QObject*>(QStringLiteral("ItmOpenType"))
        ->setProperty("Text", QStringLiteral("TrueType"));
    choice->setCurrentIndex(0);
    QCOMPARE(choice->currentText(), QStringLiteral("OpenType"));
    QCOMPARE(window.row->chosenFormat(), InstallFormat::TrueType);
}

void TestButtonRow::barPlacesTheChoice() {
    RowWindow window;
    window.find("RecUrlButtons")->resize(150, 22);
    window.layOut(widths({{QStringLiteral("Schrift installieren"), 100},
                          {QStringLiteral("Schrift deinstallieren"), 120},
                          {QStringLiteral("Details"), 40}}));
    window.row->sizeFormatChoice(
        widths({{QStringLiteral("TrueType"), 50}, {QStringLiteral("OpenType"), 55}}));
    TButtonBar bar(&window, window.row, window.texts);
    // RecButtons 494 wide at 240 ends at 734; the choice (90 wide) is centred in the 240 to the
    // right and level with the About button (12 + 19).
    QCOMPARE(window.choice()->geometry(), QRect(809, 31, 90, 22));
}

void TestButtonRow::barFollowsResizes() {
    RowWindow window;
    TButtonBar bar(&window, window.row, window.texts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* rec = window.find("RecButtons");
    QComboBox* choice = window.choice();
    for (const int width : {1200, 700, 974}) {
        window.row->resize(width, 85);
        QCOMPARE(rec->x(), (width - rec->width()) / 2);
        const int right = rec->x() + rec->width();
        QCOMPARE(choice->x(), px(right + (width - right - choice->width()) / 2.0));
        QCOMPARE(choice->y(), rec->y() + 19);
    }
    // A wider rectangle is centred again at once.
    rec->resize(600, 60);
    QCOMPARE(rec->x(), (974 - 600) / 2);
}

void TestButtonRow::hiddenChoiceStaysWhereItWas() {
    RowWindow window;
    QComboBox* choice = window.choice();
    choice->hide();
    TButtonBar bar(&window, window.row, window.texts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.row->resize(1200, 85);
    QCOMPARE(choice->geometry(), QRect(752, 8, 100, 22));
    bar.layoutResize(&window);
    QCOMPARE(choice->geometry(), QRect(752, 8, 100, 22));
}

void TestButtonRow::barTakesOverTheAboutButton() {
    RowWindow window;
    auto* about = window.find<QPushButton>("BtnAbout");
    int layoutHandler = 0;
    connect(window.row, &ButtonRow::aboutClicked, this, [&] { ++layoutHandler; });
    TButtonBar bar(&window, window.row, window.texts);
    // Without a dialog there is nothing to show, and the log says so.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no About dialog"));
    about->click();

    TFrmAbout dialog;
    FrmAbout = &dialog;
    int shown = 0;
    QTimer::singleShot(0, &dialog, [&] {
        shown += dialog.isVisible();
        dialog.BtnClose->click();
    });
    about->click();
    FrmAbout = nullptr;
    QCOMPARE(shown, 1);
    QCOMPARE(layoutHandler, 0);
}

void TestButtonRow::aboutOpensOverItsOwnWindow() {
    // Two windows with a bar each, as the cover-flow and the list window have.
    RowWindow first;
    RowWindow second(RowVariant::ListWindow);
    second.resize(700, 500);
    first.move(100, 50);
    second.move(400, 300);
    first.show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    TButtonBar firstBar(&first, first.row, first.texts);
    TButtonBar secondBar(&second, second.row, second.texts);
    TFrmAbout dialog;
    FrmAbout = &dialog;

    for (RowWindow* window : {&first, &second}) {
        const QRect frame = window->frameGeometry();
        const QPoint expected = keepCornerInside(
            frame.topLeft() + QPoint((window->width() - 237) / 2, (window->height() - 107) / 2),
            primaryScreenArea());
        QPoint seenAt;
        QTimer::singleShot(0, &dialog, [&] {
            seenAt = dialog.frameGeometry().topLeft();
            dialog.BtnClose->click();
        });
        window->find<QPushButton>("BtnAbout")->click();
        QCOMPARE(seenAt, expected);
    }
    FrmAbout = nullptr;
}

void TestButtonRow::rowTellsWhatTheUserDid() {
    TestCollection collection;
    collection.writeFile(QStringLiteral("sys/urls.txt"), "https://a.example A");
    RowWindow window;
    ButtonRow* row = window.row;
    row->setLinks(collection.filePath(QStringLiteral("sys/urls.txt")));
    QSignalSpy install(row, &ButtonRow::installClicked);
    QSignalSpy details(row, &ButtonRow::detailsClicked);
    QSignalSpy about(row, &ButtonRow::aboutClicked);
    QSignalSpy format(row, &ButtonRow::formatChosen);
    QSignalSpy link(row, &ButtonRow::linkClicked);
    row->BtnInstall->click();
    row->btnDetails->click();
    QCOMPARE(install.count(), 1);
    QCOMPARE(details.count(), 1);
    QCOMPARE(about.count(), 0);
    row->BtnAbout->click();
    QCOMPARE(about.count(), 1);
    // The user's choice of the format, not a change the program makes.
    row->ComInstallFormat->setCurrentIndex(1);
    row->ComInstallFormat->setCurrentIndex(0);
    QCOMPARE(format.count(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(row->ComInstallFormat, Qt::Key_Down);
    QCOMPARE(format.count(), 1);
    QCOMPARE(format.at(0).at(0).value<InstallFormat>(), InstallFormat::OpenType);
    OpenedUrls desktop;
    QPushButton* linkButton = row->RecUrlButtons->findChild<QPushButton*>();
    QVERIFY(linkButton);
    linkButton->click();
    QCOMPARE(link.count(), 1);
    QCOMPARE(link.at(0).at(0).toString(), QStringLiteral("https://a.example"));
    QCOMPARE(desktop.urls, QList<QUrl>{QUrl(QStringLiteral("https://a.example"))});

    // Offered or not, as the window says.
    QCOMPARE(row->formatChoice(), FormatChoice::Offered);
    row->setFormatChoice(FormatChoice::NotOffered);
    QVERIFY(row->ComInstallFormat->isHidden());
    QCOMPARE(row->formatChoice(), FormatChoice::NotOffered);
    row->setFormatChoice(FormatChoice::Offered);
    QVERIFY(!row->ComInstallFormat->isHidden());
}

void TestButtonRow::linkButtons_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("targets");

    QTest::newRow("two lines") << QByteArray("https://a.example One\r\nmailto:x@example.org Two words\r\n")
                               << QStringList{"One", "Two words"}
                               << QStringList{"https://a.example", "mailto:x@example.org"};
    QTest::newRow("two blanks: a leading blank in the caption")
        << QByteArray("http://b.example  Spaced  out") << QStringList{" Spaced  out"}
        << QStringList{"http://b.example"};
    QTest::newRow("no blank: all caption, no target")
        << QByteArray("JustCaption\nhttp://c.example C") << QStringList{"JustCaption", "C"}
        << QStringList{"", "http://c.example"};
    QTest::newRow("empty line in the middle")
        << QByteArray("http://a.example A\n\nhttp://b.example B\n") << QStringList{"A", "", "B"}
        << QStringList{"http://a.example", "", "http://b.example"};
    QTest::newRow("ampersand shown as written")
        << QByteArray("http://a.example Q&A") << QStringList{"Q&A"} << QStringList{"http://a.example"};
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : QStringLiteral("https://ü.example Schriften für alle"))
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QTest::newRow("UTF-16 with a byte-order mark")
        << utf16 << QStringList{"Schriften für alle"} << QStringList{"https://ü.example"};
    QTest::newRow("empty file") << QByteArray() << QStringList{} << QStringList{};
}

void TestButtonRow::linkButtons() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, targets);
    TestCollection collection;
    collection.writeFile(QStringLiteral("sys/urls.txt"), file);
    RowWindow window;
    QWidget* panel = window.find("RecUrlButtons");
    new TURLButtons(panel, collection.filePath(QStringLiteral("sys/urls.txt")));

    const QList<QPushButton*> buttons = panel->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), captions.size());
    const QFontMetricsF metrics(panel->font());
    qreal x = 0;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QPushButton* button = buttons[i];
        QCOMPARE(button->text().replace(QLatin1String("&&"), QLatin1String("&")), captions[i]);
        QCOMPARE(button->property("TagString").toString(), targets[i]);
        const qreal width = metrics.horizontalAdvance(captions[i]) + 20;
        QCOMPARE(button->geometry(), QRect(px(x), 0, px(x + width) - px(x), 22));
        x += width + 8;
    }
    QCOMPARE(panel->width(), px(x));
    if (captions.contains(QString()))
        QCOMPARE(buttons[captions.indexOf(QString())]->width(), 20);
}

void TestButtonRow::linkPanelIsTransparent() {
    TestCollection collection;
    collection.writeFile(QStringLiteral("sys/urls.txt"), "https://a.example Links");
    RowWindow window;
    QWidget* panel = window.find("RecUrlButtons");
    // Yellow as drawn.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint inPanel = panel->mapTo(&window, QPoint(panel->width() - 2, 11));
    QCOMPARE(pixelAt(&window, inPanel).rgb(), QColor(Qt::yellow).rgb());

    new TURLButtons(panel, collection.filePath(QStringLiteral("sys/urls.txt")));
    // The gap after the last button shows the rounded rectangle behind the panel.
    const QPoint inGap = panel->mapTo(&window, QPoint(panel->width() - 3, 11));
    const QColor seen = pixelAt(&window, inGap);
    QVERIFY2(seen.red() < 0x30 && seen.green() < 0x30 && seen.blue() < 0x30, qPrintable(seen.name()));

    // Missing, unreadable or unnamed lists give no buttons and a panel of width 0.
    for (const QString& name :
         {collection.filePath(QStringLiteral("sys/missing.txt")), collection.path(), QString()}) {
        auto* other = new QWidget(&window);
        other->resize(74, 22);
        new TURLButtons(other, name);
        QCOMPARE(other->findChildren<QPushButton*>().size(), 0);
        QCOMPARE(other->width(), 0);
    }
}

void TestButtonRow::focusRunsThroughTheRow() {
    TestCollection collection;
    collection.writeFile(QStringLiteral("sys/urls.txt"), "https://a.example A\r\nhttps://b.example B");
    RowWindow window;
    window.row->setLinks(collection.filePath(QStringLiteral("sys/urls.txt")));

    QStringList order;
    QWidget* at = window.find("BtnInstall");
    for (int i = 0; i < 6; ++i) {
        order.append(at->objectName().isEmpty() ? qobject_cast<QPushButton*>(at)->text() : at->objectName());
        at = at->nextInFocusChain();
        while (at->focusPolicy() == Qt::NoFocus && at != window.find("BtnInstall"))
            at = at->nextInFocusChain();
    }
    // As the row reads on the screen, the links between details and About.
    QCOMPARE(order, (QStringList{"BtnInstall", "btnDetails", "A", "B", "BtnAbout", "ComInstallFormat"}));
}

void TestButtonRow::linkTargets_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://www.example.org/fonts?x=1#top" << true;
    QTest::newRow("http") << "http://example.org" << true;
    QTest::newRow("upper-case scheme") << "HTTPS://example.org" << true;
    QTest::newRow("mailto") << "mailto:info@example.org" << true;
    QTest::newRow("non-ASCII path") << "https://de.example.org/Schriften_für_alle" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("absolute path") << "/usr/bin/xterm" << false;
    QTest::newRow("relative path") << "setup.exe" << false;
    QTest::newRow("file URL") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://example.org/x" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("smb share") << "smb://server/share" << false;
    QTest::newRow("Windows path") << "C:\\Windows\\notepad.exe" << false;
    QTest::newRow("shell text") << "$(reboot)" << false;
    QTest::newRow("scheme prefix only as text") << "xhttp://example.org" << false;
}

void TestButtonRow::linkTargets() {
    QFETCH(QString, target);
    QFETCH(bool, opened);
    QCOMPARE(isOpenableLinkTarget(target), opened);

    TestCollection collection;
    collection.writeUtf8(QStringLiteral("sys/urls.txt"), target + QStringLiteral(" Link"));
    QWidget panel;
    panel.resize(74, 22);
    auto* links = new TURLButtons(&panel, collection.filePath(QStringLiteral("sys/urls.txt")));
    auto* button = panel.findChild<QPushButton*>();
    QVERIFY(button);
    OpenedUrls desktop;
    if (!opened)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("link target not opened"));
    button->click();
    QCOMPARE(desktop.urls.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(desktop.urls.front(), QUrl(target));
    // A sender without a target opens nothing either.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("link target not opened"));
    links->UrlBtnClick(nullptr);
    QCOMPARE(desktop.urls.size(), opened ? 1 : 0);
}

void TestButtonRow::fitAndCentre_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<FitHeight>("height");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1280, 1024);
    // A panel of 32 along the top and one of 48 along the left.
    const QRect panels(48, 32, 1232, 992);
    QTest::newRow("fits: centred") << QSize(974, 556) << screen << FitHeight::Keep
                                   << QRect(153, 234, 974, 556);
    QTest::newRow("odd difference truncated")
        << QSize(975, 557) << screen << FitHeight::Keep << QRect(152, 233, 975, 557);
    QTest::newRow("centred in the area, not the screen")
        << QSize(974, 556) << panels << FitHeight::Keep << QRect(48 + 129, 32 + 218, 974, 556);
    QTest::newRow("wider: the area's width")
        << QSize(1500, 556) << panels << FitHeight::Keep << QRect(48, 32 + 218, 1232, 556);
    QTest::newRow("taller, height kept: corner kept in the area")
        << QSize(974, 1200) << panels << FitHeight::Keep << QRect(48 + 129, 32, 974, 1200);
    QTest::newRow("taller, height cut")
        << QSize(974, 1200) << panels << FitHeight::Cut << QRect(48 + 129, 32, 974, 992);
    QTest::newRow("both larger, cut") << QSize(3000, 2000) << screen << FitHeight::Cut << screen;
}

void TestButtonRow::fitAndCentre() {
    QFETCH(QSize, window);
    QFETCH(QRect, area);
    QFETCH(FitHeight, height);
    QFETCH(QRect, expected);
    QCOMPARE(::fitAndCentre(window, area, height), expected);
}

void TestButtonRow::dialogPlace_data() {
    QTest::addColumn<QPoint>("opener");
    QTest::addColumn<QSize>("openerClient");
    QTest::addColumn<QSize>("dialogClient");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1920, 1080);
    QTest::newRow("About over the cover-flow window")
        << QPoint(100, 50) << QSize(974, 556) << QSize(237, 107) << screen << QPoint(468, 274);
    QTest::newRow("details over the cover-flow window")
        << QPoint(100, 50) << QSize(974, 556) << QSize(249, 241) << screen << QPoint(462, 207);
    QTest::newRow("dialog larger than its opener: above and left, toward zero")
        << QPoint(500, 400) << QSize(100, 50) << QSize(237, 107) << screen << QPoint(432, 372);
    QTest::newRow("opener off the top left: corner kept in the area")
        << QPoint(-900, -500) << QSize(974, 556) << QSize(237, 107) << QRect(0, 27, 1920, 1053)
        << QPoint(0, 27);
    QTest::newRow("opener off the bottom right")
        << QPoint(1800, 1000) << QSize(974, 556) << QSize(237, 107) << screen << QPoint(1919, 1079);
}

void TestButtonRow::dialogPlace() {
    QFETCH(QPoint, opener);
    QFETCH(QSize, openerClient);
    QFETCH(QSize, dialogClient);
    QFETCH(QRect, area);
    QFETCH(QPoint, expected);
    QCOMPARE(::dialogPlace(opener, openerClient, dialogClient, area), expected);
}

void TestButtonRow::windowFittedOnTheScreen() {
    const QRect area = primaryScreenArea();
    QVERIFY(!area.isEmpty());
    // A window of fixed size wider than the screen keeps its height and its fixed size.
    QWidget fixed;
    fixed.setFixedSize(area.width() + 300, 500);
    fitAndCentreOnPrimaryScreen(&fixed, FitHeight::Keep);
    QCOMPARE(fixed.size(), QSize(area.width(), 500));
    QCOMPARE(fixed.minimumSize(), fixed.maximumSize());
    QCOMPARE(fixed.pos(), QPoint(area.left(), area.top() + (area.height() - 500) / 2));

    QWidget resizable;
    resizable.resize(600, area.height() + 400);
    fitAndCentreOnPrimaryScreen(&resizable, FitHeight::Cut);
    QCOMPARE(resizable.size(), QSize(600, area.height()));
    QCOMPARE(resizable.pos(), QPoint(area.left() + (area.width() - 600) / 2, area.top()));
}

QTEST_MAIN(TestButtonRow)
#include "tst_buttonrow.moc"
