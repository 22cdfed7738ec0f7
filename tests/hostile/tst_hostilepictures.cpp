// Pictures no collection may hang or flood the windows with: a progressive JPEG of 30,000 scans as
// the first preview (decoded, minutes of work), and 24 previews of 8192 x 4096 pixels (a few KB
// each on disk, 128 MiB each decoded), in both windows. The program runs as a child of this test's
// own executable, started through the peak-memory launcher, and goes through every family before
// it closes: End and Home in the cover flow, to the last row and back in the tile grid, each time
// until every cover or tile on screen has its picture. Its peak memory is held against the same
// walk through a harmless collection.

#include "app/Application.h"
#include "collection/globals.h"
#include "coverflow/CoverFlowController.h"
#include "coverflow/CoverFlowFocus.h"
#include "coverflow/CoverFlowWindow.h"
#include "coverflow/CoverFont.h"
#include "listwindow/ListWindow.h"
#include "listwindow/TileGrid.h"
#include "picturecache/PictureCaches.h"
#include "scene3d/Animator.h"
#include "scene3d/Viewport3D.h"
#include "support/ProgramRun.h"
#include "support/ProgressiveJpeg.h"
#include "support/TestCollection.h"

#include <QFile>
#include <QJsonDocument>
#include <QOpenGLContext>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

namespace {

using namespace std::chrono_literals;

// A walk takes seconds; the JPEG decoded on the GUI thread took minutes.
constexpr auto kTimeout = 120s;
// What hostile pictures may cost beyond the harmless collection.
constexpr qint64 kExtraMemoryKiB = 300 * 1024;
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kAddressSpaceMiB = 0;
#else
constexpr qint64 kAddressSpaceMiB = 4096;
#endif
constexpr int kFamilies = 24;
const char* const kChild = "--walk";

enum class Mode { CoverFlow, List };
enum class Pictures { Harmless, Huge, ScansJpeg };

QStringList familyNames() {
    QStringList names;
    for (int i = 0; i < kFamilies; ++i)
        names.append(QStringLiteral("Family %1").arg(i, 2, 10, QLatin1Char('0')));
    return names;
}

void writeCollection(TestCollection& collection, Pictures pictures) {
    const QStringList names = familyNames();
    collection.writeBaseFiles(names);
    for (int i = 0; i < names.size(); ++i) {
        const QString file = QStringLiteral("images/%1.png").arg(names.at(i));
        if (pictures == Pictures::Huge)
            collection.writeImage(file, QSize(8192, 4096), QColor::fromHsv(i * 15, 200, 220));
        else
            collection.writeImage(file, QSize(300, 200), QColor::fromHsv(i * 15, 200, 220));
    }
    if (pictures == Pictures::ScansJpeg) {
        // The first preview, found by its .png name whatever its format.
        collection.writeFile(QStringLiteral("images/%1.png").arg(names.first()),
                             progressiveJpeg(QSize(8192, 4096), 30000));
    }
    collection.writeImage(QStringLiteral("sys/checkmark.png"), QSize(50, 50), Qt::green);
}

// ---- the child: the program, walked through ------------------------------------------------------

// Appends a record to the probe log the parent reads (the program's own probe would close the
// windows at once, so the child keeps it for itself).
void record(const QString& logFile, const QJsonObject& object) {
    QFile log(logFile);
    if (log.open(QIODevice::Append))
        log.write(QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
}

class Walker : public QObject {
public:
    Walker(QString logFile, Mode mode) : fLog(std::move(logFile)), fMode(mode) {
        fGiveUp.setSingleShot(true);
        connect(&fGiveUp, &QTimer::timeout, this, [this] { finish(false); });
        fGiveUp.start(90000);
        fPoll.setInterval(50);
        connect(&fPoll, &QTimer::timeout, this, [this] { step(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && fWindow.isEmpty()) {
            if (fMode == Mode::List && qobject_cast<TForm3*>(watched))
                fWindow = QStringLiteral("TForm3");
            else if (fMode == Mode::CoverFlow && qobject_cast<TFrmMain*>(watched))
                fWindow = QStringLiteral("TFrmMain");
            if (!fWindow.isEmpty()) {
                record(fLog, {{QStringLiteral("event"), QStringLiteral("shown")},
                              {QStringLiteral("class"), fWindow}});
                fPoll.start();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool list() const { return fMode == Mode::List; }

    // Whether what is on screen has its pictures and nothing moves.
    bool settled() const {
        if (list()) {
            const TileGrid* grid = Form3->ListBox1;
            return grid->isVisible() && fTilesComplete && fDrawnAt == grid->verticalScrollBar()->value();
        }
        const PictureCaches& pictures = FrmMain->Viewport3D->pictures();
        return Animator::instance().runningCount() == 0 && pictures.pendingCount() == 0 &&
               FrmMain->Viewport3D->wasDrawnComplete(FrmMain->coverFlow()->cover(FrmMain->coverIndex()));
    }

    void step() {
        if (list() && !fConnected) {
            fConnected = true;
            connect(Form3->ListBox1, &TileGrid::frameDrawn, this, [this](const TileGrid::FrameStats& s) {
                fTilesComplete = s.lacking.empty();
                fDrawnAt = s.scrollValue;
            });
            Form3->ListBox1->viewport()->update();
        }
        if (!settled())
            return;
        switch (fPhase++) {
        case 0: // to the last family
            if (list())
                Form3->ListBox1->verticalScrollBar()->setValue(
                    Form3->ListBox1->verticalScrollBar()->maximum());
            else
                press(Qt::Key_End);
            break;
        case 1: // back to the first
            if (list())
                Form3->ListBox1->verticalScrollBar()->setValue(0);
            else
                press(Qt::Key_Home);
            break;
        default:
            finish(true);
        }
        fTilesComplete = false;
        if (list())
            Form3->ListBox1->viewport()->update();
    }

    static void press(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(FrmMain->CoverFlowKeys, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(FrmMain->CoverFlowKeys, &release);
    }

    void finish(bool walked) {
        fPoll.stop();
        fGiveUp.stop();
        record(fLog, {{QStringLiteral("event"), QStringLiteral("walked")},
                      {QStringLiteral("class"), fWindow},
                      {QStringLiteral("complete"), walked}});
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }

    QString fLog;
    Mode fMode;
    QString fWindow;
    QTimer fPoll;
    QTimer fGiveUp;
    int fPhase = 0;
    bool fConnected = false;
    bool fTilesComplete = false;
    int fDrawnAt = -1;
};

int runChild(int argc, char** argv) {
    const QString log = qEnvironmentVariable("LETTRINO_PROBE_LOG");
    qunsetenv("LETTRINO_PROBE_LOG");
    Application app(argc, argv);
    const Mode mode = qstrcmp(argv[2], "list") == 0 ? Mode::List : Mode::CoverFlow;
    QStringList args{QCoreApplication::applicationFilePath(), QString::fromLocal8Bit(argv[3])};
    if (mode == Mode::List)
        args.append(QStringLiteral("/nogl"));
    setProgramArguments(args);
    Walker walker(log, mode);
    app.installEventFilter(&walker);
    return app.run();
}

} // namespace

class TestHostilePictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void walk_data();
    void walk();

private:
    ProgramRun run(Pictures pictures, Mode mode) const;
    bool fHasOpenGL = false;
    qint64 fBaselineKiB[2] = {0, 0};
};

ProgramRun TestHostilePictures::run(Pictures pictures, Mode mode) const {
    TestCollection collection;
    writeCollection(collection, pictures);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return runProgram(
        {QStringLiteral(PEAK_MEMORY_LAUNCHER), kAddressSpaceMiB}, QCoreApplication::applicationFilePath(),
        {QString::fromLatin1(kChild), mode == Mode::List ? QStringLiteral("list") : QStringLiteral("flow"),
         collection.path()},
        env, kTimeout);
}

void TestHostilePictures::initTestCase() {
    QOpenGLContext context;
    fHasOpenGL = context.create();
    for (const Mode mode : {Mode::CoverFlow, Mode::List}) {
        if (mode == Mode::CoverFlow && !fHasOpenGL)
            continue;
        const ProgramRun harmless = run(Pictures::Harmless, mode);
        QVERIFY2(harmless.finished, harmless.errorOutput.constData());
        const QList<QJsonObject> walked = harmless.events(QStringLiteral("walked"));
        QVERIFY2(walked.size() == 1 && walked.first().value(QLatin1String("complete")).toBool(),
                 harmless.errorOutput.constData());
        fBaselineKiB[int(mode)] = harmless.peakMemoryKiB;
        qInfo("harmless collection, %s: %lld MiB", mode == Mode::CoverFlow ? "cover flow" : "tile grid",
              harmless.peakMemoryKiB / 1024);
    }
}

void TestHostilePictures::walk_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Pictures>("pictures");
    QTest::newRow("24 previews of 8192 x 4096, cover flow") << Mode::CoverFlow << Pictures::Huge;
    QTest::newRow("24 previews of 8192 x 4096, tile grid") << Mode::List << Pictures::Huge;
    QTest::newRow("a JPEG of 30,000 scans first, cover flow") << Mode::CoverFlow << Pictures::ScansJpeg;
    QTest::newRow("a JPEG of 30,000 scans first, tile grid") << Mode::List << Pictures::ScansJpeg;
}

void TestHostilePictures::walk() {
    QFETCH(Mode, mode);
    QFETCH(Pictures, pictures);
    if (mode == Mode::CoverFlow && !fHasOpenGL)
        QSKIP("the test's display offers no OpenGL context, so the cover flow cannot be chosen here");
    const ProgramRun run = this->run(pictures, mode);
    QVERIFY2(run.finished, "the program did not end");
    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> shown = run.events(QStringLiteral("shown"));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().value(QLatin1String("class")).toString(),
             mode == Mode::CoverFlow ? QStringLiteral("TFrmMain") : QStringLiteral("TForm3"));
    // Every family's picture came (the JPEG's as one that cannot be read), in time.
    const QList<QJsonObject> walked = run.events(QStringLiteral("walked"));
    QVERIFY2(walked.size() == 1 && walked.first().value(QLatin1String("complete")).toBool(),
             run.errorOutput.right(2000).constData());
    qInfo("peak %lld MiB, harmless %lld MiB", run.peakMemoryKiB / 1024, fBaselineKiB[int(mode)] / 1024);
    QVERIFY2(run.peakMemoryKiB <= fBaselineKiB[int(mode)] + kExtraMemoryKiB,
             qPrintable(QStringLiteral("%1 MiB at the most").arg(run.peakMemoryKiB / 1024)));
}

int main(int argc, char** argv) {
    if (argc == 4 && qstrcmp(argv[1], kChild) == 0)
        return runChild(argc, argv);
    QApplication app(argc, argv);
    TestHostilePictures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostilepictures.moc"
