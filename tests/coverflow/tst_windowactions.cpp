// What the cover-flow window's buttons do, in the real window under Xvfb: installing and removing
// the current family with its caption and mark, the rights message, a failed toggle's message, the
// format choice, the details of the current family; and the window in German and in English.

#include "WindowFixture.h"
#include "browse/FamilyListModel.h"
#include "browse/FontDetails.h"
#include "scene3d/Image2D.h"
#include "support/MessageBoxCatcher.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kOtfSource =
    QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf");

void writeRegistry(const FontSandbox& sandbox, const QByteArray& text) {
    QFile registry(sandbox.registry());
    if (!registry.open(QIODevice::WriteOnly) || registry.write(text) != text.size())
        qFatal("cannot write the registry");
}

} // namespace

class TestWindowActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void installThenUninstall();
    void withoutRightsNothingChanges();
    void failedToggleSaysSo();
    void marksFollowTheFamiliesModel();
    void formatChoice_data();
    void formatChoice();
    void doubleClickOnlyMakesCurrent();
    void detailsOfTheCurrentFamily();
    void language_data();
    void language();
    void missingTextsShowTheirMarkers();
};

void TestWindowActions::initTestCase() {
    if (TestCollection::systemFontFile().isEmpty() || !QFileInfo::exists(kOtfSource))
        QSKIP("needs fonts-dejavu-core and fonts-texgyre");
}

void TestWindowActions::installThenUninstall() {
    FontSandbox sandbox;
    StoreInUse store;
    MessageBoxCatcher boxes;
    Window w(fiveFamilies(), installable());
    QVERIFY(w.show());
    QCOMPARE(w.index(), 3);
    QPushButton* install = w.window->BtnInstall;
    QCOMPARE(install->text(), QStringLiteral("Install font"));
    QVERIFY(!markShown(w, 3));

    QTest::mouseClick(install, Qt::LeftButton);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(sandbox.fontFiles(), QStringList{QStringLiteral("Delta.ttf")});
    QVERIFY(sandbox.registryBytes().contains("\"Delta (TrueType)\""));
    QCOMPARE(install->text(), QStringLiteral("Uninstall font"));
    QVERIFY(markShown(w, 3));
    // Only the current family.
    QVERIFY(!markShown(w, 2));

    QTest::mouseClick(install, Qt::LeftButton);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QVERIFY(!sandbox.registryBytes().contains("Delta"));
    QCOMPARE(install->text(), QStringLiteral("Install font"));
    QVERIFY(!markShown(w, 3));
}

void TestWindowActions::withoutRightsNothingChanges() {
    FontSandbox sandbox;
    StoreInUse store;
    store.store.rights = false;
    MessageBoxCatcher boxes;
    Window w(fiveFamilies(), installable());
    QVERIFY(w.show());
    // Another program installed the current family after the window came up: the caption and the
    // mark still show it as not installed.
    const QByteArray registry = "\"Delta (TrueType)\" = \"Delta.ttf\"\n";
    writeRegistry(sandbox, registry);
    QVERIFY(!markShown(w, 3));

    // Installed for all users, it would be removed there, which needs the rights.
    QTest::mouseClick(w.window->BtnInstall, Qt::LeftButton);
    QCOMPARE(boxes.count(), 1);
    const MessageBoxCatcher::Box& box = boxes.boxes().front();
    QCOMPARE(box.text,
             QStringLiteral("The font family Delta is installed for all users of this computer. Removing "
                            "it there needs an administrator's password, which cannot be asked for "
                            "here."));
    QCOMPARE(box.title, QStringLiteral("Lettrino Starter Edition (en)"));
    QCOMPARE(box.owner.data(), w.window.get());
    QCOMPARE(box.buttons.size(), 1);
    // Nothing on disk changed, the caption was not touched, but the mark shows the state now.
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QCOMPARE(sandbox.registryBytes(), registry);
    QCOMPARE(w.window->BtnInstall->text(), QStringLiteral("Install font"));
    QVERIFY(markShown(w, 3));
}

void TestWindowActions::failedToggleSaysSo() {
    FontSandbox sandbox;
    StoreInUse store;
    store.store.copyFails = true;
    MessageBoxCatcher boxes;
    Window w(fiveFamilies(), installable());
    QVERIFY(w.show());

    QTest::mouseClick(w.window->BtnInstall, Qt::LeftButton);
    QCOMPARE(boxes.count(), 1);
    // Its one file did not arrive: not installed, in one language; the reason in the details.
    QCOMPARE(boxes.text(), QStringLiteral("The font family Delta was not installed."));
    QVERIFY2(boxes.boxes()[0].detailedText.contains(QStringLiteral("disk full")),
             qPrintable(boxes.boxes()[0].detailedText));
    // The caption and the mark show what the registry says: not installed.
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QCOMPARE(w.window->BtnInstall->text(), QStringLiteral("Install font"));
    QVERIFY(!markShown(w, 3));
}

void TestWindowActions::marksFollowTheFamiliesModel() {
    FontSandbox sandbox;
    Window w(fiveFamilies());
    QVERIFY(w.show());
    FamilyListModel* families = w.window->families();
    QVERIFY(families);
    QCOMPARE(families->rowCount(), 5);
    // A side cover's mark, and the current one's, as the model changes them.
    families->setInstalled(1, true);
    QVERIFY(markShown(w, 1));
    families->setInstalled(3, true);
    QVERIFY(markShown(w, 3));
    QVERIFY(!markShown(w, 2));
    families->setInstalled(1, false);
    QVERIFY(!markShown(w, 1));
    QVERIFY(markShown(w, 3));
}

void TestWindowActions::formatChoice_data() {
    QTest::addColumn<bool>("openTypeFolder");
    QTest::addColumn<int>("choice"); // entry chosen, -1: left as it is
    QTest::addColumn<QString>("installed");
    QTest::newRow("no opentype folder: hidden, TrueType") << false << -1 << QStringLiteral("Delta.ttf");
    QTest::newRow("opentype folder: TrueType first") << true << -1 << QStringLiteral("Delta.ttf");
    QTest::newRow("OpenType chosen") << true << 1 << QStringLiteral("Delta.otf");
}

void TestWindowActions::formatChoice() {
    QFETCH(bool, openTypeFolder);
    QFETCH(int, choice);
    QFETCH(QString, installed);
    FontSandbox sandbox;
    StoreInUse store;
    MessageBoxCatcher boxes;
    WindowOptions options = installable();
    options.withOpenType = openTypeFolder;
    Window w(fiveFamilies(), options);
    if (openTypeFolder)
        QVERIFY(QFile::copy(kOtfSource, w.collection.filePath(QStringLiteral("opentype/Delta.otf"))));
    QVERIFY(w.show());
    QComboBox* format = w.window->ComInstallFormat;
    QCOMPARE(format->isVisible(), openTypeFolder);
    if (openTypeFolder) {
        // As wide as its wider entry and centred between the rounded rectangle and the right edge.
        const int right = w.window->RecButtons->geometry().right() + 1;
        const int free = w.window->LayButtons->width() - right - format->width();
        QVERIFY2(qAbs(format->x() - right - free / 2) <= 1, qPrintable(QString::number(format->x())));
        QCOMPARE(format->y(), w.window->RecButtons->y() + w.window->BtnAbout->y());
    }
    if (choice >= 0)
        format->setCurrentIndex(choice);

    QTest::mouseClick(w.window->BtnInstall, Qt::LeftButton);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(sandbox.fontFiles(), QStringList{installed});
}

void TestWindowActions::doubleClickOnlyMakesCurrent() {
    FontSandbox sandbox;
    StoreInUse store;
    Window w(fiveFamilies(), installable());
    QVERIFY(w.show());
    const QPoint at = w.pictureCentre(4);
    QTest::mouseDClick(w.window->Viewport3D, Qt::LeftButton, {}, at);
    QCOMPARE(w.index(), 4);
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QVERIFY(!w.window->fl()[4]->checkInstalled());
}

void TestWindowActions::detailsOfTheCurrentFamily() {
    TFrmFontDetails details;
    FrmFontDetails = &details;
    details.FormCreate(&details);
    Window w(fiveFamilies());
    QVERIFY(w.show());

    // Closes the dialog with its button once it shows, and notes the title it showed.
    QStringList titles;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, &details, [&] {
        if (!details.isVisible())
            return;
        titles.append(details.txtTitleFormatted->text());
        details.BtnClose->click();
    });
    closer.start();
    QTest::mouseClick(w.window->btnDetails, Qt::LeftButton);
    w.moveTo(0);
    QTest::mouseClick(w.window->btnDetails, Qt::LeftButton);
    FrmFontDetails = nullptr;

    QCOMPARE(titles.size(), 2);
    QVERIFY2(titles.at(0).contains(QStringLiteral("Delta")), qPrintable(titles.at(0)));
    QVERIFY2(titles.at(1).contains(QStringLiteral("Alpha")), qPrintable(titles.at(1)));
    QCOMPARE(details.ListBox1->count(), 1);
    QCOMPARE(details.ListBox1->item(0)->text(), QStringLiteral("Alpha"));
}

void TestWindowActions::language_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("install");
    QTest::addColumn<QString>("about");
    QTest::addColumn<QString>("rights");
    QTest::newRow("German") << QStringLiteral("de") << QStringLiteral("Lettrino Starter Edition")
                            << QStringLiteral("Schrift installieren") << QStringLiteral("Über")
                            << QStringLiteral(
                                   "Um Schriften zu (de)installieren müssen Sie dieses Programm als "
                                   "Administrator ausführen!");
    QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("Lettrino Starter Edition (en)")
                             << QStringLiteral("Install font") << QStringLiteral("About")
                             << QStringLiteral("You need administrator rights to install fonts!");
}

void TestWindowActions::language() {
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, install);
    QFETCH(QString, about);
    QFETCH(QString, rights);
    FontSandbox sandbox;
    WindowOptions options;
    options.language = language;
    Window w(fiveFamilies(), options);
    QCOMPARE(w.window->windowTitle(), title);
    QCOMPARE(w.window->BtnInstall->text(), install);
    QCOMPARE(w.window->BtnAbout->text(), about);
    QCOMPARE(w.window->TxtNeedAdmin->text(), rights);
    QCOMPARE(w.window->btnDetails->text(), QStringLiteral("Details"));
    // The install button fits the wider of its two captions, the row follows it.
    const QFontMetricsF metrics(w.window->font());
    const double widest = std::max(metrics.horizontalAdvance(w.window->TxtInstallFont->text()),
                                   metrics.horizontalAdvance(w.window->TxtUninstallFont->text()));
    QVERIFY2(qAbs(w.window->BtnInstall->width() - (widest + 20)) <= 1,
             qPrintable(QString::number(w.window->BtnInstall->width())));
    QCOMPARE(w.window->btnDetails->x(), w.window->BtnInstall->geometry().right() + 1 + 8);
}

void TestWindowActions::missingTextsShowTheirMarkers() {
    WindowOptions options;
    options.withTexts = false;
    Window w(fiveFamilies(), options);
    QCOMPARE(w.window->windowTitle(), QStringLiteral("!!!Lettrino Starter Edition!!!"));
    QCOMPARE(w.window->btnDetails->text(), QStringLiteral("!!!Details!!!"));
    QCOMPARE(w.window->BtnInstall->text(), QStringLiteral("!!!Schrift installieren!!!"));
}

QTEST_MAIN(TestWindowActions)
#include "tst_windowactions.moc"
