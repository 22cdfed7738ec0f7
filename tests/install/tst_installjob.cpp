// A family's install or uninstall as one job: directly in this process, through the helper (the
// real lettrino-fonts, started as pkexec would start it, or stand-ins for pkexec's and a broken
// helper's ends), refused before anything is changed; and the helper's result lines.

#include "collection/FontObject.h"
#include "install/FamilyInstallJob.h"
#include "install/FamilyOperation.h"
#include "install/ResultLines.h"
#include "support/FontSandbox.h"
#include "support/TestCollection.h"
#include "support/TestFontStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using Error = FamilyInstallJob::Error;
using Action = FamilyInstallJob::Action;

// The local store with the rights a test gives it, and no fontconfig refresh.
// The ways of a test: the test's store, the way the test says once the places are fine, and a
// helper that is lettrino-fonts itself (with the command line pkexec would give it) unless the
// test gives a stand-in.
class TestWays : public ChangeWays {
public:
    ChangeWay way = ChangeWay::Direct;
    QStringList standIn; // a program and its arguments in place of the helper
    TestFontStore store_;

    FontStore& store(InstallPlace) override { return store_; }
    WayDecision decide(InstallPlace place) override {
        WayDecision decision = ChangeWays::decide(place);
        if (decision.placesProblem.ok())
            decision.way = way;
        return decision;
    }
    HelperCommand helperCommand(const FontHelperRequest& request) const override {
        if (!standIn.isEmpty())
            return {standIn.front(), standIn.mid(1)};
        const QString tool = QStringLiteral(LETTRINO_FONTS_TOOL);
        return {tool, pkexecArguments(tool, request).mid(1)};
    }
};

// Family "Alpha" with the variants' file names `files`, whose TrueType files in the collection are
// `present`.
std::unique_ptr<TFontObject> alpha(const TestCollection& collection, const QStringList& files) {
    auto font = std::make_unique<TFontObject>();
    QStringList block{QStringLiteral("Alpha")};
    for (const QString& file : files)
        block.append(QStringLiteral("\tStyle;Alpha %1;%1").arg(file));
    font->load(block);
    font->setFontPath(collection.filePath(QStringLiteral("truetype/")));
    font->setFontPathOpenType(collection.filePath(QStringLiteral("opentype/")));
    return font;
}

void addFont(TestCollection& collection, const QString& file) {
    collection.makeDir(QStringLiteral("truetype"));
    if (!QFile::copy(TestCollection::systemFontFile(),
                     collection.filePath(QStringLiteral("truetype/") + file + QStringLiteral(".ttf"))))
        qFatal("cannot copy the font");
}

QString describe(const FamilyInstallJob& job) {
    QStringList files;
    for (const FileOutcome& file : job.files())
        files << (file.file +
                  (file.result.ok() ? QStringLiteral(": ok") : QStringLiteral(": ") + file.result.text()));
    return QStringLiteral("error %1 (%2), files %3")
        .arg(int(job.error()))
        .arg(job.errorText(), files.join(u'|'));
}

} // namespace

Q_DECLARE_METATYPE(Error)

class TestInstallJob : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void resultLinesRoundTrip();
    void resultLinesParsed_data();
    void resultLinesParsed();

    void directly_data();
    void directly();
    void throughTheHelper_data();
    void throughTheHelper();
    void helpersEnds_data();
    void helpersEnds();
    void refusedBeforeAnythingChanges_data();
    void refusedBeforeAnythingChanges();
    void userPlaceAndTheFormatTheFamilyHas();
    void goesOnWhileTheHelperWorks();
    void destroyedWhileTheHelperWorks();
};

void TestInstallJob::initTestCase() {
    if (TestCollection::systemFontFile().isEmpty())
        QSKIP("needs fonts-dejavu-core");
}

void TestInstallJob::resultLinesRoundTrip() {
    FamilyOutcome outcome;
    outcome.files = {
        {QStringLiteral("alpha"), {}},
        {QStringLiteral("bold\tface"), {FontError::CopyFailed, QStringLiteral("disk\nfull\tnow")}}};
    outcome.family = {FontError::FlushFailed, QStringLiteral("flush failed")};
    const QByteArray lines = familyResultLines(QStringLiteral("Alpha\tSans"), outcome, true);
    QCOMPARE(lines, QByteArray("file\tok\talpha\t\n"
                               "file\tfailed\tbold face\tdisk full now\n"
                               "file\tfailed\t\tflush failed\n"
                               "family\tfailed\tinstalled\tAlpha Sans\n"));
    const QList<FamilyReport> reports = parseResultLines(lines);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports[0].name, QStringLiteral("Alpha Sans"));
    QVERIFY(!reports[0].ok);
    QVERIFY(reports[0].installed);
    QCOMPARE(reports[0].files.size(), 3);
    QVERIFY(reports[0].files[0].result.ok());
    QCOMPARE(reports[0].files[1].file, QStringLiteral("bold face"));
    QCOMPARE(reports[0].files[1].result.firstText(), QStringLiteral("disk full now"));
    QCOMPARE(reports[0].files[2].file, QString());
}

void TestInstallJob::resultLinesParsed_data() {
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("families"); // name:ok|failed:installed|not:file count
    QTest::newRow("done") << QByteArray("file\tok\ta\t\nfamily\tok\tinstalled\tAlpha\n")
                          << QStringList{"Alpha:ok:installed:1"};
    QTest::newRow("two families") << QByteArray("file\tok\ta\t\nfamily\tok\tinstalled\tAlpha\n"
                                                "file\tfailed\tb\tgone\nfile\tok\tc\t\n"
                                                "family\tfailed\tnot installed\tBeta\n")
                                  << QStringList{"Alpha:ok:installed:1", "Beta:failed:not:2"};
    QTest::newRow("ended before the family's line")
        << QByteArray("file\tok\ta\t\nfamily\tok\tinstalled\tAlpha\nfile\tok\tb\t\n")
        << QStringList{"Alpha:ok:installed:1"};
    QTest::newRow("other lines passed over") << QByteArray("hello\nlettrino-fonts: x\nfile\tok\n"
                                                           "family\tok\tinstalled\tAlpha\textra\n"
                                                           "later\t1\t2\t3\nfamily\tok\tinstalled\tAlpha\n")
                                             << QStringList{"Alpha:ok:installed:0"};
    QTest::newRow("an unknown status is no success")
        << QByteArray("file\tdone\ta\t\nfamily\tyes\tinstalled\tAlpha\n")
        << QStringList{"Alpha:failed:installed:1"};
    QTest::newRow("nothing") << QByteArray() << QStringList{};
    QTest::newRow("no line break at the end")
        << QByteArray("family\tok\tnot installed\tAlpha") << QStringList{"Alpha:ok:not:0"};
}

void TestInstallJob::resultLinesParsed() {
    QFETCH(QByteArray, output);
    QFETCH(QStringList, families);
    QStringList seen;
    for (const FamilyReport& report : parseResultLines(output))
        seen << QStringLiteral("%1:%2:%3:%4")
                    .arg(report.name, report.ok ? QStringLiteral("ok") : QStringLiteral("failed"),
                         report.installed ? QStringLiteral("installed") : QStringLiteral("not"))
                    .arg(report.files.size());
    QCOMPARE(seen, families);
}

void TestInstallJob::directly_data() {
    QTest::addColumn<QStringList>("files");   // the variants' file names
    QTest::addColumn<QStringList>("present"); // those with a font in the collection
    QTest::addColumn<Error>("error");
    QTest::addColumn<QStringList>("fontFiles"); // in the Fonts folder afterwards
    QTest::addColumn<bool>("installed");
    QTest::newRow("whole family") << QStringList{"alpha", "alphabd"} << QStringList{"alpha", "alphabd"}
                                  << Error::None << QStringList{"alpha.ttf", "alphabd.ttf"} << true;
    QTest::newRow("one file missing") << QStringList{"alpha", "alphabd"} << QStringList{"alpha"}
                                      << Error::Incomplete << QStringList{"alpha.ttf"} << true;
    // Neither format: nothing is tried (no file line).
    QTest::newRow("no file at all") << QStringList{"alpha"} << QStringList{} << Error::NothingToInstall
                                    << QStringList{} << false;
}

void TestInstallJob::directly() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, present);
    QFETCH(Error, error);
    QFETCH(QStringList, fontFiles);
    QFETCH(bool, installed);
    FontSandbox sandbox;
    TestCollection collection;
    for (const QString& file : present)
        addFont(collection, file);
    collection.makeDir(QStringLiteral("truetype"));
    const auto font = alpha(collection, files);
    TestWays ways;

    FamilyInstallJob job(*font, Action::Toggle, InstallFormat::TrueType, InstallPlace::MachineWide, ways);
    QSignalSpy result(&job, &FamilyInstallJob::result);
    job.start();
    // Directly, the job has ended when start() returns, and said so once.
    QVERIFY(job.isFinished());
    QCOMPARE(result.count(), 1);
    QCOMPARE(job.way(), ChangeWay::Direct);
    QCOMPARE(job.action(), Action::Install);
    QVERIFY2(job.error() == error, qPrintable(describe(job)));
    QCOMPARE(job.installedAfter(), installed);
    QCOMPARE(sandbox.fontFiles(), fontFiles);
    // A file line per variant, in catalogue order, each with its own outcome.
    QCOMPARE(job.files().size(), error == Error::NothingToInstall ? 0 : files.size());
    for (qsizetype i = 0; i < job.files().size(); ++i) {
        QCOMPARE(job.files()[i].file, files[i]);
        QCOMPARE(job.files()[i].result.ok(), present.contains(files[i]));
    }
    if (error == Error::Incomplete)
        QVERIFY2(job.errorText().contains(files.back()), qPrintable(job.errorText()));
    job.start();
    QCOMPARE(result.count(), 1);

    // The toggle back removes what arrived.
    if (installed) {
        FamilyInstallJob back(*font, Action::Toggle, InstallFormat::TrueType, InstallPlace::MachineWide,
                              ways);
        QVERIFY2(back.exec(), qPrintable(describe(back)));
        QCOMPARE(back.action(), Action::Uninstall);
        QVERIFY(!back.installedAfter());
        QCOMPARE(sandbox.fontFiles(), QStringList());
    }
}

void TestInstallJob::throughTheHelper_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<Error>("error");
    QTest::addColumn<QStringList>("fontFiles");
    QTest::newRow("whole family") << QStringList{"alpha", "alphabd"} << Error::None
                                  << QStringList{"alpha.ttf", "alphabd.ttf"};
    QTest::newRow("one file missing")
        << QStringList{"alpha"} << Error::Incomplete << QStringList{"alpha.ttf"};
}

void TestInstallJob::throughTheHelper() {
    QFETCH(QStringList, present);
    QFETCH(Error, error);
    QFETCH(QStringList, fontFiles);
    FontSandbox sandbox;
    TestCollection collection;
    for (const QString& file : present)
        addFont(collection, file);
    collection.writeBaseFiles({QStringLiteral("Alpha")});
    collection.writeUtf8(
        QStringLiteral("sys/fonts.txt"),
        QStringLiteral("Alpha\r\n\tStyle;Alpha alpha;alpha\r\n\tStyle;Alpha alphabd;alphabd\r\n\r\n"));
    const auto font = alpha(collection, {QStringLiteral("alpha"), QStringLiteral("alphabd")});
    TestWays ways;
    ways.way = ChangeWay::Polkit;

    FamilyInstallJob job(*font, Action::Install, InstallFormat::TrueType, InstallPlace::MachineWide, ways);
    QSignalSpy result(&job, &FamilyInstallJob::result);
    job.start();
    QVERIFY(!job.isFinished());
    QVERIFY(result.wait(60000));
    QCOMPARE(result.count(), 1);
    QCOMPARE(job.way(), ChangeWay::Polkit);
    QVERIFY2(job.error() == error, qPrintable(describe(job)));
    QCOMPARE(sandbox.fontFiles(), fontFiles);
    QVERIFY(job.installedAfter());
    // What each file came to, as the helper's lines said.
    QCOMPARE(job.files().size(), 2);
    QCOMPARE(job.files()[0].file, QStringLiteral("alpha"));
    QVERIFY(job.files()[0].result.ok());
    QCOMPARE(job.files()[1].file, QStringLiteral("alphabd"));
    QCOMPARE(job.files()[1].result.ok(), error == Error::None);
    if (error == Error::Incomplete)
        QVERIFY2(job.errorText().contains(QStringLiteral("alphabd")), qPrintable(job.errorText()));

    FamilyInstallJob back(*font, Action::Uninstall, InstallFormat::TrueType, InstallPlace::MachineWide, ways);
    QVERIFY2(back.exec(), qPrintable(describe(back)));
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QVERIFY(!back.installedAfter());
}

void TestInstallJob::helpersEnds_data() {
    QTest::addColumn<QStringList>("standIn");
    QTest::addColumn<Error>("error");
    QTest::addColumn<QString>("text");
    const QString sh = QStringLiteral("/bin/sh");
    const QString c = QStringLiteral("-c");
    QTest::newRow("dialog dismissed") << QStringList{sh, c, "exit 126"} << Error::Refused << "polkit refused";
    QTest::newRow("not authorized") << QStringList{sh, c, "exit 127"} << Error::Refused << "polkit refused";
    QTest::newRow("the helper found no rights")
        << QStringList{sh, c, "exit 77"} << Error::Refused << "polkit refused";
    QTest::newRow("failed without a result line")
        << QStringList{sh, c, "echo 'lettrino-fonts: no catalogue' >&2; exit 1"} << Error::HelperFailed
        << "ended with status 1 without a result";
    QTest::newRow("crashed") << QStringList{sh, c, "kill -SEGV $$"} << Error::HelperFailed << "crashed";
    QTest::newRow("not started") << QStringList{"/nonexistent/lettrino-fonts"} << Error::HelperFailed
                                 << "could not be started";
    QTest::newRow("done by its lines")
        << QStringList{sh, c, "printf 'file\\tok\\talpha\\t\\nfamily\\tok\\tinstalled\\tAlpha\\n'"}
        << Error::None << "";
    // The lines decide, not what the helper writes to its error output.
    QTest::newRow("a failure in its lines")
        << QStringList{sh, c,
                       "echo 'all is well' >&2; printf 'file\\tfailed\\talpha\\tcannot copy\\n"
                       "family\\tfailed\\tnot installed\\tAlpha\\n'; exit 1"}
        << Error::Incomplete << "cannot copy";
}

void TestInstallJob::helpersEnds() {
    QFETCH(QStringList, standIn);
    QFETCH(Error, error);
    QFETCH(QString, text);
    FontSandbox sandbox;
    TestCollection collection;
    addFont(collection, QStringLiteral("alpha"));
    const auto font = alpha(collection, {QStringLiteral("alpha")});
    TestWays ways;
    ways.way = ChangeWay::Polkit;
    ways.standIn = standIn;
    FamilyInstallJob job(*font, Action::Install, InstallFormat::TrueType, InstallPlace::MachineWide, ways);
    QCOMPARE(job.exec(), error == Error::None);
    QVERIFY2(job.error() == error, qPrintable(describe(job)));
    QVERIFY2(job.errorText().contains(text), qPrintable(job.errorText()));
    QVERIFY(!job.installedAfter());
}

void TestInstallJob::refusedBeforeAnythingChanges_data() {
    QTest::addColumn<bool>("fontsFolderIsAFile");
    QTest::addColumn<Error>("error");
    QTest::newRow("no way") << false << Error::NoRights;
    QTest::newRow("a file where the Fonts folder belongs") << true << Error::PlacesUnusable;
}

void TestInstallJob::refusedBeforeAnythingChanges() {
    QFETCH(bool, fontsFolderIsAFile);
    QFETCH(Error, error);
    FontSandbox sandbox;
    if (fontsFolderIsAFile) {
        QFile file(QDir::cleanPath(sandbox.fonts()));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    TestCollection collection;
    addFont(collection, QStringLiteral("alpha"));
    const auto font = alpha(collection, {QStringLiteral("alpha")});
    TestWays ways;
    ways.way = ChangeWay::None;
    FamilyInstallJob job(*font, Action::Toggle, InstallFormat::TrueType, InstallPlace::MachineWide, ways);
    QSignalSpy result(&job, &FamilyInstallJob::result);
    job.start();
    QCOMPARE(result.count(), 1);
    QVERIFY2(job.error() == error, qPrintable(describe(job)));
    QCOMPARE(job.way(), ChangeWay::None);
    // The toggle was not even resolved, and nothing was touched.
    QCOMPARE(job.action(), Action::Toggle);
    QVERIFY(job.files().isEmpty());
    QVERIFY(!QFileInfo::exists(sandbox.registry()));
    if (fontsFolderIsAFile)
        QVERIFY2(job.errorText().contains(QDir::cleanPath(sandbox.fonts())), qPrintable(job.errorText()));
    else
        QVERIFY(!QFileInfo::exists(sandbox.fonts()));
}

// The process's own ways: the user's place is changed directly, in the user's own folders only; a
// family made of OpenType files installs them under the TrueType choice; each place is installed
// and removed on its own, and the family counts as installed while either holds it.
void TestInstallJob::userPlaceAndTheFormatTheFamilyHas() {
    const QString otf =
        QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf");
    if (!QFileInfo::exists(otf))
        QSKIP("needs fonts-texgyre");
    FontSandbox sandbox;
    TestCollection collection;
    collection.makeDir(QStringLiteral("truetype"));
    collection.makeDir(QStringLiteral("opentype"));
    QVERIFY(QFile::copy(otf, collection.filePath(QStringLiteral("opentype/alpha.otf"))));
    const auto font = alpha(collection, {QStringLiteral("alpha")});
    ChangeWays ways;

    FamilyInstallJob forYou(*font, Action::Toggle, InstallFormat::TrueType, InstallPlace::PerUser, ways);
    QVERIFY2(forYou.exec(), qPrintable(describe(forYou)));
    QCOMPARE(forYou.way(), ChangeWay::Direct);
    QCOMPARE(forYou.action(), Action::Install);
    QCOMPARE(forYou.format(), InstallFormat::OpenType);
    QCOMPARE(sandbox.userFontFiles(), QStringList{QStringLiteral("alpha.otf")});
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QVERIFY(isInstalledIn(*font, InstallPlace::PerUser));
    QVERIFY(!isInstalledIn(*font, InstallPlace::MachineWide));
    QVERIFY(forYou.installedAfter());
    QCOMPARE(installedFormatIn(*font, InstallPlace::PerUser), std::optional(InstallFormat::OpenType));

    // Not installed for all users: the toggle there installs there too.
    FamilyInstallJob forAll(*font, Action::Toggle, InstallFormat::TrueType, InstallPlace::MachineWide, ways);
    QVERIFY2(forAll.exec(), qPrintable(describe(forAll)));
    QCOMPARE(forAll.action(), Action::Install);
    QCOMPARE(sandbox.fontFiles(), QStringList{QStringLiteral("alpha.otf")});

    // Removed for the user, it is still installed for all.
    FamilyInstallJob back(*font, Action::Uninstall, InstallFormat::TrueType, InstallPlace::PerUser, ways);
    QVERIFY2(back.exec(), qPrintable(describe(back)));
    QCOMPARE(sandbox.userFontFiles(), QStringList());
    QCOMPARE(sandbox.fontFiles(), QStringList{QStringLiteral("alpha.otf")});
    QVERIFY(back.installedAfter());
    FamilyInstallJob last(*font, Action::Toggle, InstallFormat::TrueType, InstallPlace::MachineWide, ways);
    QVERIFY2(last.exec(), qPrintable(describe(last)));
    QCOMPARE(last.action(), Action::Uninstall);
    QVERIFY(!last.installedAfter());
    QCOMPARE(sandbox.fontFiles(), QStringList());
}

void TestInstallJob::goesOnWhileTheHelperWorks() {
    FontSandbox sandbox;
    TestCollection collection;
    addFont(collection, QStringLiteral("alpha"));
    const auto font = alpha(collection, {QStringLiteral("alpha")});
    TestWays ways;
    ways.way = ChangeWay::Polkit;
    ways.standIn = {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("sleep 0.5; exit 126")};
    FamilyInstallJob job(*font, Action::Install, InstallFormat::TrueType, InstallPlace::MachineWide, ways);
    QSignalSpy result(&job, &FamilyInstallJob::result);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    ticker.start(10);
    QElapsedTimer waited;
    waited.start();
    job.start();
    QVERIFY(result.wait(30000));
    QVERIFY(waited.elapsed() >= 400);
    // The event loop ran all the while.
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    QCOMPARE(job.error(), Error::Refused);
}

void TestInstallJob::destroyedWhileTheHelperWorks() {
    FontSandbox sandbox;
    TestCollection collection;
    addFont(collection, QStringLiteral("alpha"));
    const auto font = alpha(collection, {QStringLiteral("alpha")});
    TestWays ways;
    ways.way = ChangeWay::Polkit;
    const QString marker = collection.filePath(QStringLiteral("ended"));
    ways.standIn = {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                    QStringLiteral("sleep 30; touch '%1'").arg(marker)};
    int results = 0;
    QElapsedTimer took;
    took.start();
    {
        auto job = std::make_unique<FamilyInstallJob>(*font, Action::Install, InstallFormat::TrueType,
                                                      InstallPlace::MachineWide, ways);
        connect(job.get(), &FamilyInstallJob::result, this, [&] { ++results; });
        job->start();
        QTest::qWait(200);
    }
    // Its helper went with it, and no result came after.
    QTest::qWait(200);
    QCOMPARE(results, 0);
    QVERIFY(took.elapsed() < 20000);
    QVERIFY(!QFileInfo::exists(marker));
}

QTEST_GUILESS_MAIN(TestInstallJob)
#include "tst_installjob.moc"
