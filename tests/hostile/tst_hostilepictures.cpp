// Pictures no collection may hang or flood the windows with: a progressive JPEG of 30,000 scans as
// the first preview or as the cover flow's logo (decoded, minutes of work), and 24 previews of 8192 x 4096
// pixels, PNGs (a few KB each on disk) or GIFs (some 20 KB), 128 MiB each decoded, in both windows. The
// program runs as a child of this test's own executable, started through the peak-memory launcher, and goes
// through every family before it closes: End and Home in the cover flow, to the last row and back in the tile
// grid, each time until every cover or tile on screen has its picture. Its peak memory is held against the
// same walk through a harmless collection.

#include "HostileLimits.h"
#include "ProgramWalk.h"
#include "app/Application.h"
#include "collection/globals.h"
#include "support/ProgramRun.h"
#include "support/ProgressiveJpeg.h"
#include "support/SolidGif.h"
#include "support/TestCollection.h"

#include <QFile>
#include <QJsonDocument>
#include <QOpenGLContext>
#include <QtTest>

namespace {

using namespace std::chrono_literals;

// A walk takes seconds; the JPEG decoded on the GUI thread took minutes.
constexpr auto kTimeout = 120s;
constexpr int kFamilies = 24;
const char* const kChild = "--walk";

enum class Mode { CoverFlow, List };
enum class Pictures { Harmless, Huge, HugeGif, ScansJpeg, ScansJpegLogo };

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
        else if (pictures == Pictures::HugeGif) // found by its .png name whatever its format
            collection.writeFile(file, solidGif(QSize(8192, 4096), QColor::fromHsv(i * 15, 200, 220)));
        else
            collection.writeImage(file, QSize(300, 200), QColor::fromHsv(i * 15, 200, 220));
    }
    if (pictures == Pictures::ScansJpeg) {
        // The first preview, found by its .png name whatever its format.
        collection.writeFile(QStringLiteral("images/%1.png").arg(names.first()),
                             progressiveJpeg(QSize(8192, 4096), 30000));
    }
    if (pictures == Pictures::ScansJpegLogo) // decoded as the window is made
        collection.writeFile(QStringLiteral("sys/logo.png"), progressiveJpeg(QSize(8192, 4096), 30000));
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

int runChild(int argc, char** argv) {
    const QString log = qEnvironmentVariable("LETTRINO_PROBE_LOG");
    qunsetenv("LETTRINO_PROBE_LOG");
    Application app(argc, argv);
    const bool list = qstrcmp(argv[2], "list") == 0;
    QStringList args{QCoreApplication::applicationFilePath(), QString::fromLocal8Bit(argv[3])};
    if (list)
        args.append(QStringLiteral("/nogl"));
    setProgramArguments(args);
    const QString window = list ? QStringLiteral("TForm3") : QStringLiteral("TFrmMain");
    ProgramWalk walk(
        list ? ProgramWalk::Window::List : ProgramWalk::Window::CoverFlow,
        [&] {
            record(log,
                   {{QStringLiteral("event"), QStringLiteral("shown")}, {QStringLiteral("class"), window}});
        },
        [&](bool complete) {
            record(log, {{QStringLiteral("event"), QStringLiteral("walked")},
                         {QStringLiteral("class"), window},
                         {QStringLiteral("complete"), complete}});
        });
    app.installEventFilter(&walk);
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
    // The address-space limit counts what is mapped, and glibc maps 64 MiB for every thread's arena
    // (the decoders, the renderer's and the background searches' threads): a few arenas keep the
    // limit about memory used.
    env.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("4"));
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's quarantine holds freed blocks up to its size whatever the allowance: a
    // GIF's whole picture freed at each decode filled it past that. Memory given back is not held.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                                                   QStringLiteral("quarantine_size_mb=0"));
#endif
    return runProgram(
        {QStringLiteral(PEAK_MEMORY_LAUNCHER), kAddressSpaceMiB}, QCoreApplication::applicationFilePath(),
        {QString::fromLatin1(kChild), mode == Mode::List ? QStringLiteral("list") : QStringLiteral("flow"),
         collection.path()},
        env, kTimeout);
}

void TestHostilePictures::initTestCase() {
    // The GIFs written are pictures indeed (to their last pixel, past the codes' table filling up
    // again and again), or their rows would only show that unreadable pictures cost nothing.
    const QImage gif = QImage::fromData(solidGif(QSize(8192, 4096), Qt::red));
    QCOMPARE(gif.size(), QSize(8192, 4096));
    QCOMPARE(gif.pixel(8191, 4095), QColor(Qt::red).rgb());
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
    // Qt's GIF reader cannot scale while it reads: each picture is held whole while it is decoded,
    // and in the cover flow while the covers' textures are there.
    QTest::newRow("24 GIF previews of 8192 x 4096, cover flow") << Mode::CoverFlow << Pictures::HugeGif;
    QTest::newRow("24 GIF previews of 8192 x 4096, tile grid") << Mode::List << Pictures::HugeGif;
    QTest::newRow("a JPEG of 30,000 scans first, cover flow") << Mode::CoverFlow << Pictures::ScansJpeg;
    QTest::newRow("a JPEG of 30,000 scans first, tile grid") << Mode::List << Pictures::ScansJpeg;
    QTest::newRow("a JPEG of 30,000 scans as the logo, cover flow")
        << Mode::CoverFlow << Pictures::ScansJpegLogo;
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
