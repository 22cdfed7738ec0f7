// Starts the built program on small collections and watches it through its probe log
// (LETTRINO_PROBE_LOG, see src/app/ProbeLog.h): message boxes it shows, windows it shows, and the
// visible windows once it runs, which the probe then closes as a user would.

#include "support/ProgramRun.h"
#include "support/TestCollection.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QOpenGLContext>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kCaption = QStringLiteral("Lettrino Starter Edition");
const QString kRunOnlyFromCD =
    QStringLiteral("Dieses Programm kann nur von einer CD-ROM aus gestartet werden");

// How the program reaches a display.
enum class Platform { Ambient, XWithoutGlx, OffscreenWithoutGlx };

// Writes the files named in `files` ("setup.lng", "sys/logo.png", "sys/fonts.txt" in any letter
// case) with usable contents, the catalogue with the given families.
void writeFiles(TestCollection& collection, const QStringList& files,
                const QStringList& families = {QStringLiteral("Alpha"), QStringLiteral("Beta")}) {
    for (const QString& file : files) {
        const QString lower = file.toLower();
        if (lower.endsWith(QLatin1String("fonts.txt"))) {
            QString catalogue;
            for (const QString& family : families)
                catalogue += family + QStringLiteral("\r\n\tRegular;") + family + u';' + family +
                             QStringLiteral("\r\n\r\n");
            collection.writeUtf8(file, catalogue);
        } else if (lower.endsWith(QLatin1String("logo.png"))) {
            collection.writeImage(file, QSize(250, 100), Qt::darkBlue);
        } else {
            // The file names, and the window's caption, which it shows translated.
            collection.writeUtf8(file, QStringLiteral("-- \r\n[de]=logo.png=\r\n[en]=logo.png=\r\n\r\n"
                                                      "-- mainform\r\n[de]=Lettrino Starter Edition=\r\n"
                                                      "[en]=Lettrino Starter Edition=\r\n"));
        }
    }
}

const QStringList kBaseFiles = {QStringLiteral("setup.lng"), QStringLiteral("sys/logo.png"),
                                QStringLiteral("sys/fonts.txt")};

// A regular file whose reading fails with an I/O error, as on a damaged medium, whoever runs the
// test (root reads files of any mode).
void makeUnreadable(TestCollection& collection, const QString& relative) {
    QFile::remove(collection.filePath(relative));
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), collection.filePath(relative)));
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void startupCheck_data();
    void startupCheck();
    void pathGivenIsNamed_data();
    void pathGivenIsNamed();
    void mediaAreLookedAt();
    void help_data();
    void help();
    void windowChoice_data();
    void windowChoice();
    void mainWindowPlacement();
    void withoutDirectoryTheProgramsFolderIsUsed();
    void brokenCollection_data();
    void brokenCollection();

private:
    ProgramRun runProgram(const QStringList& args, Platform display = Platform::Ambient,
                          const QString& program = QStringLiteral(LETTRINO_PROGRAM),
                          const QString& language = QStringLiteral("en_GB.UTF-8"),
                          const QString& mediaPlaces = QStringLiteral("/nonexistent-medium"));

    QProcess fXvfbWithoutGlx;
    QString fDisplayWithoutGlx;
    bool fAmbientHasOpenGL = false;
};

void TestStartup::initTestCase() {
    QVERIFY2(QFileInfo::exists(QStringLiteral(LETTRINO_PROGRAM)), LETTRINO_PROGRAM);

    QOpenGLContext context;
    fAmbientHasOpenGL = context.create();

    // An X server of our own without GLX; it picks a free display and tells us its number.
    fXvfbWithoutGlx.start(QStringLiteral("Xvfb"),
                          {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-extension"),
                           QStringLiteral("GLX"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp")});
    QVERIFY2(fXvfbWithoutGlx.waitForStarted(), "Xvfb is needed (scripts/bootstrap installs it)");
    QTRY_VERIFY_WITH_TIMEOUT(fXvfbWithoutGlx.canReadLine(), 20000);
    fDisplayWithoutGlx = u':' + QString::fromLatin1(fXvfbWithoutGlx.readLine().trimmed());
}

void TestStartup::cleanupTestCase() {
    if (fXvfbWithoutGlx.state() != QProcess::NotRunning) {
        fXvfbWithoutGlx.terminate();
        if (!fXvfbWithoutGlx.waitForFinished(10000))
            fXvfbWithoutGlx.kill();
    }
}

ProgramRun TestStartup::runProgram(const QStringList& args, Platform display, const QString& program,
                                   const QString& language, const QString& mediaPlaces) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_OFFSCREEN_NO_GLX"));
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LC_ALL"), language);
    // Folders that stand in for the mounted media, never the machine's own.
    env.insert(QStringLiteral("LETTRINO_MEDIA_PLACES"), mediaPlaces);
    switch (display) {
    case Platform::Ambient:
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        break;
    case Platform::XWithoutGlx:
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), fDisplayWithoutGlx);
        env.remove(QStringLiteral("XAUTHORITY"));
        // Without GLX, Qt falls back to EGL, through which Mesa renders on any X server, even
        // with the GLX integration asked for; only with no GL integration at all is this a
        // display without 3D.
        env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        break;
    case Platform::OffscreenWithoutGlx:
        env.insert(QStringLiteral("QT_QPA_OFFSCREEN_NO_GLX"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        break;
    }
    // The working directory is no collection, so that only the arguments or the program's folder
    // can be.
    return ::runProgram({}, program, args, env, std::chrono::seconds(120));
}

void TestStartup::startupCheck_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("directories");
    QTest::addColumn<QString>("missing"); // the file the message names; empty: it starts

    QTest::newRow("no file") << QStringList() << QStringList() << "setup.lng";
    QTest::newRow("setup.lng missing")
        << QStringList{kBaseFiles.at(1), kBaseFiles.at(2)} << QStringList() << "setup.lng";
    QTest::newRow("logo missing") << QStringList{kBaseFiles.at(0), kBaseFiles.at(2)} << QStringList()
                                  << "sys/logo.png";
    QTest::newRow("catalogue missing")
        << QStringList{kBaseFiles.at(0), kBaseFiles.at(1)} << QStringList() << "sys/fonts.txt";
    QTest::newRow("catalogue is a directory")
        << QStringList{kBaseFiles.at(0), kBaseFiles.at(1)} << QStringList{QStringLiteral("sys/fonts.txt")}
        << "sys/fonts.txt";
    QTest::newRow("setup.lng is a directory") << QStringList{kBaseFiles.at(1), kBaseFiles.at(2)}
                                              << QStringList{QStringLiteral("setup.lng")} << "setup.lng";
    QTest::newRow("all three, nothing else") << kBaseFiles << QStringList() << QString();
    QTest::newRow("names in another letter case")
        << QStringList{QStringLiteral("SETUP.LNG"), QStringLiteral("SYS/Logo.PNG"),
                       QStringLiteral("SYS/FONTS.txt")}
        << QStringList() << QString();
}

void TestStartup::startupCheck() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, directories);
    QFETCH(QString, missing);

    TestCollection collection;
    writeFiles(collection, files);
    for (const QString& dir : directories)
        collection.makeDir(dir);

    // /nogl: the list window whatever the display can do, so that only the check decides.
    const ProgramRun run = runProgram({collection.path(), QStringLiteral("/nogl")});
    QVERIFY2(run.finished, run.errorOutput.constData());
    QCOMPARE(run.exitCode, 0);
    if (missing.isEmpty()) {
        QCOMPARE(run.events(QStringLiteral("message")).size(), 0);
        QCOMPARE(run.visibleWindows(), QStringList{QStringLiteral("TForm3")});
    } else {
        // The folder given is named, with the first file it lacks; nothing else is looked at.
        const QList<QJsonObject> messages = run.events(QStringLiteral("message"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().value(QLatin1String("title")).toString(), kCaption);
        QCOMPARE(messages.first().value(QLatin1String("text")).toString(),
                 QStringLiteral("The folder %1 holds no font collection: it has no %2.")
                     .arg(collection.path(), missing));
        QCOMPARE(run.events(QStringLiteral("dialog")).size(), 0);
        QCOMPARE(run.events(QStringLiteral("shown")).size(), 0);
        QCOMPARE(run.visibleWindows(), QStringList());
    }
}

void TestStartup::pathGivenIsNamed_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");

    QTest::newRow("English") << "en_US.UTF-8"
                             << "There is no font collection at %1: no such folder.";
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "Unter %1 gibt es keine Schriftsammlung: Diesen Ordner gibt es nicht.";
    QTest::newRow("Austrian German")
        << "de_AT.UTF-8"
        << "Unter %1 gibt es keine Schriftsammlung: Diesen Ordner gibt es nicht.";
    QTest::newRow("French: English") << "fr_FR.UTF-8"
                                     << "There is no font collection at %1: no such folder.";
}

void TestStartup::pathGivenIsNamed() {
    QFETCH(QString, language);
    QFETCH(QString, expected);

    // A mistyped path, while the program's own folder and a medium hold no collection.
    TestCollection medium;
    writeFiles(medium, kBaseFiles);
    const QString mistyped = medium.path() + QStringLiteral("-typo/cdrom");
    const ProgramRun run = runProgram({mistyped, QStringLiteral("/nogl")}, Platform::Ambient,
                                      QStringLiteral(LETTRINO_PROGRAM), language, medium.path());
    QVERIFY2(run.finished, run.errorOutput.constData());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.messages(), QStringList{expected.arg(mistyped)});
    QCOMPARE(run.visibleWindows(), QStringList());
}

void TestStartup::mediaAreLookedAt() {
    // The program's own folder (the build tree) holds no collection; the one medium that does is
    // opened.
    TestCollection empty;
    TestCollection medium;
    writeFiles(medium, kBaseFiles);
    ProgramRun run =
        runProgram({QStringLiteral("/nogl")}, Platform::Ambient, QStringLiteral(LETTRINO_PROGRAM),
                   QStringLiteral("en_US.UTF-8"), empty.path() + u':' + medium.path());
    QVERIFY2(run.finished, run.errorOutput.constData());
    QCOMPARE(run.messages(), QStringList());
    QCOMPARE(run.visibleWindows(), QStringList{QStringLiteral("TForm3")});
    QCOMPARE(run.exitCode, 0);

    // None: the folder dialog, and once it is cancelled, the start-up message.
    run = runProgram({QStringLiteral("/nogl")}, Platform::Ambient, QStringLiteral(LETTRINO_PROGRAM),
                     QStringLiteral("de_DE.UTF-8"), empty.path());
    QVERIFY2(run.finished, run.errorOutput.constData());
    const QList<QJsonObject> dialogs = run.events(QStringLiteral("dialog"));
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs.first().value(QLatin1String("name")).toString(),
             QStringLiteral("CollectionFolderDialog"));
    QCOMPARE(run.messages().size(), 1);
    const QStringList lines = run.messages().first().split(u'\n');
    QCOMPARE(lines.first(), kRunOnlyFromCD);
    QVERIFY2(lines.last().contains(QFileInfo(QStringLiteral(LETTRINO_PROGRAM)).absolutePath()),
             qPrintable(lines.last()));
    QCOMPARE(run.visibleWindows(), QStringList());
    QCOMPARE(run.exitCode, 0);
}

void TestStartup::help_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("mentions");

    QTest::newRow("English") << "en_US.UTF-8"
                             << "Usage: lettrino [FOLDER] [/nogl]"
                             << "Environment:";
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "Aufruf: lettrino [ORDNER] [/nogl]"
                            << "Umgebung:";
}

void TestStartup::help() {
    QFETCH(QString, language);
    QFETCH(QString, firstLine);
    QFETCH(QString, mentions);

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LC_ALL"), language);
    // No display is needed for it.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(LETTRINO_PROGRAM), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(out.section(u'\n', 0, 0), firstLine);
    for (const QString& word : {QStringLiteral("/nogl"), QStringLiteral("--version"), mentions,
                                QStringLiteral("LETTRINO_FONTS_DIR"), QStringLiteral("/media")})
        QVERIFY2(out.contains(word), qPrintable(word));
}

void TestStartup::windowChoice_data() {
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<Platform>("display");
    QTest::addColumn<bool>("needsOpenGL");
    QTest::addColumn<QString>("window");

    const QString list = QStringLiteral("TForm3");
    const QString flow = QStringLiteral("TFrmMain");
    QTest::newRow("3D") << QStringList() << Platform::Ambient << true << flow;
    QTest::newRow("3D, /nogl") << QStringList{QStringLiteral("/nogl")} << Platform::Ambient << false << list;
    QTest::newRow("3D, /NOGL") << QStringList{QStringLiteral("/NOGL")} << Platform::Ambient << false << list;
    QTest::newRow("3D, /nOgL") << QStringList{QStringLiteral("/nOgL")} << Platform::Ambient << false << list;
    QTest::newRow("3D, -nogl") << QStringList{QStringLiteral("-nogl")} << Platform::Ambient << true << flow;
    QTest::newRow("3D, nogl") << QStringList{QStringLiteral("nogl")} << Platform::Ambient << true << flow;
    QTest::newRow("3D, /nogl2") << QStringList{QStringLiteral("/nogl2")} << Platform::Ambient << true << flow;
    QTest::newRow("X without GLX") << QStringList() << Platform::XWithoutGlx << false << list;
    QTest::newRow("X without GLX, /nogl")
        << QStringList{QStringLiteral("/nogl")} << Platform::XWithoutGlx << false << list;
    QTest::newRow("offscreen without GLX") << QStringList() << Platform::OffscreenWithoutGlx << false << list;
    QTest::newRow("offscreen without GLX, -nogl")
        << QStringList{QStringLiteral("-nogl")} << Platform::OffscreenWithoutGlx << false << list;
}

void TestStartup::windowChoice() {
    QFETCH(QStringList, switches);
    QFETCH(Platform, display);
    QFETCH(bool, needsOpenGL);
    QFETCH(QString, window);
    if (needsOpenGL && !fAmbientHasOpenGL)
        QSKIP("the test's display offers no OpenGL context, so the cover flow cannot be chosen here");

    TestCollection collection;
    writeFiles(collection, kBaseFiles);

    const ProgramRun run = runProgram(QStringList{collection.path()} + switches, display);
    QVERIFY2(run.finished, run.errorOutput.constData());
    QCOMPARE(run.events(QStringLiteral("message")).size(), 0);
    // Exactly one window is up, and closing it ends the program normally.
    QCOMPARE(run.visibleWindows(), QStringList{window});
    QCOMPARE(run.exitCode, 0);
}

void TestStartup::mainWindowPlacement() {
    if (!fAmbientHasOpenGL)
        QSKIP("the test's display offers no OpenGL context, so the cover flow cannot be chosen here");
    TestCollection collection;
    writeFiles(collection, kBaseFiles);

    const ProgramRun run = runProgram({collection.path()});
    QVERIFY2(run.finished, run.errorOutput.constData());
    const QList<QJsonObject> records = run.events(QStringLiteral("windows"));
    QCOMPARE(records.size(), 1);
    const QJsonObject window = records.first().value(QLatin1String("windows")).toArray().first().toObject();
    QCOMPARE(window.value(QLatin1String("title")).toString(), kCaption);

    // The program sees the same screen as this test; on a screen at least as big as the window it
    // keeps its client size and is centred.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    if (screen.width() < 974 || screen.height() < 556)
        QSKIP("the display is smaller than the window");
    QCOMPARE(window.value(QLatin1String("width")).toInt(), 974);
    QCOMPARE(window.value(QLatin1String("height")).toInt(), 556);
    QCOMPARE(window.value(QLatin1String("x")).toInt(), (screen.width() - 974) / 2);
    QCOMPARE(window.value(QLatin1String("y")).toInt(), (screen.height() - 556) / 2);
}

void TestStartup::withoutDirectoryTheProgramsFolderIsUsed() {
    TestCollection collection;
    writeFiles(collection, kBaseFiles);
    const QString program = collection.filePath(QStringLiteral("lettrino"));
    QVERIFY(QFile::copy(QStringLiteral(LETTRINO_PROGRAM), program));

    const ProgramRun run = runProgram({QStringLiteral("/nogl")}, Platform::Ambient, program);
    QVERIFY2(run.finished, run.errorOutput.constData());
    QCOMPARE(run.events(QStringLiteral("message")).size(), 0);
    QCOMPARE(run.visibleWindows(), QStringList{QStringLiteral("TForm3")});
    QCOMPARE(run.exitCode, 0);
}

void TestStartup::brokenCollection_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents"); // empty: unreadable
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("problem");

    const QString en = QStringLiteral("en_US.UTF-8");
    const QString de = QStringLiteral("de_DE.UTF-8");
    const QString unreadableDe = QStringLiteral("kann nicht gelesen werden");
    const QString unreadableEn = QStringLiteral("cannot be read");
    const QString emptyDe = QStringLiteral("enthält keine Schriftfamilie");
    const QString emptyEn = QStringLiteral("contains no font family");
    QTest::newRow("unreadable catalogue")
        << QStringLiteral("sys/fonts.txt") << QByteArray() << en << unreadableEn;
    QTest::newRow("unreadable translation file, German")
        << QStringLiteral("setup.lng") << QByteArray() << de << unreadableDe;
    QTest::newRow("empty catalogue, German")
        << QStringLiteral("sys/fonts.txt") << QByteArray("\xEF\xBB\xBF") << de << emptyDe;
    QTest::newRow("only a block without its blank line")
        << QStringLiteral("sys/fonts.txt") << QByteArray("Alpha\r\n\tRegular;Alpha;Alpha") << en << emptyEn;
    QTest::newRow("only one-line blocks")
        << QStringLiteral("sys/fonts.txt") << QByteArray("Alpha\r\n\r\nBeta\r\n\r\n") << en << emptyEn;
    QTest::newRow("binary catalogue, German")
        << QStringLiteral("sys/fonts.txt") << QByteArray("\x00\x01\xff\xfe\x00", 5) << de << emptyDe;
}

void TestStartup::brokenCollection() {
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QFETCH(QString, language);
    QFETCH(QString, problem);

    TestCollection collection;
    writeFiles(collection, kBaseFiles);
    if (contents.isEmpty())
        makeUnreadable(collection, file);
    else
        collection.writeFile(file, contents);

    const ProgramRun run =
        runProgram({collection.path()}, Platform::Ambient, QStringLiteral(LETTRINO_PROGRAM), language);
    QVERIFY2(run.finished, run.errorOutput.constData());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.events(QStringLiteral("shown")).size(), 0);
    const QList<QJsonObject> messages = run.events(QStringLiteral("message"));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().value(QLatin1String("title")).toString(), kCaption);
    // One line in the user's language, naming the file.
    const QString text = messages.first().value(QLatin1String("text")).toString();
    QVERIFY2(!text.contains(u'\n'), qPrintable(text));
    QVERIFY2(text.contains(problem) && text.contains(collection.filePath(file)), qPrintable(text));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
