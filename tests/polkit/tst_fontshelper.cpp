// lettrino-fonts run by ordinary users against a real polkit (polkit-fixture --places around this
// test): the change goes through pkexec to the privileged helper, which reads the collection with
// the caller's rights and changes only the system's places (here the fixture's, named by its
// override file). Every run is made as one of the fixture's test users.

#include "RunAsUser.h"
#include "support/PolkitFixture.h"
#include "support/TestCollection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The fixture's copy of the built lettrino-fonts, which the test users can reach.
const auto tool = polkitfixture::helper;
using polkitfixture::fontconfigFile;
using polkitfixture::fontsDir;
using polkitfixture::noUser;
using polkitfixture::registry;
using polkitfixture::yesUser;

// What the tool says when polkit refuses: what is possible instead.
const QByteArray kRefused = "polkit did not allow the change for all users";

// The caller sees the same places as the helper, so that its own checks (places, rights,
// "installed") look where the change is made.
QProcessEnvironment callerEnvironment() {
    QProcessEnvironment env = plainUserEnvironment();
    env.insert(QStringLiteral("LETTRINO_FONTS_DIR"), fontsDir());
    env.insert(QStringLiteral("LETTRINO_FONT_REGISTRY"), registry());
    env.insert(QStringLiteral("FONTCONFIG_FILE"), fontconfigFile());
    return env;
}

QStringList fontFiles() {
    return QDir(fontsDir()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray registryBytes() {
    QFile file(registry());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Registry lines that hold a value (comments aside).
QStringList registryValues() {
    QStringList values;
    for (const QByteArray& line : registryBytes().split('\n')) {
        if (!line.trimmed().isEmpty() && !line.startsWith('#'))
            values << QString::fromUtf8(line);
    }
    return values;
}

// The font files fontconfig lists in the Fonts folder.
QStringList fontconfigFiles() {
    QProcess fcList;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), fontconfigFile());
    fcList.setProcessEnvironment(env);
    fcList.start(QStringLiteral("fc-list"), {QStringLiteral("--format=%{file}\\n")});
    if (!fcList.waitForFinished(30000))
        return {QStringLiteral("fc-list did not end")};
    QStringList files;
    for (const QString& line : QString::fromUtf8(fcList.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(fontsDir()))
            files << line.trimmed();
    }
    return files;
}

// A collection the test users can read: one family "Alpha" whose TrueType file is DejaVu Sans.
void writeCollection(TestCollection& collection, const QStringList& variants = {}) {
    collection.writeBaseFiles({QStringLiteral("Alpha")});
    if (!variants.isEmpty()) {
        collection.writeUtf8(QStringLiteral("sys/fonts.txt"), QStringLiteral("Alpha\r\n\t") +
                                                                  variants.join(QStringLiteral("\r\n\t")) +
                                                                  QStringLiteral("\r\n\r\n"));
    }
    collection.makeDir(QStringLiteral("truetype"));
    QFile::copy(TestCollection::systemFontFile(), collection.filePath(QStringLiteral("truetype/Alpha.ttf")));
    ::chmod(QFile::encodeName(QDir::cleanPath(collection.path())).constData(), 0755);
}

QString collectionArgument(const TestCollection& collection) {
    return QDir::cleanPath(collection.path());
}

UserCommandResult runTool(const QString& user, const QStringList& arguments) {
    return runCommandAsUser(user, tool(), arguments, callerEnvironment());
}

// The helper asked directly through pkexec, as a caller that bypasses the tool's own checks would.
UserCommandResult runHelper(const QString& user, const QStringList& arguments) {
    return runCommandAsUser(user, QStringLiteral("/usr/bin/pkexec"), QStringList{tool()} + arguments,
                            callerEnvironment());
}

QByteArray diagnose(const UserCommandResult& run) {
    return "exit " + QByteArray::number(run.exitCode) + "; out: " + run.out + "; err: " + run.err;
}

} // namespace

class TestFontsHelper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        SKIP_UNLESS_POLKIT_FIXTURE();
        QVERIFY2(userId(yesUser()) > 0 && !fontsDir().isEmpty() && !tool().isEmpty(),
                 "run this test through tests/polkit/polkit-fixture --places --helper");
        QVERIFY(!TestCollection::systemFontFile().isEmpty());
    }

    // Every test starts from empty places.
    void init() {
        QVERIFY(QDir(fontsDir()).removeRecursively());
        QFile::remove(registry());
    }

    void installAndUninstallAfterYes() {
        TestCollection collection;
        writeCollection(collection);

        const UserCommandResult install = runTool(
            yesUser(), {collectionArgument(collection), QStringLiteral("install"), QStringLiteral("Alpha")});
        QVERIFY2(install.finished && install.exitCode == 0, diagnose(install));
        QCOMPARE(install.out, QByteArray("Alpha\tinstalled for all users\n"));
        QCOMPARE(fontFiles(), QStringList{QStringLiteral("Alpha.ttf")});
        const QFileInfo installed(fontsDir() + QStringLiteral("/Alpha.ttf"));
        QCOMPARE(installed.ownerId(), 0u);
        QCOMPARE(int(installed.permissions() & 0x0777), 0x0644);
        QCOMPARE(registryValues(), QStringList{QStringLiteral("\"Alpha (TrueType)\" = \"Alpha.ttf\"")});
        QTRY_COMPARE_WITH_TIMEOUT(fontconfigFiles(), QStringList{fontsDir() + QStringLiteral("/Alpha.ttf")},
                                  20000);
        const UserCommandResult list =
            runTool(noUser(), {collectionArgument(collection), QStringLiteral("list")});
        QCOMPARE(list.out, QByteArray("Alpha\tinstalled for all users\n"));

        const UserCommandResult uninstall =
            runTool(yesUser(),
                    {collectionArgument(collection), QStringLiteral("uninstall"), QStringLiteral("Alpha")});
        QVERIFY2(uninstall.finished && uninstall.exitCode == 0, diagnose(uninstall));
        QCOMPARE(uninstall.out, QByteArray("Alpha\tnot installed\n"));
        QCOMPARE(fontFiles(), QStringList());
        QCOMPARE(registryValues(), QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(fontconfigFiles(), QStringList(), 20000);
    }

    void refusedAfterNo() {
        TestCollection collection;
        writeCollection(collection);
        const UserCommandResult install = runTool(
            noUser(), {collectionArgument(collection), QStringLiteral("install"), QStringLiteral("Alpha")});
        QVERIFY2(install.finished && install.exitCode == 77, diagnose(install));
        QVERIFY2(install.err.contains(kRefused) && install.err.contains("--user"), install.err.constData());
        QVERIFY(!QFileInfo::exists(fontsDir()));
        QVERIFY(!QFileInfo::exists(registry()));

        // Installed by root beforehand: "no" removes nothing either.
        const UserCommandResult byYes = runTool(
            yesUser(), {collectionArgument(collection), QStringLiteral("install"), QStringLiteral("Alpha")});
        QCOMPARE(byYes.exitCode, 0);
        const QByteArray before = registryBytes();
        const UserCommandResult uninstall = runTool(
            noUser(), {collectionArgument(collection), QStringLiteral("uninstall"), QStringLiteral("Alpha")});
        QVERIFY2(uninstall.exitCode == 77, diagnose(uninstall));
        QCOMPARE(fontFiles(), QStringList{QStringLiteral("Alpha.ttf")});
        QCOMPARE(registryBytes(), before);
    }

    // --user as the user polkit says no to: the family goes into the user's own places, with the
    // user's rights and without pkexec; fontconfig run as that user lists it; the system's places
    // stay as they are. The helper started through pkexec refuses --user: the user's places are
    // never changed as root (nor root's own).
    void justForTheUser() {
        TestCollection collection;
        writeCollection(collection);
        char scratchPath[] = "/tmp/lettrino-pk-user.XXXXXX";
        QVERIFY(::mkdtemp(scratchPath));
        const QString scratch = QString::fromLatin1(scratchPath);
        const long uid = userId(noUser());
        QVERIFY(::chown(scratchPath, uid_t(uid), gid_t(-1)) == 0);
        QProcessEnvironment env = callerEnvironment();
        env.insert(QStringLiteral("HOME"), scratch);
        env.insert(QStringLiteral("XDG_DATA_HOME"), scratch + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), scratch + QStringLiteral("/cache"));
        const QString userFont = scratch + QStringLiteral("/data/fonts/lettrino/Alpha.ttf");

        const UserCommandResult install =
            runCommandAsUser(noUser(), tool(),
                             {QStringLiteral("--user"), collectionArgument(collection),
                              QStringLiteral("install"), QStringLiteral("Alpha")},
                             env);
        QVERIFY2(install.finished && install.exitCode == 0, diagnose(install));
        QCOMPARE(install.out, QByteArray("Alpha\tinstalled for you\n"));
        QCOMPARE(QFileInfo(userFont).ownerId(), uint(uid));
        // The lock rules of the system's places: the lock is the user's alone, the registry
        // readable by all, both the user's own.
        const auto ownerAndMode = [](const QString& path) {
            struct stat st {};
            return ::stat(QFile::encodeName(path).constData(), &st) == 0
                       ? qMakePair(long(st.st_uid), int(st.st_mode & 07777))
                       : qMakePair(-1L, -1);
        };
        const QString userRegistry = scratch + QStringLiteral("/data/lettrino/fonts.reg");
        QCOMPARE(ownerAndMode(userRegistry + QStringLiteral(".lock")), qMakePair(uid, 0600));
        QCOMPARE(ownerAndMode(userRegistry), qMakePair(uid, 0644));
        QVERIFY(!QFileInfo::exists(fontsDir()));
        QVERIFY(!QFileInfo::exists(registry()));
        const UserCommandResult list =
            runCommandAsUser(noUser(), tool(), {collectionArgument(collection), QStringLiteral("list")}, env);
        QCOMPARE(list.out, QByteArray("Alpha\tinstalled for you\n"));
        const auto listed = [&] {
            const UserCommandResult fcList = runCommandAsUser(noUser(), QStringLiteral("fc-list"),
                                                              {QStringLiteral("--format=%{file}\\n")}, env);
            return QString::fromUtf8(fcList.out).split(u'\n').contains(userFont);
        };
        QTRY_VERIFY_WITH_TIMEOUT(listed(), 20000);

        const UserCommandResult throughPkexec =
            runHelper(yesUser(), {QStringLiteral("--user"), collectionArgument(collection),
                                  QStringLiteral("install"), QStringLiteral("Alpha")});
        QVERIFY2(throughPkexec.finished && throughPkexec.exitCode == 2, diagnose(throughPkexec));
        QVERIFY2(throughPkexec.err.contains("--user is not done through pkexec"),
                 throughPkexec.err.constData());
        QVERIFY(!QFileInfo::exists(QStringLiteral("/root/.local/share/lettrino")));
        QVERIFY(!QFileInfo::exists(fontsDir()));

        const UserCommandResult uninstall =
            runCommandAsUser(noUser(), tool(),
                             {QStringLiteral("--user"), collectionArgument(collection),
                              QStringLiteral("uninstall"), QStringLiteral("Alpha")},
                             env);
        QVERIFY2(uninstall.finished && uninstall.exitCode == 0, diagnose(uninstall));
        QVERIFY(!QFileInfo::exists(userFont));
        QTRY_VERIFY_WITH_TIMEOUT(!listed(), 20000);
        QVERIFY(QDir(scratch).removeRecursively());
    }

    // Font files the caller could not read never reach the Fonts folder, however the collection
    // points at them; nor do files that would cost root more blocks than they cost the caller.
    void unreadableSourcesNeverCopied_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to /etc/shadow") << QStringLiteral("shadow link");
        QTest::newRow("font file only root may read") << QStringLiteral("root only");
        QTest::newRow("font file in a folder only root may enter") << QStringLiteral("root folder");
        QTest::newRow("sparse font file") << QStringLiteral("sparse");
    }

    void unreadableSourcesNeverCopied() {
        QFETCH(QString, kind);
        TestCollection collection;
        writeCollection(collection);
        const QString font = collection.filePath(QStringLiteral("truetype/Alpha.ttf"));
        if (kind == QLatin1String("shadow link")) {
            QVERIFY(QFile::remove(font));
            QVERIFY(QFile::link(QStringLiteral("/etc/shadow"), font));
        } else if (kind == QLatin1String("root only")) {
            QVERIFY(::chmod(QFile::encodeName(font).constData(), 0600) == 0);
        } else if (kind == QLatin1String("sparse")) {
            QVERIFY(::truncate(QFile::encodeName(font).constData(), 256ll << 20) == 0);
        } else {
            QVERIFY(::chmod(QFile::encodeName(collection.filePath(QStringLiteral("truetype"))).constData(),
                            0700) == 0);
        }

        const UserCommandResult install = runTool(
            yesUser(), {collectionArgument(collection), QStringLiteral("install"), QStringLiteral("Alpha")});
        QVERIFY2(install.finished && install.exitCode == 1, diagnose(install));
        QCOMPARE(install.out, QByteArray("Alpha\tnot installed\n"));
        QCOMPARE(fontFiles(), QStringList());
        QCOMPARE(registryValues(), QStringList());
    }

    // Requests made straight to the helper through pkexec, past the tool's own checks: the
    // helper takes nothing on trust.
    void hostileRequestsRefusedByTheHelper_data() {
        QTest::addColumn<QStringList>("variants");
        QTest::addColumn<QStringList>("arguments"); // COLLECTION stands for the collection
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("outside"); // a file that must not come to exist

        const QString collection = QStringLiteral("COLLECTION");
        QTest::newRow("relative collection")
            << QStringList()
            << QStringList{QStringLiteral("tmp"), QStringLiteral("install"), QStringLiteral("Alpha")} << 2
            << QString();
        QTest::newRow("family not in the catalogue")
            << QStringList()
            << QStringList{collection, QStringLiteral("install"), QStringLiteral("../../etc/passwd")} << 1
            << QString();
        QTest::newRow("family that looks like an option")
            << QStringList()
            << QStringList{QStringLiteral("--"), collection, QStringLiteral("install"),
                           QStringLiteral("--opentype")}
            << 1 << QString();
        QTest::newRow("file name leaving the Fonts folder")
            << QStringList{QStringLiteral("Regular;Alpha;../../../../../tmp/lettrino-pk-escape")}
            << QStringList{collection, QStringLiteral("install"), QStringLiteral("Alpha")} << 1
            << QStringLiteral("/tmp/lettrino-pk-escape.ttf");
        QTest::newRow("registry name with a line break")
            << QStringList{QStringLiteral("Regular;Alpha\n\"Evil (TrueType)\" = \"x\";Alpha")}
            << QStringList{collection, QStringLiteral("install"), QStringLiteral("Alpha")} << 1 << QString();
    }

    void hostileRequestsRefusedByTheHelper() {
        QFETCH(QStringList, variants);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, outside);
        TestCollection collection;
        writeCollection(collection, variants);
        arguments.replaceInStrings(QStringLiteral("COLLECTION"), collectionArgument(collection));

        const UserCommandResult run = runHelper(yesUser(), arguments);
        QVERIFY2(run.finished && run.exitCode == exitCode, diagnose(run));
        QCOMPARE(fontFiles(), QStringList());
        QCOMPARE(registryValues(), QStringList());
        if (!outside.isEmpty())
            QVERIFY(!QFileInfo::exists(outside));
    }

    // Any local user could open the lock for reading and flock it, so that the helper (and root)
    // waited for ever; the locks are root's alone now.
    void otherUsersCannotStallTheHelper() {
        TestCollection collection;
        writeCollection(collection);
        const QStringList install{collectionArgument(collection), QStringLiteral("install"),
                                  QStringLiteral("Alpha")};
        QCOMPARE(runTool(yesUser(), install).exitCode, 0);
        const QString lock = registry() + QStringLiteral(".lock");
        QProcess other;
        QVERIFY(runAsUser(other, noUser()));
        other.setProcessEnvironment(plainUserEnvironment());
        other.setProcessChannelMode(QProcess::MergedChannels);
        // Without forking, so that the process the test ends is the one that would hold the lock.
        other.start(QStringLiteral("flock"),
                    {QStringLiteral("-n"), QStringLiteral("-F"), lock, QStringLiteral("sh"),
                     QStringLiteral("-c"), QStringLiteral("echo held; exec sleep 120")});
        QVERIFY(other.waitForStarted(10000));
        QElapsedTimer clock;
        clock.start();
        while (!other.canReadLine() && other.state() != QProcess::NotRunning && clock.elapsed() < 10000)
            other.waitForReadyRead(100);
        const QByteArray said = other.readAll().trimmed();
        const auto end = qScopeGuard([&] {
            other.kill();
            other.waitForFinished();
        });
        QVERIFY2(said != "held", "another user holds the registry's lock");

        const UserCommandResult uninstall =
            runTool(yesUser(),
                    {collectionArgument(collection), QStringLiteral("uninstall"), QStringLiteral("Alpha")});
        QVERIFY2(uninstall.finished && uninstall.exitCode == 0, diagnose(uninstall));
        QCOMPARE(fontFiles(), QStringList());
        for (const QString& file : {lock, registry() + QStringLiteral(".refresh")}) {
            const QFileInfo info(file);
            QCOMPARE(info.ownerId(), 0u);
            QCOMPARE(int(info.permissions() & 0x0777), 0x0600);
        }
    }

    // A registry made unreadable for the caller makes every family count as installed for the
    // caller, whose toggle then asks to remove what it cannot see: the helper changes nothing.
    void registryTheCallerCannotReadIsLeftAlone() {
        TestCollection collection;
        writeCollection(collection);
        QCOMPARE(runTool(yesUser(),
                         {collectionArgument(collection), QStringLiteral("install"), QStringLiteral("Alpha")})
                     .exitCode,
                 0);
        QVERIFY(::chmod(QFile::encodeName(registry()).constData(), 0600) == 0);
        const QByteArray before = registryBytes();
        QCOMPARE(runTool(yesUser(), {collectionArgument(collection), QStringLiteral("list")}).out,
                 QByteArray("Alpha\tinstalled for all users\n"));

        for (const QString& command : {QStringLiteral("uninstall"), QStringLiteral("install")}) {
            const UserCommandResult run =
                runHelper(yesUser(), {collectionArgument(collection), command, QStringLiteral("Alpha")});
            QVERIFY2(run.finished && run.exitCode == 1, diagnose(run));
            QVERIFY2(run.err.contains("cannot be read"), run.err.constData());
            QCOMPARE(fontFiles(), QStringList{QStringLiteral("Alpha.ttf")});
            QCOMPARE(registryBytes(), before);
            QCOMPARE(int(QFileInfo(registry()).permissions() & 0x0777), 0x0600);
        }
    }

    // Another user's collection names its files as this one's: it neither replaces nor removes them.
    void anotherUsersFontsStay() {
        TestCollection mine;
        writeCollection(mine);
        QCOMPARE(
            runTool(yesUser(), {collectionArgument(mine), QStringLiteral("install"), QStringLiteral("Alpha")})
                .exitCode,
            0);
        const QByteArray installed = [] {
            QFile f(fontsDir() + QStringLiteral("/Alpha.ttf"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const QByteArray before = registryBytes();

        TestCollection theirs;
        writeCollection(theirs, {QStringLiteral("Regular;Evil;Alpha")});
        theirs.writeUtf8(
            QStringLiteral("sys/fonts.txt"),
            QStringLiteral("Evil\r\n\tRegular;Evil;Alpha\r\n\r\nGhost\r\n\tRegular;Ghost;Alpha\r\n\r\n"));
        QFile::remove(theirs.filePath(QStringLiteral("truetype/Alpha.ttf")));
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
                            theirs.filePath(QStringLiteral("truetype/Alpha.ttf"))));
        QFile::setPermissions(theirs.filePath(QStringLiteral("truetype/Alpha.ttf")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                  QFileDevice::ReadGroup);
        const QString otherUser = qEnvironmentVariable("LETTRINO_PK_SLOW_USER");
        const UserCommandResult evil = runTool(
            otherUser, {collectionArgument(theirs), QStringLiteral("install"), QStringLiteral("Evil")});
        QVERIFY2(evil.finished && evil.exitCode == 1, diagnose(evil));
        QVERIFY2(evil.err.contains("belongs to the installed font \"Alpha (TrueType)\""),
                 evil.err.constData());
        const UserCommandResult ghost = runTool(
            otherUser, {collectionArgument(theirs), QStringLiteral("uninstall"), QStringLiteral("Ghost")});
        QVERIFY2(ghost.finished && ghost.exitCode == 0, diagnose(ghost));

        QCOMPARE(fontFiles(), QStringList{QStringLiteral("Alpha.ttf")});
        QFile f(fontsDir() + QStringLiteral("/Alpha.ttf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), installed);
        QCOMPARE(registryBytes(), before);
    }

    // The helper reads the catalogue as the caller too.
    void catalogueTheCallerCannotReadIsNotRead() {
        TestCollection collection;
        writeCollection(collection);
        QVERIFY(::chmod(QFile::encodeName(collection.filePath(QStringLiteral("sys/fonts.txt"))).constData(),
                        0600) == 0);
        const UserCommandResult run = runHelper(
            yesUser(), {collectionArgument(collection), QStringLiteral("install"), QStringLiteral("Alpha")});
        QVERIFY2(run.finished && run.exitCode == 1, diagnose(run));
        QVERIFY2(run.err.contains("no catalogue"), run.err.constData());
        QCOMPARE(fontFiles(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestFontsHelper)
#include "tst_fontshelper.moc"
