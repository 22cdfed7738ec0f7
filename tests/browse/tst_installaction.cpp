// The install toggle with its messages: unusable font places, missing rights, a family that could
// not be installed completely, and the toggle that works, in private font places of each test.

#include "browse/InstallAction.h"
#include "collection/FontObject.h"
#include "fontservice/FontPaths.h"
#include "fontservice/LocalFontStore.h"
#include "support/MessageBoxCatcher.h"
#include "support/TestCollection.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString kOtfSource =
    QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf");
const QString kNeedAdmin = QStringLiteral(
    "Um Schriften zu (de)installieren müssen Sie dieses Programm als Administrator ausführen!");

// The local store in private places, with the rights a test gives it and no fontconfig refresh.
class TestStore : public LocalFontStore {
public:
    bool hasRights() const override { return rights; }
    void refreshFontCache() override {}
    bool rights = true;
};

// A Fonts folder and a registry of this test's own, named by the environment.
class Places {
public:
    Places() {
        qputenv("LETTRINO_FONTS_DIR", QFile::encodeName(fonts()));
        qputenv("LETTRINO_FONT_REGISTRY", QFile::encodeName(registry()));
    }
    QString fonts() const { return fDir.filePath(QStringLiteral("fonts/")); }
    QString registry() const { return fDir.filePath(QStringLiteral("fonts.reg")); }
    QString path(const QString& relative) const { return fDir.filePath(relative); }
    QStringList fontFiles() const { return QDir(fonts()).entryList(QDir::Files | QDir::Hidden); }

private:
    QTemporaryDir fDir;
};

// The toggle of a process that may change the places itself (or is refused) has ended when the
// call returns; what it called back with.
std::optional<bool> toggleNow(QWidget* window, TFontObject& font, InstallFormat format) {
    bool ended = false;
    std::optional<bool> installed;
    toggleWithMessages(window, font, format, [&](std::optional<bool> state) {
        ended = true;
        installed = state;
    });
    if (!ended)
        qFatal("the toggle had not ended when toggleWithMessages returned");
    return installed;
}

// A window with the texts the rights message comes from.
class Window : public QWidget {
public:
    explicit Window(const QString& rightsText = kNeedAdmin) {
        setWindowTitle(QStringLiteral("Lettrino Starter Edition"));
        auto* strings = new QWidget(this);
        strings->hide();
        auto* label = new QLabel(rightsText, strings);
        label->setObjectName(QStringLiteral("TxtNeedAdmin"));
    }
};

} // namespace

class TestInstallAction : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void unusablePlacesChangeNothing();
    void missingRightsChangeNothing();
    void missingRightsWithoutTheLabel();
    void toggleInstallsThenUninstalls_data();
    void toggleInstallsThenUninstalls();
    void failedToggleNamesFamilyAndFailure();

private:
    std::unique_ptr<TFontObject> family(const QStringList& variants,
                                        const QString& name = QStringLiteral("Alpha"));

    TestCollection fCollection;
    std::unique_ptr<Places> fPlaces;
    TestStore fStore;
};

void TestInstallAction::initTestCase() {
    if (TestCollection::systemFontFile().isEmpty() || !QFileInfo::exists(kOtfSource))
        QSKIP("needs fonts-dejavu-core and fonts-texgyre");
    fCollection.makeDir(QStringLiteral("truetype"));
    fCollection.makeDir(QStringLiteral("opentype"));
    QVERIFY(QFile::copy(TestCollection::systemFontFile(),
                        fCollection.filePath(QStringLiteral("truetype/Alpha.ttf"))));
    QVERIFY(QFile::copy(kOtfSource, fCollection.filePath(QStringLiteral("opentype/Alpha.otf"))));
}

void TestInstallAction::init() {
    fPlaces = std::make_unique<Places>();
    fStore.rights = true;
    setFontStore(&fStore);
}

void TestInstallAction::cleanup() {
    setFontStore(nullptr);
    fPlaces.reset();
}

std::unique_ptr<TFontObject> TestInstallAction::family(const QStringList& variants, const QString& name) {
    auto font = std::make_unique<TFontObject>();
    QStringList block{name};
    for (const QString& v : variants)
        block.append(u'\t' + v);
    font->load(block);
    font->setFontPath(fCollection.filePath(QStringLiteral("truetype/")));
    font->setFontPathOpenType(fCollection.filePath(QStringLiteral("opentype/")));
    return font;
}

void TestInstallAction::unusablePlacesChangeNothing() {
    // A file where the Fonts folder belongs.
    const QString notAFolder = fPlaces->path(QStringLiteral("fonts-file"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("LETTRINO_FONTS_DIR", QFile::encodeName(notAFolder));
    const std::unique_ptr<TFontObject> font = family({"Regular;Alpha (TrueType);Alpha"});
    Window window;

    MessageBoxCatcher boxes;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("install toggle refused"));
    QCOMPARE(toggleNow(&window, *font, InstallFormat::TrueType), std::nullopt);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes()[0].title, QStringLiteral("Lettrino Starter Edition"));
    QCOMPARE(boxes.boxes()[0].owner.data(), &window);
    QVERIFY2(boxes.text().contains(notAFolder), qPrintable(boxes.text()));
    QVERIFY(!QFileInfo::exists(fPlaces->registry()));
    QVERIFY(QFileInfo(notAFolder).isFile());
}

void TestInstallAction::missingRightsChangeNothing() {
    fStore.rights = false;
    const std::unique_ptr<TFontObject> font = family({"Regular;Alpha (TrueType);Alpha"});
    Window window(QStringLiteral("Run me as root, <b>please</b>"));

    MessageBoxCatcher boxes;
    QCOMPARE(toggleNow(&window, *font, InstallFormat::TrueType), std::nullopt);
    QCOMPARE(boxes.count(), 1);
    const MessageBoxCatcher::Box& box = boxes.boxes()[0];
    QCOMPARE(box.text, QStringLiteral("Run me as root, <b>please</b>"));
    QCOMPARE(box.title, QStringLiteral("Lettrino Starter Edition"));
    QCOMPARE(box.owner.data(), &window);
    QVERIFY(box.modal);
    QCOMPARE(box.buttons.size(), 1);
    // Shown as written, not as markup.
    QCOMPARE(box.format, Qt::PlainText);
    QVERIFY(fPlaces->fontFiles().isEmpty());
    QVERIFY(!QFileInfo::exists(fPlaces->registry()));
    QVERIFY(!font->checkInstalled());
}

void TestInstallAction::missingRightsWithoutTheLabel() {
    fStore.rights = false;
    const std::unique_ptr<TFontObject> font = family({"Regular;Alpha (TrueType);Alpha"});
    QWidget window;
    window.setWindowTitle(QStringLiteral("Liste"));
    MessageBoxCatcher boxes;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has no TxtNeedAdmin"));
    QCOMPARE(toggleNow(&window, *font, InstallFormat::TrueType), std::nullopt);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.text(), kNeedAdmin);
    QCOMPARE(boxes.boxes()[0].title, QStringLiteral("Liste"));
}

void TestInstallAction::toggleInstallsThenUninstalls_data() {
    QTest::addColumn<InstallFormat>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("TrueType") << InstallFormat::TrueType << "Alpha.ttf";
    QTest::newRow("OpenType") << InstallFormat::OpenType << "Alpha.otf";
}

void TestInstallAction::toggleInstallsThenUninstalls() {
    QFETCH(InstallFormat, format);
    QFETCH(QString, file);
    const std::unique_ptr<TFontObject> font = family({"Regular;Alpha (TrueType);Alpha"});
    Window window;
    MessageBoxCatcher boxes;

    QCOMPARE(toggleNow(&window, *font, format), std::optional<bool>(true));
    QCOMPARE(fPlaces->fontFiles(), QStringList{file});
    QVERIFY(font->checkInstalled());
    QCOMPARE(toggleNow(&window, *font, format), std::optional<bool>(false));
    QVERIFY(fPlaces->fontFiles().isEmpty());
    QVERIFY(!font->checkInstalled());
    QCOMPARE(boxes.count(), 0);
}

void TestInstallAction::failedToggleNamesFamilyAndFailure() {
    // The second variant's file is not in the collection: the first arrives, the second does not.
    const std::unique_ptr<TFontObject> font =
        family({"Regular;Beta (TrueType);Alpha", "Bold;Beta Bold (TrueType);Missing-Bold"},
               QStringLiteral("Beta <i>"));
    Window window;
    MessageBoxCatcher boxes;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("install toggle of .* failed"));
    // What the registry says afterwards: the first variant counts as installed.
    QCOMPARE(toggleNow(&window, *font, InstallFormat::TrueType), std::optional<bool>(true));
    QCOMPARE(boxes.count(), 1);
    const QStringList lines = boxes.text().split(u'\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Die Schriftfamilie Beta <i> wurde nicht vollständig installiert."));
    QVERIFY2(lines[1].startsWith(QStringLiteral("The font family Beta <i> was not completely installed: ")),
             qPrintable(lines[1]));
    QVERIFY2(lines[1].contains(QStringLiteral("Missing-Bold")), qPrintable(lines[1]));
    QCOMPARE(boxes.boxes()[0].title, QStringLiteral("Lettrino Starter Edition"));
    QCOMPARE(boxes.boxes()[0].owner.data(), &window);
    QCOMPARE(boxes.boxes()[0].format, Qt::PlainText);

    // Removing it works: no message, and nothing is left.
    QCOMPARE(toggleNow(&window, *font, InstallFormat::TrueType), std::optional<bool>(false));
    QCOMPARE(boxes.count(), 1);
    QVERIFY(fPlaces->fontFiles().isEmpty());
}

QTEST_MAIN(TestInstallAction)
#include "tst_installaction.moc"
