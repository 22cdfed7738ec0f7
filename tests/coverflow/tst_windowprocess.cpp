// The program itself on a small collection, watched through its probe log (src/app/ProbeLog.h):
// the cover-flow window in the user's language by LANG, and where it stands on screens of several
// sizes, with a panel taking part of the screen, at a screen scale of 2 and with a large desktop
// font (X servers of this test's own).

#include "WindowFixture.h"
#include "support/ProgramRun.h"

#include <QDirIterator>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Shown {
    bool finished = false;
    int exitCode = -1;
    QString title;
    QRect geometry;
    QByteArray errors;
};

// Runs the program on `collection` with `env` changes and returns the cover-flow window it showed.
Shown runProgram(const TestCollection& collection, const QMap<QString, QString>& set,
                 const QStringList& unset = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset)
        env.remove(name);
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        env.insert(it.key(), it.value());
    const ProgramRun run =
        runProgram({}, QStringLiteral(LETTRINO_PROGRAM), {collection.path()}, env, std::chrono::seconds(60));
    Shown shown;
    shown.finished = run.finished;
    shown.exitCode = run.exitCode;
    shown.errors = run.errorOutput;
    for (const QJsonObject& w : run.windows(QStringLiteral("TFrmMain"))) {
        shown.title = w.value(QLatin1String("title")).toString();
        shown.geometry =
            QRect(w.value(QLatin1String("x")).toInt(), w.value(QLatin1String("y")).toInt(),
                  w.value(QLatin1String("width")).toInt(), w.value(QLatin1String("height")).toInt());
    }
    return shown;
}

// An X server of its own, of the given screen size.
class OwnDisplay {
public:
    explicit OwnDisplay(QSize screen) {
        fServer.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"),
                       QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                       // Kept as it is when a client leaves, the work area set on the root window too.
                       QStringLiteral("-noreset")});
        if (fServer.waitForStarted() && fServer.waitForReadyRead(20000))
            fName = u':' + QString::fromLatin1(fServer.readLine().trimmed());
    }
    ~OwnDisplay() {
        fServer.terminate();
        if (!fServer.waitForFinished(10000))
            fServer.kill();
    }
    QString name() const { return fName; }
    // Announces a work area, as a desktop's panels do, through the root window's properties.
    bool setWorkArea(const QRect& area) const {
        const QString x = QStringLiteral("xprop");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), fName);
        const QStringList supported = {QStringLiteral("-root"),          QStringLiteral("-f"),
                                       QStringLiteral("_NET_SUPPORTED"), QStringLiteral("32a"),
                                       QStringLiteral("-set"),           QStringLiteral("_NET_SUPPORTED"),
                                       QStringLiteral("_NET_WORKAREA")};
        const QStringList workArea = {QStringLiteral("-root"),
                                      QStringLiteral("-f"),
                                      QStringLiteral("_NET_WORKAREA"),
                                      QStringLiteral("32c"),
                                      QStringLiteral("-set"),
                                      QStringLiteral("_NET_WORKAREA"),
                                      QStringLiteral("%1, %2, %3, %4")
                                          .arg(area.x())
                                          .arg(area.y())
                                          .arg(area.width())
                                          .arg(area.height())};
        for (const QStringList& args : {supported, workArea}) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(x, args);
            if (!p.waitForFinished(10000) || p.exitCode() != 0)
                return false;
        }
        return true;
    }

private:
    QProcess fServer;
    QString fName;
};

} // namespace

class TestWindowProcess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void languageByLang_data();
    void languageByLang();
    void fitAndCentre_data();
    void fitAndCentre();
    void opensFontFiles_data();
    void opensFontFiles();

private:
    TestCollection fCollection;
};

void TestWindowProcess::initTestCase() {
    QVERIFY2(QFileInfo::exists(QStringLiteral(LETTRINO_PROGRAM)), LETTRINO_PROGRAM);
    fCollection.writeBaseFiles({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    fCollection.writeUtf8(QStringLiteral("setup.lng"), fileNamesSection() + mainformSection());
}

void TestWindowProcess::languageByLang_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("title");
    QTest::newRow("de_DE") << QStringLiteral("de_DE.UTF-8") << QStringLiteral("Lettrino Starter Edition");
    QTest::newRow("de_AT") << QStringLiteral("de_AT.UTF-8") << QStringLiteral("Lettrino Starter Edition");
    QTest::newRow("en_US") << QStringLiteral("en_US.UTF-8")
                           << QStringLiteral("Lettrino Starter Edition (en)");
    QTest::newRow("fr_FR: English") << QStringLiteral("fr_FR.UTF-8")
                                    << QStringLiteral("Lettrino Starter Edition (en)");
}

void TestWindowProcess::languageByLang() {
    QFETCH(QString, lang);
    QFETCH(QString, title);
    const Shown shown =
        runProgram(fCollection, {{QStringLiteral("LANG"), lang}},
                   {QStringLiteral("LANGUAGE"), QStringLiteral("LC_ALL"), QStringLiteral("LC_MESSAGES")});
    QVERIFY2(shown.finished, shown.errors.constData());
    QCOMPARE(shown.exitCode, 0);
    QCOMPARE(shown.title, title);
}

void TestWindowProcess::fitAndCentre_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("workArea");      // empty: the whole screen
    QTest::addColumn<QString>("scaleFactor"); // QT_SCALE_FACTOR, empty: unset
    QTest::addColumn<int>("desktopPoints");   // the desktop's font (KDE's kdeglobals), 0: Qt's default
    QTest::addColumn<QRect>("expected");
    QTest::newRow("larger: centred") << QSize(1280, 1024) << QRect() << QString() << 0
                                     << QRect(153, 234, 974, 556);
    QTest::newRow("narrower: its width, at the left edge")
        << QSize(800, 600) << QRect() << QString() << 0 << QRect(0, 22, 800, 556);
    // Shown whole rather than past the screen's bottom edge: 480 / 556 of its size.
    QTest::newRow("lower: smaller, whole")
        << QSize(1024, 480) << QRect() << QString() << 0 << QRect(91, 0, 841, 480);
    QTest::newRow("a panel on top: centred below it")
        << QSize(1280, 1024) << QRect(0, 40, 1280, 984) << QString() << 0 << QRect(153, 254, 974, 556);
    QTest::newRow("a panel on the left, screen narrower")
        << QSize(900, 700) << QRect(100, 0, 800, 700) << QString() << 0 << QRect(100, 72, 800, 556);
    // 960 x 540 in the program's pixels: 540 / 556 of its size.
    QTest::newRow("scale 2 on 1920 x 1080: smaller, whole")
        << QSize(1920, 1080) << QRect() << QStringLiteral("2") << 0 << QRect(7, 0, 946, 540);
    // Twice the size for twice the text, then 1024 / 1112 of that to be as high as the screen, and
    // the scenery cut at the sides.
    QTest::newRow("an 18-point desktop font: larger, as high as the screen")
        << QSize(1280, 1024) << QRect() << QString() << 18 << QRect(0, 0, 1280, 1024);
    QTest::newRow("an 18-point desktop font on a large screen: twice the size")
        << QSize(2400, 1400) << QRect() << QString() << 18 << QRect(226, 144, 1948, 1112);
}

void TestWindowProcess::fitAndCentre() {
    QFETCH(QSize, screen);
    QFETCH(QRect, workArea);
    QFETCH(QString, scaleFactor);
    QFETCH(int, desktopPoints);
    QFETCH(QRect, expected);
    OwnDisplay display(screen);
    QVERIFY2(!display.name().isEmpty(), "Xvfb is needed (scripts/bootstrap installs it)");
    if (!workArea.isEmpty())
        QVERIFY(display.setWorkArea(workArea));
    QMap<QString, QString> set{{QStringLiteral("DISPLAY"), display.name()},
                               {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")}};
    QStringList unset{QStringLiteral("XAUTHORITY"), QStringLiteral("QT_SCALE_FACTOR")};
    if (!scaleFactor.isEmpty())
        set.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
    // A KDE desktop whose general font is that large; Qt's KDE theme reads it.
    QTemporaryDir config;
    if (desktopPoints > 0) {
        QFile globals(config.filePath(QStringLiteral("kdeglobals")));
        QVERIFY(globals.open(QIODevice::WriteOnly));
        globals.write(
            QStringLiteral("[General]\nfont=DejaVu Sans,%1,-1,5,50,0,0,0,0,0\n").arg(desktopPoints).toUtf8());
        globals.close();
        set.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        set.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
        set.insert(QStringLiteral("KDE_SESSION_VERSION"), QStringLiteral("5"));
    }
    const Shown shown = runProgram(fCollection, set, unset);
    QVERIFY2(shown.finished, shown.errors.constData());
    QCOMPARE(shown.exitCode, 0);
    QCOMPARE(shown.geometry, expected);
}

void TestWindowProcess::opensFontFiles_data() {
    QTest::addColumn<QStringList>("args"); // beneath a folder holding family/ttf/A.ttf
    QTest::newRow("a folder") << QStringList{"."};
    QTest::newRow("a font file") << QStringList{"family/ttf/A.ttf"};
}

void TestWindowProcess::opensFontFiles() {
    QFETCH(QStringList, args);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("family/ttf")));
    QVERIFY(
        QFile::copy(TestCollection::systemFontFile(), folder.filePath(QStringLiteral("family/ttf/A.ttf"))));
    QStringList paths;
    for (const QString& arg : args)
        paths += QDir::cleanPath(folder.filePath(arg));
    FontSandbox sandbox;
    QTemporaryDir cache;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    const ProgramRun run =
        runProgram({}, QStringLiteral(LETTRINO_PROGRAM), paths, env, std::chrono::seconds(60));
    QVERIFY2(run.finished, run.errorOutput.constData());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.messages(), QStringList());
    QCOMPARE(run.windows(QStringLiteral("TFrmMain")).size(), 1);
    // The folder's scan is kept in the user's cache, never beside the fonts.
    QVERIFY(!QDir(cache.filePath(QStringLiteral("lettrino"))).isEmpty());
    QDirIterator it(folder.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList entries;
    while (it.hasNext())
        entries += QDir(folder.path()).relativeFilePath(it.next());
    entries.sort();
    QCOMPARE(entries, (QStringList{QStringLiteral("family"), QStringLiteral("family/ttf"),
                                   QStringLiteral("family/ttf/A.ttf")}));
}

QTEST_MAIN(TestWindowProcess)
#include "tst_windowprocess.moc"
