// What a browsing window does with its families, as both windows do it: the install button names
// the current family's next action; the install toggle with its messages (unusable font places,
// missing rights, a family not completely installed), directly and through the helper, while the
// window goes on; the details of a family.

#include "browse/BrowseController.h"
#include "browse/ButtonBar.h"
#include "browse/ButtonRow.h"
#include "browse/FamilyListModel.h"
#include "browse/FontDetails.h"
#include "browse/HiddenTexts.h"
#include "collection/Catalogue.h"
#include "collection/FontObject.h"
#include "fontservice/LocalFontStore.h"
#include "support/FontSandbox.h"
#include "support/MessageBoxCatcher.h"
#include "support/TestCollection.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QString kOtfSource =
    QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf");

// The local store with the rights a test gives it, and no fontconfig refresh.
class TestStore : public LocalFontStore {
public:
    bool rights = true;
    bool hasRights() const override { return rights; }
    FontResult refreshFontCache() override { return {}; }
};

// The ways of this test: its store; through the helper (a stand-in program) when told so.
class TestWays : public ChangeWays {
public:
    TestStore store_;
    std::optional<ChangeWay> way; // unset: as the store's rights say, and no polkit
    QStringList helper;

    FontStore& store(InstallPlace) override { return store_; }
    WayDecision decide(InstallPlace place) override {
        WayDecision decision;
        decision.placesProblem = store_.placesProblem();
        if (decision.placesProblem.ok())
            decision.way = way ? *way : (store_.rights ? ChangeWay::Direct : ChangeWay::None);
        Q_UNUSED(place);
        return decision;
    }
    HelperCommand helperCommand(const FontHelperRequest&) const override {
        return {helper.front(), helper.mid(1)};
    }
};

// A window as the browsing windows are made: the row, the hidden texts, the bar, the controller,
// over the families of a collection with Alpha (TrueType and OpenType files) and Beta (none).
class Window : public QWidget {
public:
    explicit Window(TestWays& ways, const QString& rightsText = needAdminLayoutText(),
                    bool withRightsLabel = true) {
        collection.makeDir(QStringLiteral("truetype"));
        collection.makeDir(QStringLiteral("opentype"));
        QFile::copy(TestCollection::systemFontFile(),
                    collection.filePath(QStringLiteral("truetype/Alpha.ttf")));
        QFile::copy(kOtfSource, collection.filePath(QStringLiteral("opentype/Alpha.otf")));
        collection.writeUtf8(
            QStringLiteral("sys/fonts.txt"),
            QStringLiteral("Alpha\r\n\tRegular;Alpha (TrueType);Alpha\r\n\r\n"
                           "Beta <i>\r\n\tRegular;Beta;Alpha\r\n\tBold;Beta Bold;Missing-Bold\r\n\r\n"));
        fonts = loadCatalogue(collection.path());
        families = std::make_unique<FamilyListModel>(fonts);
        setWindowTitle(QStringLiteral("Lettrino Starter Edition"));
        resize(974, 556);
        row = new ButtonRow(RowVariant::CoverFlowWindow, this);
        texts = createHiddenTexts(this);
        texts.TxtInstallFont->setText(QStringLiteral("Install font"));
        texts.TxtUninstallFont->setText(QStringLiteral("Uninstall font"));
        texts.TxtNeedAdmin->setText(rightsText);
        bar = new TButtonBar(this, row, texts);
        controller = new BrowseController(this, families.get(), row, bar,
                                          withRightsLabel ? texts.TxtNeedAdmin : nullptr, ways);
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

    TestCollection collection;
    FontObjects fonts;
    std::unique_ptr<FamilyListModel> families;
    ButtonRow* row = nullptr;
    HiddenTexts texts;
    TButtonBar* bar = nullptr;
    BrowseController* controller = nullptr;
};

} // namespace

class TestBrowseController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void captionFollowsTheCurrentFamily();
    void unusablePlacesChangeNothing();
    void missingRightsChangeNothing();
    void missingRightsWithoutTheLabel();
    void rightsTestWithoutAFamily();
    void toggleInstallsThenUninstalls_data();
    void toggleInstallsThenUninstalls();
    void failedToggleNamesFamilyAndFailure();
    void throughTheHelperTheWindowGoesOn();
    void helperRefusedShowsTheRightsMessage();
    void detailsOfAFamily();
};

void TestBrowseController::initTestCase() {
    if (TestCollection::systemFontFile().isEmpty() || !QFileInfo::exists(kOtfSource))
        QSKIP("needs fonts-dejavu-core and fonts-texgyre");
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
    QCOMPARE(w.caption(), QStringLiteral("Install font"));
}

void TestBrowseController::missingRightsChangeNothing() {
    FontSandbox sandbox;
    TestWays ways;
    ways.store_.rights = false;
    Window w(ways, QStringLiteral("Run me as root, <b>please</b>"));
    w.controller->setCurrentRow(0);
    QSignalSpy changed(w.families.get(), &QAbstractItemModel::dataChanged);

    MessageBoxCatcher boxes;
    QCOMPARE(w.toggle(0), ToggleEnd::Refused);
    QCOMPARE(boxes.count(), 1);
    const MessageBoxCatcher::Box& box = boxes.boxes()[0];
    QCOMPARE(box.text, QStringLiteral("Run me as root, <b>please</b>"));
    QCOMPARE(box.title, QStringLiteral("Lettrino Starter Edition"));
    QCOMPARE(box.owner.data(), &w);
    QVERIFY(box.modal);
    QCOMPARE(box.buttons.size(), 1);
    // Shown as written, not as markup.
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QVERIFY(!QFileInfo::exists(sandbox.registry()));
    QVERIFY(!w.fonts[0]->checkInstalled());
    QCOMPARE(changed.count(), 0);
    QVERIFY(w.row->BtnInstall->isEnabled());
}

void TestBrowseController::missingRightsWithoutTheLabel() {
    FontSandbox sandbox;
    TestWays ways;
    ways.store_.rights = false;
    Window w(ways, QStringLiteral("not used"), false);
    w.setWindowTitle(QStringLiteral("Liste"));
    MessageBoxCatcher boxes;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has no TxtNeedAdmin"));
    QCOMPARE(w.toggle(0), ToggleEnd::Refused);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.text(), needAdminLayoutText());
    QCOMPARE(boxes.boxes()[0].title, QStringLiteral("Liste"));
}

void TestBrowseController::rightsTestWithoutAFamily() {
    FontSandbox sandbox;
    TestWays ways;
    Window w(ways);
    MessageBoxCatcher boxes;
    // With the rights, nothing at all happens.
    QCOMPARE(w.toggle(-1), ToggleEnd::Ignored);
    QCOMPARE(boxes.count(), 0);
    // Without them, the rights message comes all the same.
    ways.store_.rights = false;
    QCOMPARE(w.toggle(-1), ToggleEnd::Ignored);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.text(), needAdminLayoutText());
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
    QVERIFY(w.families->isInstalled(0));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(w.caption(), QStringLiteral("Uninstall font"));
    QCOMPARE(w.toggle(0), ToggleEnd::Ran);
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QVERIFY(!w.families->isInstalled(0));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(w.caption(), QStringLiteral("Install font"));
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!w.controller->runningToggle());
}

void TestBrowseController::failedToggleNamesFamilyAndFailure() {
    FontSandbox sandbox;
    TestWays ways;
    Window w(ways);
    w.controller->setCurrentRow(1);
    MessageBoxCatcher boxes;
    // The second variant's file is not in the collection: the first arrives, the second does not.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("install toggle of .* failed"));
    QCOMPARE(w.toggle(1), ToggleEnd::Ran);
    QCOMPARE(boxes.count(), 1);
    const QStringList lines = boxes.text().split(u'\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Die Schriftfamilie Beta <i> wurde nicht vollständig installiert."));
    QVERIFY2(lines[1].startsWith(QStringLiteral("The font family Beta <i> was not completely installed: ")),
             qPrintable(lines[1]));
    QVERIFY2(lines[1].contains(QStringLiteral("Missing-Bold")), qPrintable(lines[1]));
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

void TestBrowseController::helperRefusedShowsTheRightsMessage() {
    FontSandbox sandbox;
    TestWays ways;
    ways.way = ChangeWay::Polkit;
    ways.helper = {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exit 126")};
    Window w(ways, QStringLiteral("You need administrator rights to install fonts!"));
    w.controller->setCurrentRow(0);
    MessageBoxCatcher boxes;
    QSignalSpy ended(w.controller, &BrowseController::toggleEnded);
    w.controller->toggleInstall(0);
    QVERIFY(ended.wait(30000));
    QCOMPARE(ended.at(0).at(1).value<ToggleEnd>(), ToggleEnd::Refused);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.text(), QStringLiteral("You need administrator rights to install fonts!"));
    QCOMPARE(boxes.boxes()[0].owner.data(), &w);
    QVERIFY(w.row->BtnInstall->isEnabled());
    QCOMPARE(w.caption(), QStringLiteral("Install font"));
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
