// Installing, removing and testing families with the system, on real font files of the
// distribution, in a private Fonts folder, registry and fontconfig setup; and lettrino-fonts.

#include "collection/FontObject.h"
#include "fontservice/FontPaths.h"
#include "fontservice/FontRegistry.h"
#include "fontservice/LocalFontStore.h"
#include "fontservice/RegistryFile.h"
#include "install/FamilyInstallJob.h"
#include "install/FontRegistration.h"
#include "install/InstallFormat.h"
#include "support/FontSandbox.h"
#include "support/FontconfigList.h"
#include "support/TestCollection.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>

#include <csignal>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using ValueMap = QMap<QString, QString>;

namespace {

const QString kOtfSource =
    QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf");
const QString kBoldSource = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");

// Counts the transactions and the refreshes; passes every step to the local store.
class CountingStore : public LocalFontStore {
public:
    std::unique_ptr<FontTransaction> begin() override {
        ++transactions;
        return LocalFontStore::begin();
    }
    FontResult refreshFontCache() override {
        ++refreshes;
        return realRefresh ? LocalFontStore::refreshFontCache() : FontResult();
    }
    int transactions = 0;
    int refreshes = 0;
    bool realRefresh = false;
};

// A private Fonts folder, registry and fontconfig setup, named by the environment for one test.
// The private places, with the registry read and written as values.
class Sandbox : public FontSandbox {
public:
    ValueMap values() const {
        const RegistrySnapshot s = FontRegistry::read(registry());
        return s.file ? s.file->values() : ValueMap();
    }
    void writeRegistry(const ValueMap& values) const {
        RegistryFile file = RegistryFile::empty();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            file.setValue(it.key(), it.value());
        QFile f(registry());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file.serialize()) < 0)
            qFatal("cannot write the registry");
    }
};

// A collection with a font file for every name, in truetype/ and opentype/.
void addFonts(TestCollection& collection, const QStringList& names) {
    collection.makeDir(QStringLiteral("truetype"));
    collection.makeDir(QStringLiteral("opentype"));
    for (const QString& name : names) {
        QFile::copy(TestCollection::systemFontFile(),
                    collection.filePath(QStringLiteral("truetype/") + name + QStringLiteral(".ttf")));
        QFile::copy(kOtfSource,
                    collection.filePath(QStringLiteral("opentype/") + name + QStringLiteral(".otf")));
    }
}

std::unique_ptr<TFontObject> family(const TestCollection& collection, const QStringList& variants) {
    auto font = std::make_unique<TFontObject>();
    QStringList block{QStringLiteral("Family")};
    for (const QString& v : variants)
        block.append(u'\t' + v);
    font->load(block);
    font->setFontPath(collection.filePath(QStringLiteral("truetype/")));
    font->setFontPathOpenType(collection.filePath(QStringLiteral("opentype/")));
    font->setImagePath(collection.filePath(QStringLiteral("images/")));
    return font;
}

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

ToolRun runTool(const QStringList& args, const QStringList& prefix = {}, int timeoutMs = 60000) {
    QProcess p;
    if (prefix.isEmpty())
        p.start(QStringLiteral(LETTRINO_FONTS_TOOL), args);
    else
        p.start(prefix.first(), prefix.mid(1) + QStringList{QStringLiteral(LETTRINO_FONTS_TOOL)} + args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill(); // a hang is a failure, not a stuck test
        p.waitForFinished();
        return {-2, {}, QStringLiteral("timed out")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// A collection with one family "Fam" of `count` variants (Regular0;Fam 0;fam0 ...), the TrueType
// files copies of a real font; returns the catalogue's file names.
QStringList writeFamily(TestCollection& collection, int count) {
    QStringList names;
    QString catalogue = QStringLiteral("Fam\r\n");
    for (int i = 0; i < count; ++i) {
        names.append(QStringLiteral("fam%1").arg(i));
        catalogue += QStringLiteral("\tStyle%1;Fam %1;fam%1\r\n").arg(i);
    }
    catalogue += QStringLiteral("\r\nBase\r\n\tRegular;Base;base\r\n\r\n");
    addFonts(collection, names + QStringList{QStringLiteral("base")});
    collection.writeUtf8(QStringLiteral("sys/fonts.txt"), catalogue);
    return names;
}

// The service's temporaries in the Fonts folder and beside the registry.
QStringList temporaries(const Sandbox& sandbox) {
    QStringList found =
        QDir(sandbox.fonts()).entryList({QStringLiteral(".lettrino-*")}, QDir::Files | QDir::Hidden);
    found += QDir(sandbox.path()).entryList({QStringLiteral("fonts.reg.tmp-*")}, QDir::Files | QDir::Hidden);
    return found;
}

// Every registry value names a whole file in the Fonts folder (a copy of `source`); returns the
// value names, or an error text.
QString checkValuesNameWholeFiles(const Sandbox& sandbox, const QString& source,
                                  QStringList* names = nullptr) {
    QFile reg(sandbox.registry());
    if (reg.exists() && !reg.open(QIODevice::ReadOnly))
        return QStringLiteral("registry unreadable");
    const RegistryFile file = RegistryFile::parse(reg.isOpen() ? reg.readAll() : QByteArray());
    if (file.unparsedLineCount() != 0)
        return QStringLiteral("registry has unparsed lines");
    QFile original(source);
    original.open(QIODevice::ReadOnly);
    const QByteArray whole = original.readAll();
    const ValueMap values = file.values();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QFile f(sandbox.fonts() + it.value());
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("%1 names the missing file %2").arg(it.key(), it.value());
        if (f.readAll() != whole)
            return QStringLiteral("%1 names the partial file %2").arg(it.key(), it.value());
    }
    if (names)
        *names = values.keys();
    return {};
}

} // namespace

class TestRegistration : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void seenByFontconfig_data();
    void seenByFontconfig();
    void checkInstalled_data();
    void checkInstalled();
    void install_data();
    void install();
    void uninstall_data();
    void uninstall();
    void hostileNamesTouchNothingOutside();
    void toggleAlternates();
    void unreadableRegistryAlwaysUninstalls();
    void formatChoice_data();
    void formatChoice();
    void toolEndToEnd();
    void toolErrors_data();
    void toolErrors();
    void toolRefusesWithoutRights();
    void toolForTheUser();
    void toolUninstallAll();
    void twoToolsInstallingAtOnce();
    void byteOrderMarkNames();
    void toolExitStatuses_data();
    void toolExitStatuses();
    void durableOrder_data();
    void durableOrder();
    void killedRunsLoseNothing();
    void concurrentInstallAndUninstall();
    void otherUsersCannotHoldTheLock();
    void oneCollectionCannotTouchAnothers();
    void variantCapRefusesWholeFamilies();
    void copiesLeaveRootsReserve();
    void refreshThatCannotStartIsReported();
    void fullDisk_data();
    void fullDisk();

private:
    std::unique_ptr<Sandbox> fSandbox;
    CountingStore fStore;
};

void TestRegistration::initTestCase() {
    if (TestCollection::systemFontFile().isEmpty() || !QFileInfo::exists(kOtfSource) ||
        !QFileInfo::exists(kBoldSource))
        QSKIP("needs fonts-dejavu-core and fonts-texgyre");
}

void TestRegistration::init() {
    fSandbox = std::make_unique<Sandbox>();
    fStore.refreshes = 0;
    fStore.transactions = 0;
    fStore.realRefresh = false;
    setFontStore(&fStore);
}

void TestRegistration::cleanup() {
    setFontStore(nullptr);
    fSandbox.reset();
}

void TestRegistration::seenByFontconfig_data() {
    QTest::addColumn<bool>("openType");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("TrueType") << false
                              << QStringList{QStringLiteral("Sans-Bold.ttf"), QStringLiteral("Sans.ttf")};
    QTest::newRow("OpenType") << true
                              << QStringList{QStringLiteral("Sans-Bold.otf"), QStringLiteral("Sans.otf")};
}

void TestRegistration::seenByFontconfig() {
    QFETCH(bool, openType);
    QFETCH(QStringList, files);
    TestCollection collection;
    addFonts(collection, {QStringLiteral("Sans")});
    QFile::copy(kBoldSource, collection.filePath(QStringLiteral("truetype/Sans-Bold.ttf")));
    QFile::copy(kOtfSource, collection.filePath(QStringLiteral("opentype/Sans-Bold.otf")));
    auto font = family(collection, {QStringLiteral("Regular;Test Sans;Sans"),
                                    QStringLiteral("Bold;Test Sans Bold;Sans-Bold")});
    fStore.realRefresh = true;

    QVERIFY(font->install(openType).ok());
    QCOMPARE(fStore.refreshes, 1);
    QCOMPARE(fStore.transactions, 1); // one change for the whole family
    QCOMPARE(fSandbox->fontFiles(), files);
    for (const QString& f : files) {
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(fSandbox->fonts() + f).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0644));
    }
    QTRY_COMPARE_WITH_TIMEOUT(fcListFiles(fSandbox->fonts()), files, 30000);
    // The detached refresh wrote its cache into the private cache folder, not the machine's.
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(fSandbox->path() + QStringLiteral("/cache")).isEmpty(), 30000);
    QVERIFY(font->checkInstalled());

    font->uninstall();
    QCOMPARE(fStore.refreshes, 2);
    QCOMPARE(fStore.transactions, 2);
    QCOMPARE(fSandbox->fontFiles(), QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(fcListFiles(fSandbox->fonts()), QStringList(), 30000);
    QVERIFY(!font->checkInstalled());
}

void TestRegistration::checkInstalled_data() {
    QTest::addColumn<QStringList>("variants");
    QTest::addColumn<ValueMap>("registry");
    QTest::addColumn<bool>("installed");
    const QStringList two{QStringLiteral("Regular;Fam;fam"), QStringLiteral("Bold;Fam Bold;fambd")};
    QTest::newRow("nothing registered")
        << two << ValueMap{{QStringLiteral("Other (TrueType)"), QStringLiteral("o.ttf")}} << false;
    QTest::newRow("first variant only")
        << two << ValueMap{{QStringLiteral("Fam (TrueType)"), QStringLiteral("fam.ttf")}} << true;
    QTest::newRow("second variant only")
        << two << ValueMap{{QStringLiteral("Fam Bold (TrueType)"), QStringLiteral("x.ttf")}} << true;
    QTest::newRow("letter case differs")
        << two << ValueMap{{QStringLiteral("FAM BOLD (truetype)"), QStringLiteral("x.ttf")}} << true;
    QTest::newRow("second form") << two
                                 << ValueMap{{QStringLiteral("Fam Bold-Bold (TrueType)"),
                                              QStringLiteral("x.ttf")}}
                                 << true;
    QTest::newRow("second form, empty style key")
        << QStringList{QStringLiteral(";Fam;fam")}
        << ValueMap{{QStringLiteral("Fam- (TrueType)"), QStringLiteral("x.ttf")}} << true;
    QTest::newRow("no suffix") << two << ValueMap{{QStringLiteral("Fam"), QStringLiteral("fam.ttf")}}
                               << false;
    QTest::newRow("! dropped for the test")
        << QStringList{QStringLiteral("Regular;!Fam;fam")}
        << ValueMap{{QStringLiteral("Fam (TrueType)"), QStringLiteral("f.ttf")}} << true;
    QTest::newRow("! value itself not found")
        << QStringList{QStringLiteral("Regular;!Fam;fam")}
        << ValueMap{{QStringLiteral("!Fam (TrueType)"), QStringLiteral("f.ttf")}} << false;
    QTest::newRow("empty registry name")
        << QStringList{QStringLiteral("Regular;;fam")}
        << ValueMap{{QStringLiteral(" (TrueType)"), QStringLiteral("f.ttf")}} << false;
    QTest::newRow("two-field record")
        << QStringList{QStringLiteral("Regular;Fam")}
        << ValueMap{{QStringLiteral("Fam (TrueType)"), QStringLiteral("f.ttf")}} << true;
    QTest::newRow("one-field record")
        << QStringList{QStringLiteral("Regular")}
        << ValueMap{{QStringLiteral(" (TrueType)"), QStringLiteral("f.ttf")}} << false;
    QTest::newRow("no variants") << QStringList()
                                 << ValueMap{{QStringLiteral("Family (TrueType)"), QStringLiteral("f.ttf")}}
                                 << false;
    QTest::newRow("data too long") << QStringList{QStringLiteral("Regular;Fam;fam")}
                                   << ValueMap{{QStringLiteral("Fam (TrueType)"), QString(514, u'x')}}
                                   << false;
}

void TestRegistration::checkInstalled() {
    QFETCH(QStringList, variants);
    QFETCH(ValueMap, registry);
    TestCollection collection;
    fSandbox->writeRegistry(registry);
    QTEST(family(collection, variants)->checkInstalled(), "installed");
    QCOMPARE(fSandbox->values(), registry); // asking changes nothing
}

void TestRegistration::install_data() {
    QTest::addColumn<QStringList>("variants");
    QTest::addColumn<bool>("openType");
    QTest::addColumn<ValueMap>("before");
    QTest::addColumn<ValueMap>("after");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("ok");
    const QStringList two{QStringLiteral("Regular;Fam;fam"), QStringLiteral("Bold;Fam Bold;fambd")};
    const ValueMap twoTtf{{QStringLiteral("Fam (TrueType)"), QStringLiteral("fam.ttf")},
                          {QStringLiteral("Fam Bold (TrueType)"), QStringLiteral("fambd.ttf")}};
    QTest::newRow("TrueType") << two << false << ValueMap() << twoTtf
                              << QStringList{QStringLiteral("fam.ttf"), QStringLiteral("fambd.ttf")} << true;
    QTest::newRow("OpenType keeps the TrueType suffix")
        << two << true << ValueMap()
        << ValueMap{{QStringLiteral("Fam (TrueType)"), QStringLiteral("fam.otf")},
                    {QStringLiteral("Fam Bold (TrueType)"), QStringLiteral("fambd.otf")}}
        << QStringList{QStringLiteral("fam.otf"), QStringLiteral("fambd.otf")} << true;
    QTest::newRow("replaces a value in another letter case")
        << two << false << ValueMap{{QStringLiteral("FAM (TRUETYPE)"), QStringLiteral("old.ttf")}} << twoTtf
        << QStringList{QStringLiteral("fam.ttf"), QStringLiteral("fambd.ttf")} << true;
    QTest::newRow("! kept in the value name")
        << QStringList{QStringLiteral("Regular;!Fam;fam")} << false << ValueMap()
        << ValueMap{{QStringLiteral("!Fam (TrueType)"), QStringLiteral("fam.ttf")}}
        << QStringList{QStringLiteral("fam.ttf")} << true;
    QTest::newRow("missing source: not registered, old value stays")
        << QStringList{QStringLiteral("Regular;Gone;gone"), QStringLiteral("Regular;Fam;fam")} << false
        << ValueMap{{QStringLiteral("Gone (TrueType)"), QStringLiteral("old.ttf")}}
        << ValueMap{{QStringLiteral("Gone (TrueType)"), QStringLiteral("old.ttf")},
                    {QStringLiteral("Fam (TrueType)"), QStringLiteral("fam.ttf")}}
        << QStringList{QStringLiteral("fam.ttf")} << false;
    // Skipped variants are not installed: the family's result says so.
    QTest::newRow("empty file name skipped") << QStringList{QStringLiteral("Regular;Fam;")} << false
                                             << ValueMap() << ValueMap() << QStringList() << false;
    QTest::newRow("short record skipped") << QStringList{QStringLiteral("Regular;Fam")} << false << ValueMap()
                                          << ValueMap() << QStringList() << false;
    QTest::newRow("unclosed quote swallows the fields")
        << QStringList{QStringLiteral("\"Regular;Fam;fam")} << false << ValueMap() << ValueMap()
        << QStringList() << false;
    QTest::newRow("no variants") << QStringList() << false << ValueMap() << ValueMap() << QStringList()
                                 << false;
    QTest::newRow("one of two skipped")
        << QStringList{QStringLiteral("Regular;Fam;fam"), QStringLiteral("Bold;;fambd")} << false
        << ValueMap() << ValueMap{{QStringLiteral("Fam (TrueType)"), QStringLiteral("fam.ttf")}}
        << QStringList{QStringLiteral("fam.ttf")} << false;
    QTest::newRow("registry name beginning with a byte-order mark")
        << QStringList{QStringLiteral("Regular;\uFEFFFam;fam")} << false << ValueMap()
        << ValueMap{{QStringLiteral("\uFEFFFam (TrueType)"), QStringLiteral("fam.ttf")}}
        << QStringList{QStringLiteral("fam.ttf")} << true;
    QTest::newRow("value name over 512 characters")
        << QStringList{QStringLiteral("Regular;") + QString(510, u'N') + QStringLiteral(";fam")} << false
        << ValueMap() << ValueMap() << QStringList() << false;
}

void TestRegistration::install() {
    QFETCH(QStringList, variants);
    QFETCH(bool, openType);
    QFETCH(ValueMap, before);
    QFETCH(ValueMap, after);
    QFETCH(QStringList, files);
    TestCollection collection;
    addFonts(collection, {QStringLiteral("fam"), QStringLiteral("fambd")});
    if (!before.isEmpty())
        fSandbox->writeRegistry(before);
    auto font = family(collection, variants);

    const FontResult result = font->install(openType);
    QCOMPARE(fStore.refreshes, 1);
    QCOMPARE(fSandbox->values(), after);
    QCOMPARE(fSandbox->fontFiles(), files);
    QTEST(result.ok(), "ok");
    QCOMPARE(result.firstText().isEmpty(), result.ok());

    font->install(openType); // twice: the same values, the files replaced
    QCOMPARE(fStore.refreshes, 2);
    QCOMPARE(fSandbox->values(), after);
    QCOMPARE(fSandbox->fontFiles(), files);
}

void TestRegistration::uninstall_data() {
    QTest::addColumn<ValueMap>("before");
    QTest::addColumn<ValueMap>("after");
    QTest::addColumn<QStringList>("filesBefore");
    QTest::addColumn<QStringList>("filesAfter");
    const QStringList all{QStringLiteral("fam.otf"), QStringLiteral("fam.ttf"), QStringLiteral("fambd.ttf"),
                          QStringLiteral("other.ttf")};
    const ValueMap other{{QStringLiteral("Other (TrueType)"), QStringLiteral("other.ttf")}};
    // The files go with the values that named them; a file no removed value named stays, whoever
    // put it there (another collection's font, or one no value names).
    QTest::newRow("every variant; a file no value names stays")
        << ValueMap{{QStringLiteral("Fam (TrueType)"), QStringLiteral("fam.ttf")},
                    {QStringLiteral("fam bold (truetype)"), QStringLiteral("fambd.ttf")},
                    {QStringLiteral("Other (TrueType)"), QStringLiteral("other.ttf")}}
        << other << all << QStringList{QStringLiteral("fam.otf"), QStringLiteral("other.ttf")};
    QTest::newRow("second form naming a file of the family")
        << ValueMap{{QStringLiteral("Fam-Regular (TrueType)"), QStringLiteral("fam.otf")},
                    {QStringLiteral("Other (TrueType)"), QStringLiteral("other.ttf")}}
        << other << all
        << QStringList{QStringLiteral("fam.ttf"), QStringLiteral("fambd.ttf"), QStringLiteral("other.ttf")};
    QTest::newRow("second form naming another file stays")
        << ValueMap{{QStringLiteral("Fam-Regular (TrueType)"), QStringLiteral("other.ttf")}}
        << ValueMap{{QStringLiteral("Fam-Regular (TrueType)"), QStringLiteral("other.ttf")}} << all << all;
    QTest::newRow("nothing registered: nothing deleted") << other << other << all << all;
    QTest::newRow("a file another value names too stays")
        << ValueMap{{QStringLiteral("Fam (TrueType)"), QStringLiteral("other.ttf")},
                    {QStringLiteral("Other (TrueType)"), QStringLiteral("other.ttf")}}
        << other << all << all;
}

void TestRegistration::uninstall() {
    QFETCH(ValueMap, before);
    QFETCH(QStringList, filesBefore);
    TestCollection collection;
    fSandbox->writeRegistry(before);
    QDir().mkpath(fSandbox->fonts());
    for (const QString& f : filesBefore)
        QFile::copy(TestCollection::systemFontFile(), fSandbox->fonts() + f);
    auto font =
        family(collection, {QStringLiteral("Regular;Fam;fam"), QStringLiteral("Bold;Fam Bold;fambd")});

    const FontResult result = font->uninstall();
    QCOMPARE(fStore.refreshes, 1);
    QTEST(fSandbox->values(), "after");
    QCOMPARE(result.ok(), !font->checkInstalled()); // a family that stays installed was not removed
    QTEST(fSandbox->fontFiles(), "filesAfter");
}

void TestRegistration::hostileNamesTouchNothingOutside() {
    TestCollection collection;
    addFonts(collection, {QStringLiteral("ok")});
    // Files an escaping name would reach: beside the Fonts folder and in the collection.
    collection.writeFile(QStringLiteral("victim.ttf"), "victim");
    const QString outside = fSandbox->path() + QStringLiteral("/victim.ttf");
    QFile::copy(collection.filePath(QStringLiteral("victim.ttf")), outside);
    const QStringList hostile{
        QStringLiteral("Regular;Evil1;../victim"),
        QStringLiteral("Regular;Evil2;..\\victim"),
        QStringLiteral("Regular;Evil3;") + collection.filePath(QStringLiteral("victim")),
        QStringLiteral("Regular;Evil4;sub/victim"),
        QStringLiteral("Regular;Evil5;.."),
        QString(QStringLiteral("Regular;Evil6;ok%1x")).arg(QChar(0)),
        QStringLiteral("Regular;Evil7;ok\tx"),
        QStringLiteral("Regular;Evil\x01Name;ok"),
        QStringLiteral("Regular;Evil\nName;ok"),
        QStringLiteral("Regular;Fine;ok"),
    };
    auto font = family(collection, hostile);
    const FontResult result = font->install(false);
    QCOMPARE(fSandbox->values(), (ValueMap{{QStringLiteral("Fine (TrueType)"), QStringLiteral("ok.ttf")}}));
    QCOMPARE(fSandbox->fontFiles(), QStringList{QStringLiteral("ok.ttf")});
    QVERIFY(!result.ok());
    QCOMPARE(result.error(), FontError::UnsafeName);
    QVERIFY2(result.firstText().contains(QLatin1String("../victim")), qPrintable(result.firstText()));

    // Registered by someone else under the hostile names: uninstall still deletes nothing outside.
    fSandbox->writeRegistry({{QStringLiteral("Evil1 (TrueType)"), QStringLiteral("../victim.ttf")},
                             {QStringLiteral("Evil\x01Name (TrueType)"), QStringLiteral("ok.ttf")}});
    font->uninstall();
    QVERIFY(QFileInfo::exists(outside));
    QVERIFY(QFileInfo::exists(collection.filePath(QStringLiteral("victim.ttf"))));
    QVERIFY(QFileInfo::exists(collection.filePath(QStringLiteral("truetype/ok.ttf"))));
    // Skipped variants delete no value either; "Fine" is no longer registered, and ok.ttf stays
    // with the value that still names it.
    QCOMPARE(fSandbox->values(),
             (ValueMap{{QStringLiteral("Evil1 (TrueType)"), QStringLiteral("../victim.ttf")},
                       {QStringLiteral("Evil\x01Name (TrueType)"), QStringLiteral("ok.ttf")}}));
    QCOMPARE(fSandbox->fontFiles(), QStringList{QStringLiteral("ok.ttf")});
    QCOMPARE(QDir(fSandbox->path()).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("fonts.conf"), QStringLiteral("fonts.reg"),
                          QStringLiteral("fonts.reg.lock"), QStringLiteral("victim.ttf")}));
}

void TestRegistration::toggleAlternates() {
    TestCollection collection;
    addFonts(collection, {QStringLiteral("fam")});
    auto font = family(collection, {QStringLiteral("Regular;Fam;fam")});
    FamilyInstallJob install(*font, FamilyInstallJob::Action::Toggle, InstallFormat::OpenType,
                             InstallPlace::MachineWide);
    QVERIFY(install.exec());
    QCOMPARE(install.action(), FamilyInstallJob::Action::Install);
    QVERIFY(install.installedAfter());
    QCOMPARE(fSandbox->values(), (ValueMap{{QStringLiteral("Fam (TrueType)"), QStringLiteral("fam.otf")}}));
    FamilyInstallJob uninstall(*font, FamilyInstallJob::Action::Toggle, InstallFormat::TrueType,
                               InstallPlace::MachineWide);
    QVERIFY(uninstall.exec());
    QCOMPARE(uninstall.action(), FamilyInstallJob::Action::Uninstall);
    QVERIFY(!uninstall.installedAfter());
    QCOMPARE(fSandbox->values(), ValueMap());
    QCOMPARE(fSandbox->fontFiles(), QStringList());
    QCOMPARE(fStore.refreshes, 2);
}

void TestRegistration::unreadableRegistryAlwaysUninstalls() {
    TestCollection collection;
    addFonts(collection, {QStringLiteral("fam")});
    QDir().mkpath(fSandbox->fonts());
    QFile::copy(TestCollection::systemFontFile(), fSandbox->fonts() + QStringLiteral("fam.ttf"));
    QVERIFY(QDir().mkdir(fSandbox->registry())); // exists, cannot be read
    auto font = family(collection, {QStringLiteral("Regular;Fam;fam")});
    QVERIFY(font->checkInstalled());
    // The family counts as installed, so a toggle uninstalls; the uninstall changes nothing.
    const FontResult result = font->uninstall();
    QCOMPARE(result.error(), FontError::WrongKind);
    QVERIFY(result.firstText().contains(fSandbox->registry()));
    QVERIFY(font->checkInstalled());
    // The toggle as a job finds the registry's place of the wrong kind before it tries anything.
    FamilyInstallJob job(*font, FamilyInstallJob::Action::Toggle, InstallFormat::TrueType,
                         InstallPlace::MachineWide);
    QVERIFY(!job.exec());
    QCOMPARE(job.error(), FamilyInstallJob::Error::PlacesUnusable);
    QVERIFY(job.errorText().contains(fSandbox->registry()));
    QVERIFY(job.installedAfter());
    // Nothing was changed: the registry could not be changed, so no file went either.
    QVERIFY(QFileInfo(fSandbox->registry()).isDir());
    QCOMPARE(fSandbox->fontFiles(), QStringList{QStringLiteral("fam.ttf")});
}

void TestRegistration::formatChoice_data() {
    QTest::addColumn<QString>("dirName");
    QTest::addColumn<bool>("offered");
    QTest::newRow("opentype") << QStringLiteral("opentype") << true;
    QTest::newRow("OpenType") << QStringLiteral("OpenType") << true;
    QTest::newRow("none") << QString() << false;
    QTest::newRow("a file") << QStringLiteral("file:opentype") << false;
}

void TestRegistration::formatChoice() {
    QFETCH(QString, dirName);
    TestCollection collection;
    if (dirName.startsWith(QLatin1String("file:")))
        collection.writeFile(dirName.mid(5), "x");
    else if (!dirName.isEmpty())
        collection.makeDir(dirName);
    QTEST(checkFormatChoice(collection.path()), "offered");

    const QStringList entries{QStringLiteral("ItmTrueType"), QStringLiteral("ItmOpenType")};
    QCOMPARE(installFormatOf(entries, 0), InstallFormat::TrueType);
    QCOMPARE(installFormatOf(entries, 1), InstallFormat::OpenType);
    QCOMPARE(installFormatOf(entries, -1), InstallFormat::TrueType);
    QCOMPARE(installFormatOf(entries, 2), InstallFormat::TrueType);
    QCOMPARE(installFormatOf({QStringLiteral("ItmOpenType"), QStringLiteral("ItmTrueType")}, 0),
             InstallFormat::OpenType);
}

void TestRegistration::toolEndToEnd() {
    TestCollection collection;
    addFonts(collection, {QStringLiteral("alpha"), QStringLiteral("beta")});
    collection.writeUtf8(
        QStringLiteral("sys/fonts.txt"),
        QStringLiteral("Alpha\r\n\tRegular;Alpha;alpha\r\n\r\nBeta Sans\r\n\tRegular;Beta;beta\r\n\r\n"));
    const QString dir = collection.path();

    ToolRun run = runTool({dir, QStringLiteral("list")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("Alpha\tnot installed\nBeta Sans\tnot installed\n"));

    run =
        runTool({QStringLiteral("--opentype"), dir, QStringLiteral("install"), QStringLiteral("Beta Sans")});
    QCOMPARE(run.status, 0);
    QCOMPARE(fSandbox->values(), (ValueMap{{QStringLiteral("Beta (TrueType)"), QStringLiteral("beta.otf")}}));
    QTRY_COMPARE_WITH_TIMEOUT(fcListFiles(fSandbox->fonts()), QStringList{QStringLiteral("beta.otf")}, 30000);
    QCOMPARE(runTool({dir, QStringLiteral("list")}).out,
             QStringLiteral("Alpha\tnot installed\nBeta Sans\tinstalled for all users\n"));

    // An unknown family is reported; the others are still done.
    run = runTool({dir, QStringLiteral("install"), QStringLiteral("Nope"), QStringLiteral("Alpha")});
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.contains(QLatin1String("Nope")));
    QCOMPARE(fSandbox->fontFiles(), (QStringList{QStringLiteral("alpha.ttf"), QStringLiteral("beta.otf")}));

    run = runTool({dir, QStringLiteral("uninstall"), QStringLiteral("Alpha"), QStringLiteral("Beta Sans")});
    QCOMPARE(run.status, 0);
    QCOMPARE(fSandbox->values(), ValueMap());
    QCOMPARE(fSandbox->fontFiles(), QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(fcListFiles(fSandbox->fonts()), QStringList(), 30000);
}

void TestRegistration::toolErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << QString();
    QTest::newRow("nothing") << QStringList() << 2 << QStringLiteral("too few");
    QTest::newRow("no families") << QStringList{QStringLiteral("@"), QStringLiteral("install")} << 2
                                 << QStringLiteral("at least one");
    QTest::newRow("unknown command") << QStringList{QStringLiteral("@"), QStringLiteral("remove"),
                                                    QStringLiteral("A")}
                                     << 2 << QStringLiteral("unknown command");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--force"), QStringLiteral("@"),
                                                   QStringLiteral("list")}
                                    << 2 << QStringLiteral("unknown option");
    QTest::newRow("opentype without opentype files")
        << QStringList{QStringLiteral("--opentype"), QStringLiteral("@"), QStringLiteral("install"),
                       QStringLiteral("Alpha")}
        << 2 << QStringLiteral("no OpenType");
    QTest::newRow("uninstall-all with --opentype")
        << QStringList{QStringLiteral("--opentype"), QStringLiteral("uninstall-all")} << 2
        << QStringLiteral("takes no --opentype");
    QTest::newRow("no catalogue") << QStringList{QStringLiteral("@empty"), QStringLiteral("list")} << 1
                                  << QStringLiteral("no catalogue");
    QTest::newRow("not a directory") << QStringList{QStringLiteral("/no/such/collection"),
                                                    QStringLiteral("list")}
                                     << 1 << QStringLiteral("not a directory");
}

void TestRegistration::toolErrors() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    TestCollection collection;
    collection.writeBaseFiles({QStringLiteral("Alpha")});
    TestCollection empty;
    for (QString& arg : args) {
        if (arg == QLatin1String("@"))
            arg = collection.path();
        else if (arg == QLatin1String("@empty"))
            arg = empty.path();
    }
    const ToolRun run = runTool(args);
    QTEST(run.status, "status");
    if (message.isEmpty())
        QVERIFY(run.out.contains(QLatin1String("Usage:")) && run.out.contains(QLatin1String("77")));
    else
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(fSandbox->registry()));
}

void TestRegistration::toolRefusesWithoutRights() {
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs root and setpriv to run the tool as nobody");
    TestCollection collection;
    addFonts(collection, {QStringLiteral("alpha")});
    collection.writeUtf8(QStringLiteral("sys/fonts.txt"),
                         QStringLiteral("Alpha\r\n\tRegular;Alpha;alpha\r\n\r\n"));
    // nobody may read the collection and the sandbox, not write them.
    for (const QString& d : {collection.path(), fSandbox->path()})
        QVERIFY(::chmod(QFile::encodeName(d).constData(), 0755) == 0);
    const QStringList nobody{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                             QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
    const ToolRun run =
        runTool({collection.path(), QStringLiteral("install"), QStringLiteral("Alpha")}, nobody);
    QCOMPARE(run.status, 77);
    // What is possible: an administrator's password for all users, or --user.
    QVERIFY2(run.err.contains(QLatin1String("administrator's password")) &&
                 run.err.contains(QLatin1String("--user")),
             qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(fSandbox->fonts()));
    QVERIFY(!QFileInfo::exists(fSandbox->registry()));
    // Listing needs no rights.
    QCOMPARE(runTool({collection.path(), QStringLiteral("list")}, nobody).out,
             QStringLiteral("Alpha\tnot installed\n"));

    // Nor does the listing of what is installed; removing all of it does.
    QCOMPARE(runTool({collection.path(), QStringLiteral("install"), QStringLiteral("Alpha")}).status, 0);
    const QString installed = QStringLiteral("Alpha (TrueType)\talpha.ttf\n");
    QCOMPARE(runTool({QStringLiteral("installed")}, nobody).out, installed);
    const ToolRun all = runTool({QStringLiteral("uninstall-all")}, nobody);
    QCOMPARE(all.status, 77);
    QVERIFY2(all.err.contains(QLatin1String("needs root")), qPrintable(all.err));
    QCOMPARE(fSandbox->fontFiles(), QStringList{QStringLiteral("alpha.ttf")});
    QCOMPARE(runTool({QStringLiteral("installed")}).out, installed);
}

// --user changes the user's own places with the user's rights, never the system's; list says for
// each family where it is installed; a family without files of the format asked for installs the
// other's.
void TestRegistration::toolForTheUser() {
    TestCollection collection;
    addFonts(collection, {QStringLiteral("alpha"), QStringLiteral("beta")});
    QFile::copy(kOtfSource, collection.filePath(QStringLiteral("opentype/gamma.otf")));
    collection.writeUtf8(
        QStringLiteral("sys/fonts.txt"),
        QStringLiteral("Alpha\r\n\tRegular;Alpha;alpha\r\n\r\nBeta Sans\r\n\tRegular;Beta;beta\r\n\r\n"
                       "Gamma\r\n\tRegular;Gamma;gamma\r\n\r\n"));
    const QString dir = collection.path();
    QCOMPARE(runTool({dir, QStringLiteral("install"), QStringLiteral("Alpha")}).status, 0);

    ToolRun run = runTool({QStringLiteral("--user"), QStringLiteral("--opentype"), dir,
                           QStringLiteral("install"), QStringLiteral("Alpha"), QStringLiteral("Beta Sans")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out,
             QStringLiteral("Alpha\tinstalled for all users and for you\nBeta Sans\tinstalled for you\n"));
    QCOMPARE(fSandbox->userFontFiles(),
             (QStringList{QStringLiteral("alpha.otf"), QStringLiteral("beta.otf")}));
    QCOMPARE(fSandbox->fontFiles(), QStringList{QStringLiteral("alpha.ttf")});
    QCOMPARE(fSandbox->values(),
             (ValueMap{{QStringLiteral("Alpha (TrueType)"), QStringLiteral("alpha.ttf")}}));
    QCOMPARE(runTool({QStringLiteral("--user"), QStringLiteral("installed")}).out,
             QStringLiteral("Alpha (TrueType)\talpha.otf\nBeta (TrueType)\tbeta.otf\n"));
    QTRY_COMPARE_WITH_TIMEOUT(fcListFiles(fSandbox->userFonts()),
                              (QStringList{QStringLiteral("alpha.otf"), QStringLiteral("beta.otf")}), 30000);

    // Gamma has only OpenType files: under the TrueType default they are installed, and said so.
    run = runTool({QStringLiteral("--user"), dir, QStringLiteral("install"), QStringLiteral("Gamma")});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.contains(QLatin1String("Gamma has no TrueType files; its OpenType files are installed")),
             qPrintable(run.err));
    QCOMPARE(runTool({dir, QStringLiteral("list")}).out,
             QStringLiteral("Alpha\tinstalled for all users and for you\nBeta Sans\tinstalled for you\n"
                            "Gamma\tinstalled for you\n"));

    // Removed for the user only; the rest of the user's fonts go with uninstall-all.
    run = runTool({QStringLiteral("--user"), dir, QStringLiteral("uninstall"), QStringLiteral("Alpha")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("Alpha\tinstalled for all users\n"));
    run = runTool({QStringLiteral("--user"), QStringLiteral("uninstall-all")});
    QCOMPARE(run.status, 0);
    QCOMPARE(fSandbox->userFontFiles(), QStringList());
    QCOMPARE(fSandbox->fontFiles(), QStringList{QStringLiteral("alpha.ttf")});
    QCOMPARE(runTool({QStringLiteral("--user"), dir, QStringLiteral("list")}).status, 2);

    // An ordinary user installs in its own places; the system's stay as they are.
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return;
    QTemporaryDir home;
    QVERIFY(::chown(QFile::encodeName(home.path()).constData(), 65534, 65534) == 0);
    for (const QString& d : {collection.path(), fSandbox->path()})
        QVERIFY(::chmod(QFile::encodeName(d).constData(), 0755) == 0);
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    const QStringList nobody{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                             QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
    const QByteArray registryBefore = fSandbox->registryBytes();
    run = runTool({QStringLiteral("--user"), dir, QStringLiteral("install"), QStringLiteral("Beta Sans")},
                  nobody);
    QCOMPARE(run.status, 0);
    const QString userFont = home.path() + QStringLiteral("/data/fonts/lettrino/beta.ttf");
    QCOMPARE(QFileInfo(userFont).ownerId(), 65534u);
    QCOMPARE(fSandbox->registryBytes(), registryBefore);
    QCOMPARE(fSandbox->fontFiles(), QStringList{QStringLiteral("alpha.ttf")});
    run = runTool({QStringLiteral("--user"), dir, QStringLiteral("uninstall"), QStringLiteral("Beta Sans")},
                  nobody);
    QCOMPARE(run.status, 0);
    QVERIFY(!QFileInfo::exists(userFont));
    qputenv("XDG_DATA_HOME", QFile::encodeName(fSandbox->userDataHome()));
}

// What Lettrino installed from any collection, in either format, is listed and removed as a whole;
// a value that names no file of the Fonts folder is kept and reported, and the files the registry
// does not name stay.
void TestRegistration::toolUninstallAll() {
    // Nothing recorded: nothing to do, and no registry made.
    QCOMPARE(runTool({QStringLiteral("installed")}).out, QString());
    ToolRun run = runTool({QStringLiteral("uninstall-all")});
    QCOMPARE(run.status, 0);
    QVERIFY(!QFileInfo::exists(fSandbox->registry()));

    TestCollection one;
    addFonts(one, {QStringLiteral("alpha")});
    one.writeUtf8(QStringLiteral("sys/fonts.txt"), QStringLiteral("Alpha\r\n\tRegular;Alpha;alpha\r\n\r\n"));
    TestCollection two;
    addFonts(two, {QStringLiteral("beta")});
    two.writeUtf8(QStringLiteral("sys/fonts.txt"),
                  QStringLiteral("Beta Sans\r\n\tRegular;Beta;beta\r\n\r\n"));
    QCOMPARE(runTool({one.path(), QStringLiteral("install"), QStringLiteral("Alpha")}).status, 0);
    QCOMPARE(runTool({QStringLiteral("--opentype"), two.path(), QStringLiteral("install"),
                      QStringLiteral("Beta Sans")})
                 .status,
             0);
    QVERIFY(QFile::copy(TestCollection::systemFontFile(), fSandbox->fonts() + QStringLiteral("other.ttf")));
    QFile outside(fSandbox->path() + QStringLiteral("/outside.ttf"));
    QVERIFY(outside.open(QIODevice::WriteOnly) && outside.write("beside the Fonts folder") > 0);
    outside.close();
    ValueMap values = fSandbox->values();
    values.insert(QStringLiteral("Stray (TrueType)"), QStringLiteral("../outside.ttf"));
    fSandbox->writeRegistry(values);

    run = runTool({QStringLiteral("installed")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("Alpha (TrueType)\talpha.ttf\nBeta (TrueType)\tbeta.otf\n"
                                     "Stray (TrueType)\t../outside.ttf\n"));

    run = runTool({QStringLiteral("uninstall-all")});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QStringLiteral("Alpha (TrueType)\talpha.ttf\nBeta (TrueType)\tbeta.otf\n"));
    QVERIFY2(run.err.contains(QLatin1String("kept Stray (TrueType)")), qPrintable(run.err));
    QCOMPARE(fSandbox->values(),
             (ValueMap{{QStringLiteral("Stray (TrueType)"), QStringLiteral("../outside.ttf")}}));
    QCOMPARE(fSandbox->fontFiles(), QStringList{QStringLiteral("other.ttf")});
    QVERIFY(outside.exists());
    QTRY_COMPARE_WITH_TIMEOUT(fcListFiles(fSandbox->fonts()), QStringList{QStringLiteral("other.ttf")},
                              30000);
}

void TestRegistration::twoToolsInstallingAtOnce() {
    TestCollection collection;
    QStringList names;
    QString catalogue;
    for (const QString& fam : {QStringLiteral("One"), QStringLiteral("Two")}) {
        catalogue += fam + QStringLiteral("\r\n");
        for (int i = 0; i < 12; ++i) {
            const QString file = fam.toLower() + QString::number(i);
            names.append(file);
            catalogue += QStringLiteral("\tStyle%1;%2 %1;%3\r\n").arg(i).arg(fam, file);
        }
        catalogue += QStringLiteral("\r\n");
    }
    addFonts(collection, names);
    collection.writeUtf8(QStringLiteral("sys/fonts.txt"), catalogue);

    QProcess one;
    QProcess two;
    one.start(QStringLiteral(LETTRINO_FONTS_TOOL),
              {collection.path(), QStringLiteral("install"), QStringLiteral("One")});
    two.start(QStringLiteral(LETTRINO_FONTS_TOOL),
              {collection.path(), QStringLiteral("install"), QStringLiteral("Two")});
    QVERIFY(one.waitForFinished(60000) && two.waitForFinished(60000));
    QCOMPARE(one.exitCode(), 0);
    QCOMPARE(two.exitCode(), 0);
    QCOMPARE(fSandbox->values().size(), 24);
    QCOMPARE(fSandbox->fontFiles().size(), 24);
    QCOMPARE(runTool({collection.path(), QStringLiteral("list")}).out,
             QStringLiteral("One\tinstalled for all users\nTwo\tinstalled for all users\n"));
}

void TestRegistration::byteOrderMarkNames() {
    // A registry name that begins with U+FEFF, as a catalogue saved by some editors has it.
    TestCollection collection;
    addFonts(collection, {QStringLiteral("fam")});
    auto font = family(collection, {QStringLiteral("Regular;\uFEFFFam;fam")});
    QVERIFY(font->install(false).ok());
    QVERIFY(font->checkInstalled());
    const QByteArray once = fSandbox->registryBytes();
    QVERIFY(font->install(false).ok());
    QCOMPARE(fSandbox->registryBytes(), once); // no second line for the same value
    QVERIFY(font->uninstall().ok());
    QVERIFY(!font->checkInstalled());
    QCOMPARE(fSandbox->values(), ValueMap());
    QCOMPARE(fSandbox->fontFiles(), QStringList());
}

void TestRegistration::toolExitStatuses_data() {
    // setup: what is planted before the command; "installed" runs an install first.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // a part of the error output; empty: none expected
    QTest::addColumn<QStringList>("filesAfter");
    const QStringList both{QStringLiteral("fam0.ttf"), QStringLiteral("fam1.ttf")};
    QTest::newRow("install, every variant") << "install"
                                            << "" << 0 << "" << both;
    QTest::newRow("install, one file missing")
        << "install"
        << "missing:fam1" << 1 << "fam1.ttf not found" << QStringList{"fam0.ttf"};
    QTest::newRow("install, no variant is a font")
        << "install"
        << "text:fam0 text:fam1" << 1 << "is not a font file" << QStringList();
    QTest::newRow("install, a variant without a file name")
        << "install"
        << "nofilename:fam1" << 1 << "without a file name" << QStringList{"fam0.ttf"};
    QTest::newRow("install, a FIFO named like a font file")
        << "install"
        << "fifo:fam1" << 1 << "is not a regular file" << QStringList{"fam0.ttf"};
    QTest::newRow("install, a link to a root-only file outside")
        << "install"
        << "secret:fam1" << 1 << "leads out of the collection" << QStringList{"fam0.ttf"};
    QTest::newRow("install, Fonts folder is a file")
        << "install"
        << "fontsfile" << 1 << "is not a directory" << QStringList();
    QTest::newRow("install, Fonts folder is a link to a file")
        << "install"
        << "fontslink" << 1 << "is not a directory" << QStringList();
    QTest::newRow("install, registry is a directory")
        << "install"
        << "regdir" << 1 << "is not a regular file" << QStringList();
    QTest::newRow("install, lock is a directory") << "install"
                                                  << "lockdir" << 1 << "lock" << QStringList();
    QTest::newRow("install, lock is a dangling link")
        << "install"
        << "locklink" << 1 << "is a symbolic link" << QStringList();
    QTest::newRow("install, a sparse font file")
        << "install"
        << "sparse:fam1" << 1 << "is a sparse file" << QStringList{"fam0.ttf"};
    QTest::newRow("install, a font file over 64 MiB")
        << "install"
        << "huge:fam1" << 1 << "is larger than 64 MiB" << QStringList{"fam0.ttf"};
    QTest::newRow("uninstall, every variant") << "uninstall"
                                              << "installed" << 0 << "" << QStringList();
    QTest::newRow("uninstall, still registered in the second form")
        << "uninstall"
        << "installed alias" << 1 << "still counts as installed" << QStringList{"theirs.ttf"};
    QTest::newRow("uninstall, registry is a directory")
        << "uninstall"
        << "installed regdir" << 1 << "is not a regular file" << both;
}

void TestRegistration::toolExitStatuses() {
    QFETCH(QString, command);
    QFETCH(QString, setup);
    QFETCH(QStringList, filesAfter);
    TestCollection collection;
    writeFamily(collection, 2);
    const QString secret = fSandbox->path() + QStringLiteral("/secret.ttf");
    const QString elsewhere = fSandbox->path() + QStringLiteral("/elsewhere");
    QFile::copy(TestCollection::systemFontFile(), secret);
    QVERIFY(::chmod(QFile::encodeName(secret).constData(), 0600) == 0);
    const QString fontsDir = fSandbox->fonts().chopped(1);
    for (const QString& step : setup.split(u' ', Qt::SkipEmptyParts)) {
        const QString kind = step.section(u':', 0, 0);
        const QString file =
            collection.filePath(QStringLiteral("truetype/") + step.section(u':', 1) + QStringLiteral(".ttf"));
        if (kind == QLatin1String("installed")) {
            QCOMPARE(runTool({collection.path(), QStringLiteral("install"), QStringLiteral("Fam")}).status,
                     0);
        } else if (kind == QLatin1String("missing")) {
            QVERIFY(QFile::remove(file));
        } else if (kind == QLatin1String("text")) {
            QVERIFY(QFile::remove(file));
            collection.writeFile(QStringLiteral("truetype/") + step.section(u':', 1) + QStringLiteral(".ttf"),
                                 "not a font\n");
        } else if (kind == QLatin1String("nofilename")) {
            collection.writeUtf8(QStringLiteral("sys/fonts.txt"),
                                 QStringLiteral("Fam\r\n\tStyle0;Fam 0;fam0\r\n\tStyle1;Fam 1;\r\n\r\n"));
        } else if (kind == QLatin1String("fifo")) {
            QVERIFY(QFile::remove(file));
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0644) == 0);
        } else if (kind == QLatin1String("secret")) {
            QVERIFY(QFile::remove(file));
            QVERIFY(QFile::link(secret, file));
        } else if (kind == QLatin1String("fontsfile")) {
            QFile f(fontsDir);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("fontslink")) {
            QFile f(elsewhere);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            QVERIFY(QFile::link(elsewhere, fontsDir));
        } else if (kind == QLatin1String("regdir")) {
            QVERIFY(QFile::rename(fSandbox->registry(), fSandbox->path() + QStringLiteral("/kept.reg")) ||
                    !QFileInfo::exists(fSandbox->registry()));
            QVERIFY(QDir().mkdir(fSandbox->registry()));
        } else if (kind == QLatin1String("alias")) {
            // Someone else's file, registered in the second form for the variant.
            ValueMap values = fSandbox->values();
            values.insert(QStringLiteral("Fam 0-Style0 (TrueType)"), QStringLiteral("theirs.ttf"));
            fSandbox->writeRegistry(values);
            QVERIFY(QFile::copy(TestCollection::systemFontFile(),
                                fSandbox->fonts() + QStringLiteral("theirs.ttf")));
        } else if (kind == QLatin1String("sparse") || kind == QLatin1String("huge")) {
            // The real font, then a hole: a few blocks of the collection's owner.
            const qint64 size = kind == QLatin1String("sparse") ? 16ll << 20 : (64ll << 20) + 1;
            QVERIFY(::truncate(QFile::encodeName(file).constData(), size) == 0);
        } else if (kind == QLatin1String("lockdir")) {
            QVERIFY(QDir().mkdir(fSandbox->registry() + QStringLiteral(".lock")));
        } else if (kind == QLatin1String("locklink")) {
            QVERIFY(QFile::link(elsewhere, fSandbox->registry() + QStringLiteral(".lock")));
        }
    }

    const ToolRun run = runTool({collection.path(), command, QStringLiteral("Fam")}, {}, 20000);
    QTEST(run.status, "status");
    QFETCH(QString, message);
    if (message.isEmpty())
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    else
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY2(!run.err.contains(QLatin1String("administrator")),
             qPrintable(run.err)); // never the rights message
    if (QFileInfo(fSandbox->fonts()).isDir())
        QCOMPARE(fSandbox->fontFiles(), filesAfter);
    QVERIFY(!QFileInfo::exists(elsewhere) ||
            setup == QLatin1String("fontslink")); // nothing made through a link
    QCOMPARE(temporaries(*fSandbox), QStringList());
    if (QFileInfo(fSandbox->registry()).isFile())
        QCOMPARE(checkValuesNameWholeFiles(*fSandbox, TestCollection::systemFontFile()), QString());
}

void TestRegistration::durableOrder_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("install") << "install";
    QTest::newRow("uninstall") << "uninstall";
}

void TestRegistration::durableOrder() {
    // The system calls of a real run, traced: data on the disk before any rename, the folder
    // synced after its renames, the registry renamed after the fonts and synced after.
    QFETCH(QString, command);
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        QSKIP("needs strace");
    TestCollection collection;
    writeFamily(collection, 3);
    if (command == QLatin1String("uninstall"))
        QCOMPARE(runTool({collection.path(), QStringLiteral("install"), QStringLiteral("Fam")}).status, 0);
    const QString trace = fSandbox->path() + QStringLiteral("/trace");
    const ToolRun run =
        runTool({collection.path(), command, QStringLiteral("Fam")},
                {QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-y"), QStringLiteral("-qq"),
                 QStringLiteral("-o"), trace, QStringLiteral("-e"),
                 QStringLiteral("trace=write,pwrite64,copy_file_range,ftruncate,fallocate,syncfs,"
                                "fdatasync,fsync,sync,rename,renameat,renameat2,unlink,unlinkat")});
    if (run.status != 0 && run.err.contains(QLatin1String("ptrace")))
        QSKIP("strace cannot trace here");
    QCOMPARE(run.status, 0);

    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString fonts = QDir::cleanPath(fSandbox->fonts());
    const QString registryDir = QDir::cleanPath(fSandbox->path());
    enum Kind { Write, DataSync, DirSync, FontRename, RegistryRename, FontUnlink };
    struct Event {
        Kind kind;
        QString what;
    };
    std::vector<Event> events;
    const QRegularExpression callName(QStringLiteral("^\\d+\\s+(\\w+)\\((.*)$"));
    const QRegularExpression fdPath(QStringLiteral("\\d+<([^>]*)>"));
    const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = callName.match(line);
        if (!m.hasMatch())
            continue;
        const QString call = m.captured(1);
        QStringList paths; // the paths of the descriptors, in argument order
        for (auto it = fdPath.globalMatch(m.captured(2)); it.hasNext();)
            paths.append(it.next().captured(1));
        // copy_file_range writes to its second descriptor.
        const QString path = paths.value(call == QLatin1String("copy_file_range") ? 1 : 0);
        QStringList names;
        for (auto it = quoted.globalMatch(m.captured(2)); it.hasNext();)
            names.append(QFileInfo(it.next().captured(1)).fileName());
        const bool temporary = path.startsWith(fonts + QStringLiteral("/.lettrino-")) ||
                               path.startsWith(registryDir + QStringLiteral("/fonts.reg.tmp-"));
        if ((call == QLatin1String("write") || call == QLatin1String("pwrite64") ||
             call == QLatin1String("copy_file_range") || call == QLatin1String("ftruncate")) &&
            temporary)
            events.push_back({Write, path});
        else if (call == QLatin1String("syncfs") || call == QLatin1String("sync") ||
                 call == QLatin1String("fdatasync") || (call == QLatin1String("fsync") && temporary))
            events.push_back({DataSync, path});
        else if (call == QLatin1String("fsync"))
            events.push_back({DirSync, QDir::cleanPath(path)});
        else if (call.startsWith(QLatin1String("rename")) && names.size() == 2 &&
                 names.at(1) == QLatin1String("fonts.reg"))
            events.push_back({RegistryRename, names.at(1)});
        else if (call.startsWith(QLatin1String("rename")) && names.size() == 2 &&
                 names.at(1).startsWith(QLatin1String("fam")))
            events.push_back({FontRename, names.at(1)});
        else if (call.startsWith(QLatin1String("unlink")) && names.size() == 1 &&
                 names.at(0).startsWith(QLatin1String("fam")))
            events.push_back({FontUnlink, names.at(0)});
    }
    const auto indexOf = [&](Kind kind, qsizetype from = 0, const QString& what = QString()) -> qsizetype {
        for (size_t i = static_cast<size_t>(from); i < events.size(); ++i) {
            if (events[i].kind == kind && (what.isEmpty() || events[i].what == what))
                return static_cast<qsizetype>(i);
        }
        return -1;
    };
    const auto lastIndexOf = [&](Kind kind, qsizetype before) -> qsizetype {
        for (qsizetype i = std::min<qsizetype>(before, static_cast<qsizetype>(events.size())) - 1; i >= 0;
             --i) {
            if (events[static_cast<size_t>(i)].kind == kind)
                return i;
        }
        return -1;
    };
    const qsizetype registryRename = indexOf(RegistryRename);
    QVERIFY2(registryRename >= 0, "the registry was not renamed into place");
    // Whatever was renamed had its data synced after its last write.
    const qsizetype firstRename = command == QLatin1String("install") ? indexOf(FontRename) : registryRename;
    QVERIFY(firstRename >= 0);
    const qsizetype lastWrite = lastIndexOf(Write, firstRename);
    QVERIFY(lastWrite >= 0);
    const qsizetype sync = indexOf(DataSync, lastWrite);
    QVERIFY2(sync >= 0 && sync < firstRename, "data renamed into place before it reached the disk");
    if (command == QLatin1String("install")) {
        qsizetype lastFontRename = firstRename;
        for (qsizetype i = firstRename; i >= 0; i = indexOf(FontRename, i + 1))
            lastFontRename = i;
        QVERIFY2(lastFontRename < registryRename, "the registry names files before they are in place");
        const qsizetype folderSync = indexOf(DirSync, lastFontRename, fonts);
        QVERIFY2(folderSync >= 0 && folderSync < registryRename,
                 "the Fonts folder was not synced before the registry");
        QCOMPARE(indexOf(FontUnlink), qsizetype(-1));
    }
    QVERIFY2(indexOf(DirSync, registryRename, QDir::cleanPath(registryDir)) >= 0,
             "the registry's folder was not synced after the rename");
    if (command == QLatin1String("uninstall")) {
        const qsizetype firstUnlink = indexOf(FontUnlink);
        QVERIFY2(firstUnlink > registryRename, "font files deleted while the registry still named them");
        QVERIFY(indexOf(DirSync, firstUnlink, fonts) > firstUnlink);
    }
}

void TestRegistration::killedRunsLoseNothing() {
    // kill -9 at random moments of installs and uninstalls of a large family; after each kill the
    // registry names only whole files, and the next operation leaves no temporary and does all.
    TestCollection collection;
    const QStringList names = writeFamily(collection, 20);
    const QString source = TestCollection::systemFontFile();
    QCOMPARE(runTool({collection.path(), QStringLiteral("install"), QStringLiteral("Base")}).status, 0);
    // The kills fall anywhere in a run's time, copying included (the time of one whole run only
    // spreads them; nothing is asserted about it).
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(runTool({collection.path(), QStringLiteral("install"), QStringLiteral("Fam")}).status, 0);
    const qint64 runNs = clock.nsecsElapsed();
    QCOMPARE(runTool({collection.path(), QStringLiteral("uninstall"), QStringLiteral("Fam")}).status, 0);
    int leftBehind = 0;
    QRandomGenerator random(QRandomGenerator::global()->generate());
    for (int round = 0; round < 20; ++round) {
        const QString command = round % 2 ? QStringLiteral("uninstall") : QStringLiteral("install");
        QProcess victim;
        victim.start(QStringLiteral(LETTRINO_FONTS_TOOL),
                     {collection.path(), command, QStringLiteral("Fam")});
        QVERIFY(victim.waitForStarted());
        QThread::usleep(static_cast<unsigned long>(random.bounded(runNs / 1000 + 1)));
        ::kill(static_cast<pid_t>(victim.processId()), SIGKILL);
        QVERIFY(victim.waitForFinished(30000));
        leftBehind += static_cast<int>(temporaries(*fSandbox).size());
        QStringList registered;
        QCOMPARE(checkValuesNameWholeFiles(*fSandbox, source, &registered), QString());
        QVERIFY(registered.contains(QStringLiteral("Base (TrueType)")));

        // The same operation again, to its end: it cleans up after the killed one.
        QCOMPARE(runTool({collection.path(), command, QStringLiteral("Fam")}).status, 0);
        QCOMPARE(temporaries(*fSandbox), QStringList());
        QCOMPARE(checkValuesNameWholeFiles(*fSandbox, source, &registered), QString());
        QCOMPARE(registered.size(), command == QLatin1String("install") ? 21 : 1);
        QCOMPARE(fSandbox->fontFiles().size(), command == QLatin1String("install") ? 21 : 1);
    }
    qInfo("killed runs left %d temporaries, all removed by the next run", leftBehind);
}

void TestRegistration::concurrentInstallAndUninstall() {
    TestCollection collection;
    const QStringList names = writeFamily(collection, 8);
    const QString source = TestCollection::systemFontFile();
    int endedInstalled = 0;
    for (int round = 0; round < 20; ++round) {
        QProcess install;
        QProcess uninstall;
        install.start(QStringLiteral(LETTRINO_FONTS_TOOL),
                      {collection.path(), QStringLiteral("install"), QStringLiteral("Fam")});
        uninstall.start(QStringLiteral(LETTRINO_FONTS_TOOL),
                        {collection.path(), QStringLiteral("uninstall"), QStringLiteral("Fam")});
        QVERIFY(install.waitForFinished(60000) && uninstall.waitForFinished(60000));
        QCOMPARE(install.exitCode(), 0);
        QCOMPARE(uninstall.exitCode(), 0);
        // The state of one of them: all or nothing, every value naming a whole file.
        QStringList registered;
        QCOMPARE(checkValuesNameWholeFiles(*fSandbox, source, &registered), QString());
        const qsizetype files = fSandbox->fontFiles().size();
        QVERIFY2((registered.size() == 8 && files == 8) || (registered.isEmpty() && files == 0),
                 qPrintable(QStringLiteral("round %1: %2 values, %3 files")
                                .arg(round)
                                .arg(registered.size())
                                .arg(files)));
        QCOMPARE(temporaries(*fSandbox), QStringList());
        endedInstalled += registered.isEmpty() ? 0 : 1;
    }
    qInfo("%d of 20 rounds ended installed", endedInstalled);
}

void TestRegistration::fullDisk_data() {
    QTest::addColumn<QString>("full"); // which place lies on the full file system
    QTest::addColumn<QString>("command");
    QTest::newRow("registry full, install") << "registry"
                                            << "install";
    QTest::newRow("registry full, uninstall") << "registry"
                                              << "uninstall";
    QTest::newRow("Fonts folder full, install") << "fonts"
                                                << "install";
}

void TestRegistration::fullDisk() {
    QFETCH(QString, full);
    QFETCH(QString, command);
    const QString mountPoint = fSandbox->path() + QStringLiteral("/small");
    QVERIFY(QDir().mkpath(mountPoint));
    if (::geteuid() != 0 ||
        ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=256k,mode=0755") != 0)
        QSKIP("cannot mount a small tmpfs here (needs root in a mount-capable sandbox)");
    const auto unmount =
        qScopeGuard([&] { ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH); });

    TestCollection collection;
    const QStringList names = writeFamily(collection, 2);
    auto font =
        family(collection, {QStringLiteral("Style0;Fam 0;fam0"), QStringLiteral("Style1;Fam 1;fam1")});
    if (full == QLatin1String("registry")) {
        qputenv("LETTRINO_FONT_REGISTRY", QFile::encodeName(mountPoint + QStringLiteral("/fonts.reg")));
    } else {
        qputenv("LETTRINO_FONTS_DIR", QFile::encodeName(mountPoint + QStringLiteral("/fonts/")));
        QVERIFY(QDir().mkpath(mountPoint + QStringLiteral("/fonts")));
    }
    if (command == QLatin1String("uninstall"))
        QVERIFY(font->install(false).ok());
    const QString registry = fontRegistryPath();
    const QString fonts = fontsFolderPath();
    QFile before(registry);
    const QByteArray registryBefore = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
    const QStringList filesBefore = QDir(fonts).entryList(QDir::Files | QDir::Hidden, QDir::Name);

    // Fill the small file system to the last block.
    QFile filler(mountPoint + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();

    const FontResult result = command == QLatin1String("install") ? font->install(false) : font->uninstall();
    QVERIFY(!result.ok());
    QVERIFY2(result.firstText().contains(QLatin1String("No space left")), qPrintable(result.text()));
    QFile after(registry);
    QCOMPARE(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), registryBefore);
    // Nothing copied that the registry does not name, nothing deleted that it still names.
    QCOMPARE(QDir(fonts).entryList(QDir::Files | QDir::Hidden, QDir::Name), filesBefore);
    QCOMPARE(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             full == QLatin1String("registry") && !registryBefore.isEmpty()
                 ? (QStringList{QStringLiteral("filler"), QStringLiteral("fonts.reg"),
                                QStringLiteral("fonts.reg.lock")})
             : full == QLatin1String("registry")
                 ? (QStringList{QStringLiteral("filler"), QStringLiteral("fonts.reg.lock")})
                 : QStringList{QStringLiteral("filler")});
    QCOMPARE(QDir(fonts).entryList({QStringLiteral(".lettrino-*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

namespace {

// A child that stays until it is killed, as user nobody; its first line of output, or how it ended.
struct Stayer {
    std::unique_ptr<QProcess> process;
    QByteArray said;
};

Stayer startAsNobody(const QStringList& command) {
    Stayer stayer{std::make_unique<QProcess>(), {}};
    stayer.process->setProcessChannelMode(QProcess::MergedChannels);
    stayer.process->start(QStringLiteral("setpriv"),
                          QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                      QStringLiteral("--clear-groups")} +
                              command);
    QElapsedTimer clock;
    clock.start();
    while (!stayer.process->canReadLine() && stayer.process->state() != QProcess::NotRunning &&
           clock.elapsed() < 10000)
        stayer.process->waitForReadyRead(100);
    stayer.said = stayer.process->readAll().trimmed();
    return stayer;
}

void stop(Stayer& stayer) {
    stayer.process->kill();
    stayer.process->waitForFinished();
}

// Whether `path` is the same file as when `before` was taken, with the same bytes.
struct FileState {
    ino_t inode = 0;
    QByteArray bytes;
    static FileState of(const QString& path) {
        struct stat st {};
        QFile f(path);
        return {::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0,
                f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()};
    }
    bool operator==(const FileState&) const = default;
};

} // namespace

void TestRegistration::otherUsersCannotHoldTheLock() {
    // Any user could open the lock for reading and flock it; every change, root's too, waited.
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
        QSKIP("needs root, setpriv and flock to hold the lock as nobody");
    TestCollection collection;
    writeFamily(collection, 2);
    QVERIFY(::chmod(QFile::encodeName(fSandbox->path()).constData(), 0755) == 0);
    QCOMPARE(runTool({collection.path(), QStringLiteral("install"), QStringLiteral("Fam")}).status, 0);
    const QString lock = fSandbox->registry() + QStringLiteral(".lock");
    QVERIFY(QFileInfo::exists(lock));

    // Without forking: the one process that holds the lock is the one the test ends.
    Stayer other = startAsNobody({QStringLiteral("flock"), QStringLiteral("-n"), QStringLiteral("-F"), lock,
                                  QStringLiteral("sh"), QStringLiteral("-c"),
                                  QStringLiteral("echo held; exec sleep 120")});
    const auto end = qScopeGuard([&] { stop(other); });
    QVERIFY2(other.said != "held", "another user holds the registry's lock");
    const ToolRun run =
        runTool({collection.path(), QStringLiteral("uninstall"), QStringLiteral("Fam")}, {}, 40000);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(fSandbox->values(), ValueMap());
    QCOMPARE(fSandbox->fontFiles(), QStringList());
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(lock).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
}

void TestRegistration::oneCollectionCannotTouchAnothers() {
    // A collection whose families' file names are another's: "Evil" would replace Victim.ttf,
    // "Ghost", never installed, would remove it.
    TestCollection mine;
    addFonts(mine, {QStringLiteral("Victim")});
    mine.writeUtf8(QStringLiteral("sys/fonts.txt"),
                   QStringLiteral("Victim\r\n\tRegular;Victim;Victim\r\n\r\n"));
    TestCollection theirs;
    addFonts(theirs, {QStringLiteral("Victim")});
    QFile::remove(theirs.filePath(QStringLiteral("truetype/Victim.ttf")));
    QVERIFY(QFile::copy(kBoldSource, theirs.filePath(QStringLiteral("truetype/Victim.ttf"))));
    theirs.writeUtf8(
        QStringLiteral("sys/fonts.txt"),
        QStringLiteral("Evil\r\n\tRegular;Evil;Victim\r\n\r\nGhost\r\n\tRegular;Ghost;Victim\r\n\r\n"));

    QCOMPARE(runTool({mine.path(), QStringLiteral("install"), QStringLiteral("Victim")}).status, 0);
    const QString victim = fSandbox->fonts() + QStringLiteral("Victim.ttf");
    const FileState installed = FileState::of(victim);
    const ValueMap values{{QStringLiteral("Victim (TrueType)"), QStringLiteral("Victim.ttf")}};
    QCOMPARE(fSandbox->values(), values);

    ToolRun run = runTool({theirs.path(), QStringLiteral("install"), QStringLiteral("Evil")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QLatin1String("belongs to the installed font \"Victim (TrueType)\"")),
             qPrintable(run.err));
    run = runTool({theirs.path(), QStringLiteral("uninstall"), QStringLiteral("Ghost")});
    QCOMPARE(run.status, 0); // nothing of Ghost was installed
    QVERIFY(FileState::of(victim) == installed);
    QCOMPARE(fSandbox->values(), values);
    QCOMPARE(fSandbox->fontFiles(), QStringList{QStringLiteral("Victim.ttf")});
    QCOMPARE(temporaries(*fSandbox), QStringList());

    // The family itself replaces its own files, and one format's file goes when the other's
    // takes its place.
    QCOMPARE(runTool({mine.path(), QStringLiteral("install"), QStringLiteral("Victim")}).status, 0);
    QVERIFY(FileState::of(victim).inode != installed.inode);
    QCOMPARE(runTool({QStringLiteral("--opentype"), mine.path(), QStringLiteral("install"),
                      QStringLiteral("Victim")})
                 .status,
             0);
    QCOMPARE(fSandbox->fontFiles(), QStringList{QStringLiteral("Victim.otf")});
    QCOMPARE(runTool({mine.path(), QStringLiteral("uninstall"), QStringLiteral("Victim")}).status, 0);
    QCOMPARE(fSandbox->fontFiles(), QStringList());
    QCOMPARE(fSandbox->values(), ValueMap());
}

void TestRegistration::variantCapRefusesWholeFamilies() {
    // A family may carry any number of variants; beyond the cap none of them is touched.
    TestCollection collection;
    addFonts(collection, {QStringLiteral("v0")});
    QStringList variants;
    for (int i = 0; i <= 10000; ++i)
        variants.append(QStringLiteral("S;Many %1;v%2").arg(i).arg(i % 2));
    auto font = family(collection, variants);
    const ValueMap before{{QStringLiteral("Many 0 (TrueType)"), QStringLiteral("v0.ttf")}};
    fSandbox->writeRegistry(before);
    for (const bool install : {true, false}) {
        const FontResult result = install ? font->install(false) : font->uninstall();
        QCOMPARE(result.error(), FontError::TooManyFiles);
        QVERIFY2(result.firstText().contains(QLatin1String("10001 variants")),
                 qPrintable(result.firstText()));
        QCOMPARE(fStore.transactions, 0); // refused before the registry's lock
        QCOMPARE(fSandbox->values(), before);
        QCOMPARE(fSandbox->fontFiles(), QStringList());
    }
    variants.removeLast(); // at the cap
    QCOMPARE(family(collection, variants)->uninstall().ok(), true);
    QCOMPARE(fSandbox->values(), ValueMap());
}

void TestRegistration::copiesLeaveRootsReserve() {
    // A file system with half its blocks kept for root: a font that fits only into them is refused
    // before anything is written, although root could write it.
    const QString image = fSandbox->path() + QStringLiteral("/small.img");
    const QString mountPoint = fSandbox->path() + QStringLiteral("/small");
    QVERIFY(QDir().mkpath(mountPoint));
    QFile img(image);
    QVERIFY(img.open(QIODevice::WriteOnly) && img.resize(8 << 20));
    img.close();
    QProcess make;
    make.start(QStringLiteral("mkfs.ext4"),
               {QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("50"), image});
    if (::geteuid() != 0 || !make.waitForFinished(30000) || make.exitCode() != 0)
        QSKIP("needs root and mkfs.ext4");
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image, mountPoint});
    if (!mount.waitForFinished(30000) || mount.exitCode() != 0)
        QSKIP("cannot mount a loop device here");
    const auto unmount =
        qScopeGuard([&] { ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH); });
    struct statvfs fs {};
    QVERIFY(::statvfs(QFile::encodeName(mountPoint).constData(), &fs) == 0);
    const qint64 users = qint64(fs.f_bavail) * qint64(fs.f_frsize);
    const qint64 root = qint64(fs.f_bfree) * qint64(fs.f_frsize);
    QVERIFY(root - users > (2 << 20));

    TestCollection collection;
    collection.makeDir(QStringLiteral("truetype"));
    QByteArray font(int(users + (1 << 20)), 'f'); // more than users may write, less than root may
    font.replace(0, 4, QByteArray::fromHex("00010000"));
    collection.writeFile(QStringLiteral("truetype/big.ttf"), font);
    auto big = family(collection, {QStringLiteral("Regular;Big;big")});
    qputenv("LETTRINO_FONTS_DIR", QFile::encodeName(mountPoint + QStringLiteral("/fonts/")));
    const FontResult result = big->install(false);
    QCOMPARE(result.error(), FontError::CopyFailed);
    QVERIFY2(result.firstText().contains(QLatin1String("No space left")), qPrintable(result.firstText()));
    QCOMPARE(QDir(mountPoint + QStringLiteral("/fonts")).entryList(QDir::Files | QDir::Hidden),
             QStringList());
    QVERIFY(::statvfs(QFile::encodeName(mountPoint).constData(), &fs) == 0);
    QVERIFY(qint64(fs.f_bavail) * qint64(fs.f_frsize) >= users - (64 << 10)); // nothing of it was written
    QCOMPARE(fSandbox->values(), ValueMap());
}

void TestRegistration::refreshThatCannotStartIsReported() {
    // No fc-cache to be found: the fonts are installed, and the family's result says that
    // fontconfig was not told.
    TestCollection collection;
    addFonts(collection, {QStringLiteral("fam")});
    auto font = family(collection, {QStringLiteral("Regular;Fam;fam")});
    fStore.realRefresh = true;
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(empty.path()));
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    const FontResult result = font->install(false);
    QCOMPARE(result.error(), FontError::RefreshFailed);
    QVERIFY2(result.firstText().contains(QLatin1String("fontconfig")), qPrintable(result.firstText()));
    QVERIFY(font->checkInstalled());
    QCOMPARE(fSandbox->fontFiles(), QStringList{QStringLiteral("fam.ttf")});
}

QTEST_GUILESS_MAIN(TestRegistration)
#include "tst_registration.moc"
