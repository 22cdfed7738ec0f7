// The browsing windows' install button as ordinary users, against a real polkit
// (polkit-fixture --places --helper around this test): the toggle goes through pkexec to the
// helper while the window goes on, and the rights message appears exactly when polkit refuses.
//
// Each case runs in a process of its own as one of the fixture's users: the test starts as root,
// and main() forks one child per case, which becomes that user for good before Qt starts (pkexec
// asks polkit about the real user, which a process can only give up once).

#include "RunAsUser.h"
#include "browse/FontDetails.h"
#include "coverflow/WindowFixture.h"
#include "fontservice/FontPaths.h"
#include "listwindow/ListWindowFixture.h"
#include "scene3d/Image2D.h"
#include "support/MessageBoxCatcher.h"
#include "support/PolkitFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using polkitfixture::fontsDir;

QStringList fontFiles() {
    return QDir(fontsDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray registryBytes() {
    QFile file(polkitfixture::registry());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The user's own Fonts folder, in the case's home.
QStringList userFontFiles() {
    return QDir(userFontsFolderPath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Whether fontconfig, run as this user, lists `file`.
bool fontconfigLists(const QString& file) {
    QProcess fcList;
    fcList.start(QStringLiteral("fc-list"), {QStringLiteral("--format=%{file}\\n")});
    return fcList.waitForFinished(30000) &&
           QString::fromUtf8(fcList.readAllStandardOutput()).split(u'\n').contains(file);
}

} // namespace

class TestWindowPolkit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        SKIP_UNLESS_POLKIT_FIXTURE();
        QVERIFY2(::geteuid() != 0 && !fontsDir().isEmpty(),
                 "run this test through tests/polkit/polkit-fixture --places --helper, as root");
        QVERIFY(!TestCollection::systemFontFile().isEmpty());
    }

    // As the user polkit says yes to: install, then uninstall, each through the helper.
    void installThenUninstallAfterYes() {
        MessageBoxCatcher boxes;
        Window w(fiveFamilies(), installable());
        QVERIFY(w.show());
        QCOMPARE(w.index(), 3);
        QPushButton* install = w.window->BtnInstall;
        QCOMPARE(install->text(), QStringLiteral("Install font"));

        QTest::mouseClick(install, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(install->isEnabled(), 30000);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(fontFiles(), QStringList{QStringLiteral("Delta.ttf")});
        QCOMPARE(QFileInfo(fontsDir() + QStringLiteral("/Delta.ttf")).ownerId(), 0u);
        QVERIFY(registryBytes().contains("\"Delta (TrueType)\""));
        QCOMPARE(install->text(), QStringLiteral("Uninstall font"));
        QVERIFY(markShown(w, 3));

        QTest::mouseClick(install, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(install->isEnabled(), 30000);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(fontFiles(), QStringList());
        QVERIFY(!registryBytes().contains("Delta"));
        QCOMPARE(install->text(), QStringLiteral("Install font"));
        QVERIFY(!markShown(w, 3));
    }

    // As the user polkit says no to: the rights message offers the install just for the user;
    // cancelled, nothing changes.
    void rightsMessageAfterNo() {
        MessageBoxCatcher boxes;
        Window w(fiveFamilies(), installable());
        QVERIFY(w.show());
        QPushButton* install = w.window->BtnInstall;
        const QByteArray registryBefore = registryBytes();

        QTest::mouseClick(install, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.count(), 1, 30000);
        QCOMPARE(boxes.text(),
                 QStringLiteral("The font family Delta was not installed for all users of this computer: "
                                "that needs an administrator's password, which was not given.\n"
                                "You can install it just for you: then it is yours alone, in every "
                                "program you use."));
        QCOMPARE(boxes.boxes()[0].buttons,
                 (QStringList{QStringLiteral("Install just for me"), QStringLiteral("Cancel")}));
        QCOMPARE(boxes.boxes()[0].owner.data(), w.window.get());
        QTRY_VERIFY(install->isEnabled());
        QCOMPARE(fontFiles(), QStringList());
        QCOMPARE(userFontFiles(), QStringList());
        QCOMPARE(registryBytes(), registryBefore);
        QCOMPARE(install->text(), QStringLiteral("Install font"));
        QVERIFY(!markShown(w, 3));
    }

    // As an ordinary user, once polkit has said no, and where no polkit action covers the helper at
    // all: "Install just for me" installs in the user's own places (which fontconfig, run as the
    // user, lists), the mark and the details say so, the system's places do not change; the next
    // press removes it from there.
    void justForMeAfterNo() { justForMe(); }
    void justForMeWithoutPolkitAction() {
        qputenv("LETTRINO_FONTS_HELPER", "/nonexistent/lettrino-fonts");
        justForMe();
    }

    // As the user polkit answers after a while, as a person typing the password would: the window
    // goes on meanwhile, the install button waits, and the family toggled is the one that changes.
    void windowGoesOnWhilePolkitAsks() {
        MessageBoxCatcher boxes;
        Window w(fiveFamilies(), installable());
        QVERIFY(w.show());
        QPushButton* install = w.window->BtnInstall;

        QElapsedTimer waited;
        waited.start();
        QTest::mouseClick(install, Qt::LeftButton);
        QVERIFY(!install->isEnabled());
        // The keys still move through the collection, and the caption follows the current family.
        // (A press on the current cover gives the cover flow the keyboard again.)
        QTest::mouseClick(w.window->Viewport3D, Qt::LeftButton, {}, w.pictureCentre(3));
        QTRY_VERIFY(w.window->CoverFlowKeys->hasFocus());
        w.key(Qt::Key_Right);
        w.clock.advanceMs(600);
        QCOMPARE(w.index(), 4);
        QCOMPARE(install->text(), QStringLiteral("Install font"));
        // Another toggle meanwhile does nothing.
        w.window->BtnInstallClick(install);
        QVERIFY2(
            !install->isEnabled(),
            "the helper had ended before the window went on: a blocking toggle, or polkit answered too soon");

        QTRY_VERIFY_WITH_TIMEOUT(install->isEnabled(), 30000);
        QVERIFY2(waited.elapsed() >= 1000, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(fontFiles(), QStringList{QStringLiteral("Delta.ttf")});
        QVERIFY(markShown(w, 3));
        QVERIFY(!markShown(w, 4));
        // Still the caption of the current family, Epsilon, which is not installed.
        QCOMPARE(install->text(), QStringLiteral("Install font"));

        // Leave the places as they were.
        w.moveTo(3);
        QTest::mouseClick(install, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(install->isEnabled(), 30000);
        QCOMPARE(fontFiles(), QStringList());
    }

    // The list window as the user polkit answers after a while: another tile can be chosen
    // meanwhile; when the helper has ended, the tile toggled shows its mark and the caption names
    // what the tile chosen by then would do.
    void listWindowGoesOnWhilePolkitAsks() {
        MessageBoxCatcher boxes;
        TestCollection collection;
        listtest::writeCollection(collection, listtest::families(fiveFamilies()),
                                  listtest::Checkmark::Present, listtest::FontFiles::TrueType);
        listtest::ListWindowRun run(collection);
        TForm3* window = run.window();
        QPushButton* install = window->BtnInstall;
        QCOMPARE(window->selectedRow(), 0);

        QTest::mouseClick(install, Qt::LeftButton);
        QVERIFY(!install->isEnabled());
        QTest::keyClick(run.list(), Qt::Key_Right);
        QCOMPARE(window->selectedRow(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(install->isEnabled(), 30000);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(fontFiles(), QStringList{QStringLiteral("Alpha.ttf")});
        QVERIFY(run.model()->isInstalled(0));
        QVERIFY(window->markFades()->isFading(0));
        QVERIFY(!run.model()->isInstalled(1));
        QCOMPARE(install->text(), window->TxtInstallFont->text());
        QTest::keyClick(run.list(), Qt::Key_Left);
        QCOMPARE(install->text(), window->TxtUninstallFont->text());

        // Leave the places as they were.
        QTest::mouseClick(install, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(install->isEnabled(), 30000);
        QCOMPARE(fontFiles(), QStringList());
        QVERIFY(!run.model()->isInstalled(0));
    }

private:
    void justForMe() {
        MessageBoxCatcher boxes;
        boxes.answerWith(QStringLiteral("Install just for me"));
        Window w(fiveFamilies(), installable());
        QVERIFY(w.show());
        QPushButton* install = w.window->BtnInstall;
        const QByteArray registryBefore = registryBytes();

        QTest::mouseClick(install, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.count(), 1, 30000);
        QVERIFY2(boxes.text().contains(QLatin1String("You can install it just for you")),
                 qPrintable(boxes.text()));
        QTRY_VERIFY_WITH_TIMEOUT(
            install->isEnabled() && userFontFiles() == QStringList{QStringLiteral("Delta.ttf")}, 30000);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(QFileInfo(userFontsFolderPath() + QStringLiteral("Delta.ttf")).ownerId(), uint(::getuid()));
        QCOMPARE(fontFiles(), QStringList());
        QCOMPARE(registryBytes(), registryBefore);
        QCOMPARE(install->text(), QStringLiteral("Uninstall font"));
        QVERIFY(markShown(w, 3));
        QCOMPARE(installedWhereText(*w.window->fl()[3]), QStringLiteral("Installed for you (TrueType)."));
        QTRY_VERIFY_WITH_TIMEOUT(fontconfigLists(userFontsFolderPath() + QStringLiteral("Delta.ttf")), 20000);

        QTest::mouseClick(install, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(install->isEnabled() && userFontFiles().isEmpty(), 30000);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(install->text(), QStringLiteral("Install font"));
        QVERIFY(!markShown(w, 3));
        QCOMPARE(registryBytes(), registryBefore);
    }
};

namespace {

struct Case {
    const char* function;
    const char* userVariable;
};

constexpr Case kCases[] = {
    {"installThenUninstallAfterYes", "LETTRINO_PK_YES_USER"},
    {"rightsMessageAfterNo", "LETTRINO_PK_NO_USER"},
    {"justForMeAfterNo", "LETTRINO_PK_NO_USER"},
    {"justForMeWithoutPolkitAction", "LETTRINO_PK_YES_USER"},
    {"windowGoesOnWhilePolkitAsks", "LETTRINO_PK_SLOW_USER"},
    {"listWindowGoesOnWhilePolkitAsks", "LETTRINO_PK_SLOW_USER"},
};

// A folder of the case's own, which the user owns: home, runtime and temporary folder, and a copy
// of the X server's cookie the user may read (xvfb-run's lies in root's folder). Removed by the
// parent when the case has ended, however it ended.
std::string makeScratch(const passwd& user) {
    char path[] = "/tmp/lettrino-pk-case.XXXXXX";
    if (!::mkdtemp(path))
        return {};
    const std::string scratch = path;
    const QString runtime = QString::fromStdString(scratch + "/runtime");
    QDir().mkdir(runtime);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    if (const char* source = std::getenv("XAUTHORITY"))
        QFile::copy(QString::fromLocal8Bit(source), QString::fromStdString(scratch + "/Xauthority"));
    for (const std::string& item : {scratch, scratch + "/runtime", scratch + "/Xauthority"})
        ::chown(item.c_str(), user.pw_uid, user.pw_gid);
    return scratch;
}

// In the child: becomes `name` for good, with the places and the helper of the fixture.
void becomeUser(const char* name, const std::string& scratch) {
    const passwd* user = ::getpwnam(name);
    if (!user || ::initgroups(name, user->pw_gid) != 0 || ::setgid(user->pw_gid) != 0 ||
        ::setuid(user->pw_uid) != 0 || ::setuid(0) == 0) {
        std::fprintf(stderr, "cannot become the test user %s\n", name);
        ::_exit(1);
    }
    ::setenv("HOME", scratch.c_str(), 1);
    ::setenv("TMPDIR", scratch.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (scratch + "/runtime").c_str(), 1);
    ::unsetenv("XDG_CACHE_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    // The user's own places (fonts installed just for the user) in the case's home.
    ::unsetenv("XDG_DATA_HOME");
    if (std::getenv("XAUTHORITY"))
        ::setenv("XAUTHORITY", (scratch + "/Xauthority").c_str(), 1);
    // The window sees the places the helper changes, and finds the helper.
    ::setenv("LETTRINO_FONTS_DIR", std::getenv("LETTRINO_PK_FONTS_DIR"), 1);
    ::setenv("LETTRINO_FONT_REGISTRY", std::getenv("LETTRINO_PK_FONT_REGISTRY"), 1);
    ::setenv("FONTCONFIG_FILE", std::getenv("LETTRINO_PK_FONTCONFIG_FILE"), 1);
    ::setenv("LETTRINO_FONTS_HELPER", std::getenv("LETTRINO_PK_HELPER"), 1);
}

int runCase(int argc, char** argv, const char* function) {
    QApplication app(argc, argv);
    TestWindowPolkit test;
    QStringList arguments{QString::fromLocal8Bit(argv[0]), QString::fromLatin1(function)};
    return QTest::qExec(&test, arguments);
}

} // namespace

int main(int argc, char** argv) {
    // Without the fixture's set-up the cases run here and skip (or say what is missing).
    if (std::getenv("LETTRINO_PK_SKIP") || ::geteuid() != 0 || !std::getenv("LETTRINO_PK_HELPER")) {
        QApplication app(argc, argv);
        TestWindowPolkit test;
        return QTest::qExec(&test, argc, argv);
    }
    int status = 0;
    for (const Case& one : kCases) {
        const char* name = std::getenv(one.userVariable);
        const passwd* user = name ? ::getpwnam(name) : nullptr;
        if (!user) {
            std::fprintf(stderr, "no test user in %s\n", one.userVariable);
            return 1;
        }
        const std::string scratch = makeScratch(*user);
        if (scratch.empty()) {
            std::fprintf(stderr, "cannot make a folder for %s\n", one.function);
            return 1;
        }
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            becomeUser(name, scratch);
            ::_exit(runCase(argc, argv, one.function));
        }
        int childStatus = 0;
        if (child < 0 || ::waitpid(child, &childStatus, 0) != child || !WIFEXITED(childStatus) ||
            WEXITSTATUS(childStatus) != 0)
            status = 1;
        QDir(QString::fromStdString(scratch)).removeRecursively();
    }
    return status;
}

#include "tst_windowpolkit.moc"
