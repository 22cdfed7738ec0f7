// Installing, removing and testing families with the system, on real font files of the
// distribution, in a private Fonts folder, registry and fontconfig setup; and lettrino-fonts.

#include "font/FontObject.h"
#include "font/FontRegistration.h"
#include "font/InstallToggle.h"
#include "platform/fontservice/FontPaths.h"
#include "platform/fontservice/FontRegistry.h"
#include "platform/fontservice/LocalFontStore.h"
#include "platform/fontservice/RegistryFile.h"
#include "support/TestCollection.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using ValueMap = QMap<QString, QString>;

namespace {

const QString kOtfSource =
    QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf");
const QString kBoldSource = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");

// Counts the flushes and the refreshes; passes every other step to the local store.
class CountingStore : public LocalFontStore {
public:
    FontResult flushToDisk() override {
        ++flushes;
        return LocalFontStore::flushToDisk();
    }
    void refreshFontCache() override {
        ++refreshes;
        if (realRefresh)
            LocalFontStore::refreshFontCache();
    }
    int flushes = 0;
    int refreshes = 0;
    bool realRefresh = false;
};

// A private Fonts folder, registry and fontconfig setup, named by the environment for one test.
class Sandbox {
public:
    Sandbox() {
        QDir().mkpath(fDir.filePath(QStringLiteral("cache")));
        QFile conf(fDir.filePath(QStringLiteral("fonts.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            qFatal("cannot write fonts.conf");
        conf.write(QStringLiteral(
                       "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                       "<fontconfig>\n  <cachedir>%1</cachedir>\n  <dir>%2</dir>\n"
                       "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n</fontconfig>\n")
                       .arg(fDir.filePath(QStringLiteral("cache")), fonts())
                       .toUtf8());
        conf.close();
        qputenv("LETTRINO_FONTS_DIR", QFile::encodeName(fonts()));
        qputenv("LETTRINO_FONT_REGISTRY", QFile::encodeName(registry()));
        qputenv("FONTCONFIG_FILE", QFile::encodeName(fDir.filePath(QStringLiteral("fonts.conf"))));
    }
    QString path() const { return fDir.path(); }
    QString fonts() const { return fDir.filePath(QStringLiteral("fonts/")); }
    QString registry() const { return fDir.filePath(QStringLiteral("fonts.reg")); }
    QStringList fontFiles() const { return QDir(fonts()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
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

private:
    QTemporaryDir fDir;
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

QStringList fcListFiles(const QString& under) {
    QProcess p;
    p.start(QStringLiteral("fc-list"), {QStringLiteral("--format=%{file}\\n")});
    p.waitForFinished(60000);
    QStringList files;
    for (const QString& line :
         QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(under))
            files.append(line.mid(under.size()));
    }
    files.sort();
    return files;
}

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

ToolRun runTool(const QStringList& args, const QStringList& prefix = {}) {
    QProcess p;
    if (prefix.isEmpty())
        p.start(QStringLiteral(LETTRINO_FONTS_TOOL), args);
    else
        p.start(prefix.first(), prefix.mid(1) + QStringList{QStringLiteral(LETTRINO_FONTS_TOOL)} + args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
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
    void twoToolsInstallingAtOnce();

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
    fStore.flushes = 0;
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
    QCOMPARE(fStore.flushes, 1); // one flush to disk for the whole family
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
    QCOMPARE(fStore.flushes, 2);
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
    QTest::newRow("empty file name skipped") << QStringList{QStringLiteral("Regular;Fam;")} << false
                                             << ValueMap() << ValueMap() << QStringList() << true;
    QTest::newRow("short record skipped") << QStringList{QStringLiteral("Regular;Fam")} << false << ValueMap()
                                          << ValueMap() << QStringList() << true;
    QTest::newRow("unclosed quote swallows the fields")
        << QStringList{QStringLiteral("\"Regular;Fam;fam")} << false << ValueMap() << ValueMap()
        << QStringList() << true;
    QTest::newRow("no variants") << QStringList() << false << ValueMap() << ValueMap() << QStringList()
                                 << true;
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
    QTest::newRow("every variant, both formats")
        << ValueMap{{QStringLiteral("Fam (TrueType)"), QStringLiteral("fam.ttf")},
                    {QStringLiteral("fam bold (truetype)"), QStringLiteral("fambd.ttf")},
                    {QStringLiteral("Other (TrueType)"), QStringLiteral("other.ttf")}}
        << other << all << QStringList{QStringLiteral("other.ttf")};
    QTest::newRow("second form naming a deleted file")
        << ValueMap{{QStringLiteral("Fam-Regular (TrueType)"), QStringLiteral("fam.otf")},
                    {QStringLiteral("Other (TrueType)"), QStringLiteral("other.ttf")}}
        << other << all << QStringList{QStringLiteral("other.ttf")};
    QTest::newRow("second form naming another file stays")
        << ValueMap{{QStringLiteral("Fam-Regular (TrueType)"), QStringLiteral("other.ttf")}}
        << ValueMap{{QStringLiteral("Fam-Regular (TrueType)"), QStringLiteral("other.ttf")}} << all
        << QStringList{QStringLiteral("other.ttf")};
    QTest::newRow("nothing registered") << other << other << all << QStringList{QStringLiteral("other.ttf")};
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

    font->uninstall();
    QCOMPARE(fStore.refreshes, 1);
    QTEST(fSandbox->values(), "after");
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
    // Skipped variants delete no value either; "Fine" took its file and value with it.
    QCOMPARE(fSandbox->values(),
             (ValueMap{{QStringLiteral("Evil1 (TrueType)"), QStringLiteral("../victim.ttf")},
                       {QStringLiteral("Evil\x01Name (TrueType)"), QStringLiteral("ok.ttf")}}));
    QCOMPARE(fSandbox->fontFiles(), QStringList());
    QCOMPARE(QDir(fSandbox->path()).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("fonts.conf"), QStringLiteral("fonts.reg"),
                          QStringLiteral("fonts.reg.lock"), QStringLiteral("victim.ttf")}));
}

void TestRegistration::toggleAlternates() {
    TestCollection collection;
    addFonts(collection, {QStringLiteral("fam")});
    auto font = family(collection, {QStringLiteral("Regular;Fam;fam")});
    ToggleOutcome outcome = toggleInstall(*font, InstallFormat::OpenType);
    QVERIFY(outcome.installed);
    QVERIFY(outcome.result.ok());
    QCOMPARE(fSandbox->values(), (ValueMap{{QStringLiteral("Fam (TrueType)"), QStringLiteral("fam.otf")}}));
    outcome = toggleInstall(*font, InstallFormat::TrueType);
    QVERIFY(!outcome.installed);
    QVERIFY(outcome.result.ok());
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
    const ToggleOutcome outcome = toggleInstall(*font, InstallFormat::TrueType);
    QVERIFY(outcome.installed); // uninstalled, and still counts installed
    QCOMPARE(outcome.result.error(), FontError::RegistryUnreadable);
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
             QStringLiteral("Alpha\tnot installed\nBeta Sans\tinstalled\n"));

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
    QVERIFY(run.err.contains(QStringLiteral("als Administrator ausführen")));
    QVERIFY(run.err.contains(QLatin1String("as administrator")));
    QVERIFY(!QFileInfo::exists(fSandbox->fonts()));
    QVERIFY(!QFileInfo::exists(fSandbox->registry()));
    // Listing needs no rights.
    QCOMPARE(runTool({collection.path(), QStringLiteral("list")}, nobody).out,
             QStringLiteral("Alpha\tnot installed\n"));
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
             QStringLiteral("One\tinstalled\nTwo\tinstalled\n"));
}

QTEST_GUILESS_MAIN(TestRegistration)
#include "tst_registration.moc"
