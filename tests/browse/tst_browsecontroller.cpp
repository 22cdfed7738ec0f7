// What a browsing window does with its families, as both windows do it: the install button names
// the current family's next action (and the format, where it is not the one chosen); the install
// toggle with its messages (unusable font places, missing rights with the offer to install just for
// the user, a family not completely installed, a family without files), machine-wide, per user and
// in both places, directly and through the helper, while the window goes on; the details of a
// family; every message of the toggle in the user's language.

#include "browse/BrowseController.h"
#include "browse/ButtonBar.h"
#include "browse/ButtonRow.h"
#include "browse/FamilyListModel.h"
#include "browse/FontDetails.h"
#include "browse/HiddenTexts.h"
#include "collection/Catalogue.h"
#include "collection/FontObject.h"
#include "fontservice/FontPaths.h"
#include "install/FamilyOperation.h"
#include "support/FontSandbox.h"
#include "support/FontconfigList.h"
#include "support/MessageBoxCatcher.h"
#include "support/TestCollection.h"
#include "support/TestFontStore.h"
#include "translations/ProgramTranslations.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QString kOtfSource =
    QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf");

// A local store with the rights a test gives it, and no fontconfig refresh.
// The ways of this test: its stores for the two places (the user's in the user's places the
// sandbox names); machine-wide through the helper (a stand-in program) when told so.
class TestWays : public ChangeWays {
public:
    TestFontStore store_;
    TestFontStore userStore_{[] { return FontPlacePaths{userFontsFolderPath(), userFontRegistryPath()}; }};
    std::optional<ChangeWay> way; // machine-wide; unset: as the store's rights say, and no polkit
    QStringList helper;

    FontStore& store(InstallPlace place) override {
        return place == InstallPlace::PerUser ? static_cast<FontStore&>(userStore_) : store_;
    }
    WayDecision decide(InstallPlace place) override {
        const TestFontStore& placeStore = place == InstallPlace::PerUser ? userStore_ : store_;
        WayDecision decision;
        decision.placesProblem = placeStore.placesProblem();
        if (!decision.placesProblem.ok())
            return decision;
        if (place == InstallPlace::PerUser)
            decision.way = placeStore.rights ? ChangeWay::Direct : ChangeWay::None;
        else
            decision.way = way ? *way : (placeStore.rights ? ChangeWay::Direct : ChangeWay::None);
        return decision;
    }
    HelperCommand helperCommand(const FontHelperRequest&) const override {
        return {helper.front(), helper.mid(1)};
    }
};

// A window as the browsing windows are made: the row (with the format choice offered), the hidden
// texts, the bar, the controller, over the families of a collection with Alpha (TrueType and
// OpenType files), Beta (one of its two files missing), Gamma (only OpenType files), Delta (no
// files at all) and Epsilon (a file that is no font).
class Window : public QWidget {
public:
    explicit Window(TestWays& ways) {
        collection.makeDir(QStringLiteral("truetype"));
        collection.makeDir(QStringLiteral("opentype"));
        QFile::copy(TestCollection::systemFontFile(),
                    collection.filePath(QStringLiteral("truetype/Alpha.ttf")));
        QFile::copy(kOtfSource, collection.filePath(QStringLiteral("opentype/Alpha.otf")));
        QFile::copy(kOtfSource, collection.filePath(QStringLiteral("opentype/Gamma.otf")));
        collection.writeFile(QStringLiteral("truetype/Epsilon.ttf"), "no font at all");
        collection.writeUtf8(
            QStringLiteral("sys/fonts.txt"),
            QStringLiteral("Alpha\r\n\tRegular;Alpha (TrueType);Alpha\r\n\r\n"
                           "Beta <i>\r\n\tRegular;Beta;Alpha\r\n\tBold;Beta Bold;Missing-Bold\r\n\r\n"
                           "Gamma\r\n\tRegular;Gamma;Gamma\r\n\r\n"
                           "Delta\r\n\tRegular;Delta;Delta\r\n\r\n"
                           "Epsilon\r\n\tRegular;Epsilon;Epsilon\r\n\r\n"));
        fonts = loadCatalogue(collection.path());
        families = std::make_unique<FamilyListModel>(fonts);
        setWindowTitle(QStringLiteral("Lettrino Starter Edition"));
        resize(974, 556);
        row = new ButtonRow(RowVariant::CoverFlowWindow, this);
        row->setFormatChoice(FormatChoice::Offered);
        texts = createHiddenTexts(this);
        texts.TxtInstallFont->setText(QStringLiteral("Install font"));
        texts.TxtUninstallFont->setText(QStringLiteral("Uninstall font"));
        bar = new TButtonBar(this, row, texts);
        controller = new BrowseController(this, families.get(), row, bar, ways);
    }
    // Toggles `row` as the install button would, and tells how the toggle ended.
    std::optional<ToggleEnd> toggle(int familyRow) {
        std::optional<ToggleEnd> ended;
        const auto connection = QObject::connect(controller, &BrowseController::toggleEnded,
                                                 [&](int, ToggleEnd end) { ended = end; });
        controller->toggleInstall(familyRow);
        QObject::disconnect(connection);
        return ended;
    }
    QString caption() const { return row->BtnInstall->text(); }
    TFontObject& family(int familyRow) const { return *fonts[std::size_t(familyRow)]; }

    TestCollection collection;
    FontObjects fonts;
    std::unique_ptr<FamilyListModel> families;
    ButtonRow* row = nullptr;
    HiddenTexts texts;
    TButtonBar* bar = nullptr;
    BrowseController* controller = nullptr;
};

// The details' line of where the family is installed.
QString detailsWhere(TFontObject& font) {
    TFrmFontDetails details;
    QTimer::singleShot(0, &details, [&] { details.BtnClose->click(); });
    details.ShowFontDetails(nullptr, font);
    return details.txtInstalledWhere ? details.txtInstalledWhere->text() : QString();
}

} // namespace

class TestBrowseController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void captionFollowsTheCurrentFamily();
    void unusablePlacesChangeNothing();
    void missingRightsOfferTheInstallJustForYou();
    void rightsTestWithoutAFamily();
    void toggleInstallsThenUninstalls_data();
    void toggleInstallsThenUninstalls();
    void uninstallFromWhereItIs_data();
    void uninstallFromWhereItIs();
    void formatThatTheFamilyHas();
    void failedToggleNamesFamilyAndFiles();
    void throughTheHelperTheWindowGoesOn();
    void helperRefusedOffersTheInstallJustForYou();
    void messagesInOneLanguage_data();
    void messagesInOneLanguage();
    void detailsOfAFamily();
};

void TestBrowseController::initTestCase() {
    if (TestCollection::systemFontFile().isEmpty() || !QFileInfo::exists(kOtfSource))
        QSKIP("needs fonts-dejavu-core and fonts-texgyre");
    installProgramTranslations(QStringLiteral("en"));
}

void TestBrowseController::cleanup() {
    installProgramTranslations(QStringLiteral("en"));
}

void TestBrowseController::captionFollowsTheCurrentFamily() {
    FontSandbox sandbox;
    TestWays ways;
    Window w(ways);
    w.controller->setCurrentRow(0);
    QCOMPARE(w.controller->currentRow(), 0);
    QCOMPARE(w.controller->currentFamily(), w.fonts[0].get());
    QCOMPARE(w.caption(), QStringLiteral("Install font"));
    // Installed by another program: the caption follows the system at the next move, the mark the
    // model holds does not.
    QVERIFY(w.fonts[0]->install(false).ok());
    w.controller->setCurrentRow(1);
    w.controller->setCurrentRow(0);
    QCOMPARE(w.caption(), QStringLiteral("Uninstall font"));
    // No family: none current, the caption as it was.
    w.controller->setCurrentRow(-1);
    QCOMPARE(w.controller->currentRow(), -1);
    QCOMPARE(w.controller->currentFamily(), nullptr);
    QCOMPARE(w.caption(), QStringLiteral("Uninstall font"));
    QVERIFY(w.fonts[0]->uninstall().ok());
}

void TestBrowseController::unusablePlacesChangeNothing() {
    FontSandbox sandbox;
    // A file where the Fonts folder belongs.
    const QString notAFolder = QDir::cleanPath(sandbox.fonts());
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    TestWays ways;
    Window w(ways);
    w.controller->setCurrentRow(0);

    MessageBoxCatcher boxes;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("install toggle refused"));
    QCOMPARE(w.toggle(0), ToggleEnd::Refused);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes()[0].title, QStringLiteral("Lettrino Starter Edition"));
    QCOMPARE(boxes.boxes()[0].owner.data(), &w);
    QVERIFY2(boxes.text().contains(notAFolder), qPrintable(boxes.text()));
    QVERIFY(!QFileInfo::exists(sandbox.registry()));
    QVERIFY(QFileInfo(notAFolder).isFile());
    QCOMPARE(sandbox.userFontFiles(), QStringList());
    QCOMPARE(w.caption(), QStringLiteral("Install font"));
}

// No rights for all users and no polkit: the rights message offers the install just for the user
// beside Cancel. Cancel changes nothing; "Install just for me" installs in the user's own places
// only, where fontconfig finds it, and the next toggle removes it from there.
void TestBrowseController::missingRightsOfferTheInstallJustForYou() {
    FontSandbox sandbox;
    TestWays ways;
    ways.store_.rights = false;
    Window w(ways);
    w.controller->setCurrentRow(0);
    QSignalSpy changed(w.families.get(), &QAbstractItemModel::dataChanged);

    MessageBoxCatcher boxes;
    QCOMPARE(w.toggle(0), ToggleEnd::Refused);
    QCOMPARE(boxes.count(), 1);
    const MessageBoxCatcher::Box& box = boxes.boxes()[0];
    QVERIFY2(box.text.contains(QLatin1String("just for you")), qPrintable(box.text));
    QVERIFY2(!box.text.contains(QLatin1String("run this program as administrator")), qPrintable(box.text));
    QCOMPARE(box.buttons, (QStringList{QStringLiteral("Install just for me"), QStringLiteral("Cancel")}));
    QCOMPARE(box.title, QStringLiteral("Lettrino Starter Edition"));
    QCOMPARE(box.owner.data(), &w);
    QVERIFY(box.modal);
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QCOMPARE(sandbox.userFontFiles(), QStringList());
    QVERIFY(!w.family(0).checkInstalled());
    QCOMPARE(changed.count(), 0);
    QVERIFY(w.row->BtnInstall->isEnabled());

    boxes.answerWith(QStringLiteral("Install just for me"));
    QCOMPARE(w.toggle(0), ToggleEnd::Ran);
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(sandbox.userFontFiles(), QStringList{QStringLiteral("Alpha.ttf")});
    QVERIFY(sandbox.userRegistryBytes().contains("\"Alpha (TrueType) (TrueType)\" = \"Alpha.ttf\""));
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QVERIFY(!QFileInfo::exists(sandbox.registry()));
    QVERIFY(isInstalledIn(w.family(0), InstallPlace::PerUser));
    QVERIFY(!isInstalledIn(w.family(0), InstallPlace::MachineWide));
    QVERIFY(w.families->isInstalled(0));
    QCOMPARE(w.caption(), QStringLiteral("Uninstall font"));
    QCOMPARE(detailsWhere(w.family(0)), QStringLiteral("Installed for you (TrueType)."));
    QTRY_COMPARE_WITH_TIMEOUT(fcListFiles(sandbox.userFonts()), QStringList{QStringLiteral("Alpha.ttf")},
                              30000);

    // Removed from where it is, without asking for anything.
    QCOMPARE(w.toggle(0), ToggleEnd::Ran);
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(sandbox.userFontFiles(), QStringList());
    QVERIFY(!w.families->isInstalled(0));
    QCOMPARE(w.caption(), QStringLiteral("Install font"));
    QCOMPARE(detailsWhere(w.family(0)), QStringLiteral("Not installed."));
}

void TestBrowseController::rightsTestWithoutAFamily() {
    FontSandbox sandbox;
    TestWays ways;
    Window w(ways);
    MessageBoxCatcher boxes;
    // With the rights, nothing at all happens; nor when the user's own places can be changed.
    QCOMPARE(w.toggle(-1), ToggleEnd::Ignored);
    ways.store_.rights = false;
    QCOMPARE(w.toggle(-1), ToggleEnd::Ignored);
    QCOMPARE(boxes.count(), 0);
    // Neither place: the rights message comes all the same.
    ways.userStore_.rights = false;
    QCOMPARE(w.toggle(-1), ToggleEnd::Ignored);
    QCOMPARE(boxes.count(), 1);
    QVERIFY2(boxes.text().contains(QLatin1String("administrator's password")), qPrintable(boxes.text()));
    QCOMPARE(boxes.boxes()[0].buttons.size(), 1);
    QCOMPARE(sandbox.fontFiles(), QStringList());
}

void TestBrowseController::toggleInstallsThenUninstalls_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("file");
    QTest::newRow("TrueType") << 0 << "Alpha.ttf";
    QTest::newRow("OpenType") << 1 << "Alpha.otf";
}

void TestBrowseController::toggleInstallsThenUninstalls() {
    QFETCH(int, choice);
    QFETCH(QString, file);
    FontSandbox sandbox;
    TestWays ways;
    Window w(ways);
    w.row->ComInstallFormat->setCurrentIndex(choice);
    w.controller->setCurrentRow(0);
    QSignalSpy changed(w.families.get(), &QAbstractItemModel::dataChanged);
    MessageBoxCatcher boxes;

    QCOMPARE(w.toggle(0), ToggleEnd::Ran);
    QCOMPARE(sandbox.fontFiles(), QStringList{file});
    QCOMPARE(sandbox.userFontFiles(), QStringList());
    QVERIFY(w.families->isInstalled(0));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(w.caption(), QStringLiteral("Uninstall font"));
    QCOMPARE(detailsWhere(w.family(0)),
             QStringLiteral("Installed for all users (%1).").arg(choice == 1 ? "OpenType" : "TrueType"));
    QCOMPARE(w.toggle(0), ToggleEnd::Ran);
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QVERIFY(!w.families->isInstalled(0));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(w.caption(), QStringLiteral("Install font"));
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!w.controller->runningToggle());
}

void TestBrowseController::uninstallFromWhereItIs_data() {
    QTest::addColumn<bool>("forAll");
    QTest::addColumn<bool>("forYou");
    QTest::addColumn<QString>("where");
    QTest::newRow("for all users") << true << false << "Installed for all users (TrueType).";
    QTest::newRow("for you") << false << true << "Installed for you (OpenType).";
    QTest::newRow("both") << true << true << "Installed for all users (TrueType) and for you (OpenType).";
}

void TestBrowseController::uninstallFromWhereItIs() {
    QFETCH(bool, forAll);
    QFETCH(bool, forYou);
    QFETCH(QString, where);
    FontSandbox sandbox;
    TestWays ways;
    Window w(ways);
    if (forAll)
        QVERIFY(installFamily(w.family(0), InstallFormat::TrueType, ways.store_).result().ok());
    if (forYou)
        QVERIFY(installFamily(w.family(0), InstallFormat::OpenType, ways.userStore_).result().ok());
    QCOMPARE(detailsWhere(w.family(0)), where);
    w.controller->setCurrentRow(0);
    QCOMPARE(w.caption(),
             forAll ? QStringLiteral("Uninstall font") : QStringLiteral("Uninstall font (OpenType)"));

    MessageBoxCatcher boxes;
    QCOMPARE(w.toggle(0), ToggleEnd::Ran);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QCOMPARE(sandbox.userFontFiles(), QStringList());
    QVERIFY(!w.family(0).checkInstalled());
    QVERIFY(!w.families->isInstalled(0));
    QCOMPARE(w.caption(), QStringLiteral("Install font"));

    // Both, but no rights for all users: the user's own copy goes, the other stays and is told of.
    if (!(forAll && forYou))
        return;
    QVERIFY(installFamily(w.family(0), InstallFormat::TrueType, ways.store_).result().ok());
    QVERIFY(installFamily(w.family(0), InstallFormat::OpenType, ways.userStore_).result().ok());
    ways.store_.rights = false;
    QCOMPARE(w.toggle(0), ToggleEnd::Ran);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.text(),
             QStringLiteral("The font family Alpha was removed for you, but it stays installed for "
                            "all users of this computer. Removing it there needs an "
                            "administrator's password, which cannot be asked for here."));
    QCOMPARE(sandbox.userFontFiles(), QStringList());
    QCOMPARE(sandbox.fontFiles(), QStringList{QStringLiteral("Alpha.ttf")});
    QVERIFY(w.families->isInstalled(0));
    QCOMPARE(w.caption(), QStringLiteral("Uninstall font"));
}

// Under the TrueType choice a family made of OpenType files installs them, and the caption says so
// before and after; a family with files of neither format installs nothing, and says so.
void TestBrowseController::formatThatTheFamilyHas() {
    FontSandbox sandbox;
    TestWays ways;
    Window w(ways);
    QCOMPARE(w.row->chosenFormat(), InstallFormat::TrueType);
    w.controller->setCurrentRow(2);
    QCOMPARE(w.caption(), QStringLiteral("Install font (OpenType)"));
    MessageBoxCatcher boxes;
    QCOMPARE(w.toggle(2), ToggleEnd::Ran);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(sandbox.fontFiles(), QStringList{QStringLiteral("Gamma.otf")});
    QCOMPARE(w.caption(), QStringLiteral("Uninstall font (OpenType)"));
    QCOMPARE(detailsWhere(w.family(2)), QStringLiteral("Installed for all users (OpenType)."));
    // Chosen so, the format needs no naming.
    w.row->ComInstallFormat->setCurrentIndex(1);
    Q_EMIT w.row->ComInstallFormat->activated(1);
    QCOMPARE(w.caption(), QStringLiteral("Uninstall font"));
    QCOMPARE(w.toggle(2), ToggleEnd::Ran);
    QCOMPARE(sandbox.fontFiles(), QStringList());
    // The install button is made wide enough for the longest caption.
    w.row->layOut(w.texts.TxtInstallFont->text(), w.texts.TxtUninstallFont->text());
    const QFontMetricsF metrics(w.row->BtnInstall->font());
    QVERIFY(w.row->BtnInstall->width() >=
            metrics.horizontalAdvance(QStringLiteral("Uninstall font (TrueType)")));

    // Delta has no files at all: nothing is asked for or changed.
    ways.store_.rights = false;
    w.controller->setCurrentRow(3);
    QCOMPARE(w.caption(), QStringLiteral("Install font"));
    QCOMPARE(w.toggle(3), ToggleEnd::Refused);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.text(),
             QStringLiteral(
                 "The font family Delta has no font files in this collection, so nothing was installed."));
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QVERIFY(!QFileInfo::exists(sandbox.userRegistry()));
}

void TestBrowseController::failedToggleNamesFamilyAndFiles() {
    FontSandbox sandbox;
    TestWays ways;
    Window w(ways);
    w.controller->setCurrentRow(1);
    MessageBoxCatcher boxes;
    // The second variant's file is not in the collection: the first arrives, the second does not.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("install toggle of .* failed"));
    QCOMPARE(w.toggle(1), ToggleEnd::Ran);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.text(),
             QStringLiteral("The font family Beta <i> was not completely installed: 1 of its files "
                            "could not be installed."));
    QCOMPARE(boxes.boxes()[0].title, QStringLiteral("Lettrino Starter Edition"));
    QCOMPARE(boxes.boxes()[0].owner.data(), &w);
    QCOMPARE(boxes.boxes()[0].format, Qt::PlainText);
    // What the registry says afterwards: the first variant counts as installed.
    QVERIFY(w.families->isInstalled(1));
    QCOMPARE(w.caption(), QStringLiteral("Uninstall font"));

    // Removing it works: no message, and nothing is left.
    QCOMPARE(w.toggle(1), ToggleEnd::Ran);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QVERIFY(!w.families->isInstalled(1));

    // None of Epsilon's files is a font: it was not installed, not "not completely".
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("install toggle of .* failed"));
    QCOMPARE(w.toggle(4), ToggleEnd::Ran);
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.boxes()[1].text, QStringLiteral("The font family Epsilon was not installed."));
    QVERIFY(!w.families->isInstalled(4));
}

void TestBrowseController::throughTheHelperTheWindowGoesOn() {
    FontSandbox sandbox;
    TestWays ways;
    ways.way = ChangeWay::Polkit;
    // A helper that takes its time, then says the family is done (it changes nothing, so the
    // registry still says not installed).
    ways.helper = {
        QStringLiteral("/bin/sh"), QStringLiteral("-c"),
        QStringLiteral("sleep 0.5; printf 'file\\tok\\tAlpha\\t\\nfamily\\tok\\tinstalled\\tAlpha\\n'")};
    Window w(ways);
    w.families->setInstalled(0, true); // as the model held it
    w.controller->setCurrentRow(0);
    MessageBoxCatcher boxes;
    QSignalSpy ended(w.controller, &BrowseController::toggleEnded);

    w.controller->toggleInstall(0);
    QCOMPARE(ended.count(), 0);
    QVERIFY(w.controller->runningToggle());
    QVERIFY(!w.row->BtnInstall->isEnabled());
    // The user moves on meanwhile; another toggle is passed over.
    w.controller->setCurrentRow(1);
    w.controller->toggleInstall(1);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(1).value<ToggleEnd>(), ToggleEnd::Ignored);

    QVERIFY(ended.wait(30000));
    QCOMPARE(ended.count(), 2);
    QCOMPARE(ended.at(1).at(0).toInt(), 0);
    QCOMPARE(ended.at(1).at(1).value<ToggleEnd>(), ToggleEnd::Ran);
    QVERIFY(w.row->BtnInstall->isEnabled());
    QVERIFY(!w.controller->runningToggle());
    QCOMPARE(boxes.count(), 0);
    // The toggled family shows what the registry says now; the caption stays the current one's.
    QVERIFY(!w.families->isInstalled(0));
    QCOMPARE(w.caption(), QStringLiteral("Install font"));
}

// polkit said no (or its dialog was dismissed): the rights message offers the install just for the
// user, which then goes directly into the user's places.
void TestBrowseController::helperRefusedOffersTheInstallJustForYou() {
    FontSandbox sandbox;
    TestWays ways;
    ways.way = ChangeWay::Polkit;
    ways.helper = {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exit 126")};
    Window w(ways);
    w.controller->setCurrentRow(0);
    MessageBoxCatcher boxes;
    boxes.answerWith(QStringLiteral("Install just for me"));
    QSignalSpy ended(w.controller, &BrowseController::toggleEnded);
    w.controller->toggleInstall(0);
    QVERIFY(ended.wait(30000));
    QCOMPARE(ended.at(0).at(1).value<ToggleEnd>(), ToggleEnd::Ran);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.text(),
             QStringLiteral("The font family Alpha was not installed for all users of this computer: "
                            "that needs an administrator's password, which was not given.\n"
                            "You can install it just for you: then it is yours alone, in every "
                            "program you use."));
    QCOMPARE(boxes.boxes()[0].owner.data(), &w);
    QVERIFY(w.row->BtnInstall->isEnabled());
    QCOMPARE(sandbox.userFontFiles(), QStringList{QStringLiteral("Alpha.ttf")});
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QCOMPARE(w.caption(), QStringLiteral("Uninstall font"));
}

// Every message of the toggle, in German under a German locale and in English under any other, as
// the program's own translations have it, with the buttons the boxes offer.
void TestBrowseController::messagesInOneLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons"); // the details' button aside
    QTest::addColumn<bool>("details");        // the technical reasons in the details

    const QStringList ok{QStringLiteral("OK")};
    const struct {
        const char* scenario;
        const char* english;
        const char* german;
        bool offer;
        bool details;
    } rows[] = {
        {"no way for all users",
         "Installing the font family Alpha for all users of this computer needs an administrator's password, "
         "which cannot be asked for here.\nYou can install it just for you: then it is yours alone, in every "
         "program you use.",
         "Um die Schriftfamilie Alpha für alle Benutzer dieses Computers zu installieren, ist das Passwort "
         "eines Administrators nötig, nach dem hier nicht gefragt werden kann.\nSie können sie nur für sich "
         "installieren: Dann gehört sie Ihnen allein, in jedem Programm, das Sie benutzen.",
         true, false},
        {"polkit said no",
         "The font family Alpha was not installed for all users of this computer: that needs an "
         "administrator's password, which was not given.\nYou can install it just for you: then it is yours "
         "alone, in every program you use.",
         "Die Schriftfamilie Alpha wurde nicht für alle Benutzer dieses Computers installiert: Dazu ist das "
         "Passwort eines Administrators nötig, das nicht angegeben wurde.\nSie können sie nur für sich "
         "installieren: Dann gehört sie Ihnen allein, in jedem Programm, das Sie benutzen.",
         true, false},
        {"no place at all",
         "The font family Alpha cannot be installed: for all users of this computer it needs an "
         "administrator's password, which cannot be asked for here, and your own fonts folder cannot be "
         "written.",
         "Die Schriftfamilie Alpha kann nicht installiert werden: Für alle Benutzer dieses Computers ist das "
         "Passwort eines Administrators nötig, nach dem hier nicht gefragt werden kann, und in Ihren eigenen "
         "Schriftenordner kann nicht geschrieben werden.",
         false, false},
        {"uninstall without rights",
         "The font family Alpha is installed for all users of this computer. Removing it there needs an "
         "administrator's password, which cannot be asked for here.",
         "Die Schriftfamilie Alpha ist für alle Benutzer dieses Computers installiert. Um sie dort zu "
         "entfernen, ist das Passwort eines Administrators nötig, nach dem hier nicht gefragt werden kann.",
         false, false},
        {"not completely installed",
         "The font family Beta <i> was not completely installed: 1 of its files could not be installed.",
         "Die Schriftfamilie Beta <i> wurde nicht vollständig installiert: 1 ihrer Dateien konnte nicht "
         "installiert werden.",
         false, true},
        {"not installed", "The font family Epsilon was not installed.",
         "Die Schriftfamilie Epsilon wurde nicht installiert.", false, true},
        {"no font files",
         "The font family Delta has no font files in this collection, so nothing was installed.",
         "Die Schriftfamilie Delta hat in dieser Sammlung keine Schriftdateien, daher wurde nichts "
         "installiert.",
         false, false},
        {"places unusable",
         "Fonts cannot be installed or uninstalled here: the Fonts folder %1 is not a directory",
         "Schriften können hier nicht installiert oder deinstalliert werden: Der Schriftenordner %1 ist kein "
         "Ordner",
         false, false},
    };
    for (const auto& row : rows) {
        const QStringList offerEn{QStringLiteral("Install just for me"), QStringLiteral("Cancel")};
        const QStringList offerDe{QStringLiteral("Nur für mich installieren"), QStringLiteral("Abbrechen")};
        QTest::addRow("en: %s", row.scenario) << "en" << row.scenario << QString::fromUtf8(row.english)
                                              << (row.offer ? offerEn : ok) << row.details;
        QTest::addRow("de: %s", row.scenario) << "de" << row.scenario << QString::fromUtf8(row.german)
                                              << (row.offer ? offerDe : ok) << row.details;
    }
}

void TestBrowseController::messagesInOneLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, scenario);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QFETCH(bool, details);
    QVERIFY(installProgramTranslations(language));
    FontSandbox sandbox;
    TestWays ways;
    Window w(ways);
    int row = 0;
    if (scenario == QLatin1String("no way for all users")) {
        ways.store_.rights = false;
    } else if (scenario == QLatin1String("polkit said no")) {
        ways.way = ChangeWay::Polkit;
        ways.helper = {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exit 127")};
    } else if (scenario == QLatin1String("no place at all")) {
        ways.store_.rights = false;
        ways.userStore_.rights = false;
    } else if (scenario == QLatin1String("uninstall without rights")) {
        QVERIFY(installFamily(w.family(0), InstallFormat::TrueType, ways.store_).result().ok());
        ways.store_.rights = false;
    } else if (scenario == QLatin1String("not completely installed")) {
        row = 1;
    } else if (scenario == QLatin1String("not installed")) {
        row = 4;
    } else if (scenario == QLatin1String("no font files")) {
        row = 3;
    } else if (scenario == QLatin1String("places unusable")) {
        QFile file(QDir::cleanPath(sandbox.fonts()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        text = text.arg(QDir::cleanPath(sandbox.fonts()));
    }
    MessageBoxCatcher boxes;
    QSignalSpy ended(w.controller, &BrowseController::toggleEnded);
    w.controller->toggleInstall(row);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 30000);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.text(), text);
    QCOMPARE(boxes.boxes()[0].buttons.mid(0, buttons.size()), buttons);
    QCOMPARE(!boxes.boxes()[0].detailedText.isEmpty(), details);
}

void TestBrowseController::detailsOfAFamily() {
    TestWays ways;
    Window w(ways);
    TFrmFontDetails details;
    FrmFontDetails = &details;
    QStringList titles;
    QTimer::singleShot(0, &details, [&] {
        titles << details.txtTitleFormatted->text();
        details.BtnClose->click();
    });
    w.controller->showDetails(1);
    // No dialog for a row that is none.
    w.controller->showDetails(7);
    FrmFontDetails = nullptr;
    QCOMPARE(titles.size(), 1);
    QVERIFY2(titles[0].contains(QStringLiteral("Beta <i>")), qPrintable(titles[0]));
    QCOMPARE(details.ListBox1->count(), 2);
    QCOMPARE(details.ListBox1->item(1)->text(), QStringLiteral("Missing-Bold"));
}

QTEST_MAIN(TestBrowseController)
#include "tst_browsecontroller.moc"
