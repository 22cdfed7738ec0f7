// The cover flow end to end: the real program (TApplication, TFrmMain) started as a child process
// on synthetic collections of 1,000 and 10,000 families with 300 x 200 pictures, in its own
// 974 x 556 window, drawn by whatever OpenGL the display offers (Mesa's llvmpipe under Xvfb), with
// no wait for the display's refresh.
//
// The child reports, on its standard output:
//   first_frame_clock_ns  CLOCK_MONOTONIC when a frame first drew the current cover with its picture
//   max_stall_ms          the longest the event loop was blocked, from the window being shown on
//   frame_ns ...          paint time (glFinish included) of every frame drawn while covers slid
//   maxrss_kb             the process's peak resident memory after start-up and the moves
// The parent notes CLOCK_MONOTONIC before it starts the child, so the first-frame figure runs from
// the process's start.

#include "app/Application.h"
#include "globals/globals.h"
#include "main/ContinuousTrackBar.h"
#include "main/CoverFlowWindow.h"
#include "platform/picturecache/PictureCache.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Layer3D.h"
#include "platform/scene3d/Layout3D.h"
#include "platform/scene3d/Viewport3D.h"
#include "support/SyntheticCollection.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSurfaceFormat>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const kChild = "--child";

qint64 monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// ---- the child: the program with a few observers ---------------------------------------------

// Moves of the current cover, each relative to the current index, with the pause before the next.
struct Move {
    int delta;
    int pauseMs;
};
// Steps, pages, jumps, changes within half a second of each other, and a long way along the
// collection (the End key, a drag of the track bar), on which many covers cross the screen.
const Move kMoves[] = {{1, 600}, {1, 600}, {3, 600},  {-1, 600}, {10, 600},  {-10, 600},
                       {1, 150}, {1, 150}, {1, 600},  {-3, 600}, {25, 600},  {-25, 600},
                       {2, 250}, {2, 250}, {-1, 600}, {1, 600},  {400, 600}, {-400, 600}};

class Observer : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !fShown && qobject_cast<TFrmMain*>(watched)) {
            fShown = true;
            fSinceTick.start();
            fSinceShown.start();
            auto* window = static_cast<TFrmMain*>(watched);
            fViewport = window->Viewport3D;
            fViewport->setFrameTiming(Viewport3D::FrameTiming::Finish);
            connect(fViewport, &Viewport3D::frameDrawn, this, [this] { frameDrawn(); });
            fWatchdog.setTimerType(Qt::PreciseTimer);
            fWatchdog.setInterval(kTickMs);
            connect(&fWatchdog, &QTimer::timeout, this, [this] { tick(); });
            fWatchdog.start();
        }
        return QObject::eventFilter(watched, event);
    }

    void report() const {
        std::printf("first_frame_clock_ns: %lld\n", static_cast<long long>(fFirstFrameNs));
        std::printf("max_stall_ms: %.2f\n", fMaxStallMs);
        // When the longest stall ended, from the window being shown, for finding its cause.
        std::printf("max_stall_end_ms: %.1f\n", fMaxStallAtMs);
        std::printf("frame_ns:");
        for (qint64 ns : fFrameNs)
            std::printf(" %lld", static_cast<long long>(ns));
        std::printf("\n");
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("maxrss_kb: %ld\n", usage.ru_maxrss);
        std::printf("lacking_frames: %d\n", fLackingFrames);
        std::printf("lacking_frames_long: %d\n", fLackingFramesLong);
        std::fflush(stdout);
    }

private:
    static constexpr int kTickMs = 2;
    static constexpr int kShortMove = 25;

    void tick() {
        const double gapMs = double(fSinceTick.nsecsElapsed()) / 1e6;
        fSinceTick.restart();
        if (gapMs - kTickMs > fMaxStallMs) {
            fMaxStallMs = gapMs - kTickMs;
            fMaxStallAtMs = double(fSinceShown.nsecsElapsed()) / 1e6;
        }
        if (fFirstFrameNs != 0 && fMoveIndex < 0 && TAnimator::instance().runningCount() == 0 &&
            PictureCache::instance()->pendingCount() == 0) {
            // Start-up has settled: begin the moves.
            fMoveIndex = 0;
            nextMove();
        }
    }

    void frameDrawn() {
        const Viewport3D::FrameStats stats = fViewport->lastFrame();
        if (fFirstFrameNs == 0) {
            const auto* current =
                static_cast<const TLayer3D*>(FrmMain->CoverFlow->child(FrmMain->coverIndex()));
            if (fViewport->wasDrawnComplete(current))
                fFirstFrameNs = monotonicNs();
        }
        if (fMoving && TAnimator::instance().runningCount() > 0) {
            fFrameNs.push_back(stats.paintNs);
            if (stats.lacking > 0)
                ++(std::abs(fDelta) > kShortMove ? fLackingFramesLong : fLackingFrames);
            // As fast as frames can be drawn: the next one as soon as the loop is free.
            QTimer::singleShot(0, fViewport, [this] {
                TAnimator::instance().advance();
                fViewport->update();
            });
        }
    }

    void nextMove() {
        if (fMoveIndex >= int(std::size(kMoves))) {
            // The last slide ends, then the run does.
            QTimer::singleShot(700, qApp, [] { FrmMain->close(); });
            return;
        }
        const Move move = kMoves[fMoveIndex++];
        fDelta = move.delta;
        fMoving = true;
        FrmMain->SetCoverIndex(FrmMain->coverIndex() + move.delta);
        FrmMain->TrackBar->setFloatValue(FrmMain->coverIndex());
        fViewport->update();
        QTimer::singleShot(move.pauseMs, this, [this] { nextMove(); });
    }

    bool fShown = false;
    Viewport3D* fViewport = nullptr;
    QTimer fWatchdog;
    QElapsedTimer fSinceTick;
    QElapsedTimer fSinceShown;
    double fMaxStallMs = 0;
    double fMaxStallAtMs = 0;
    qint64 fFirstFrameNs = 0;
    int fMoveIndex = -1;
    bool fMoving = false;
    std::vector<qint64> fFrameNs;
    int fLackingFrames = 0;     // on moves of up to kShortMove covers
    int fLackingFramesLong = 0; // on longer ones
    int fDelta = 0;
};

int runChild(int argc, char** argv, const QString& collection) {
    // No wait for the display's refresh: frames are drawn as fast as they can be.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);

    TApplication app(argc, argv);
    setProgramArguments({QCoreApplication::applicationFilePath(), collection});
    Observer observer;
    app.installEventFilter(&observer);
    const int status = app.run();
    observer.report();
    return status;
}

// ---- the parent ------------------------------------------------------------------------------

struct ChildRun {
    double firstFrameMs = 0;
    double maxStallMs = 0;
    double frameMedianMs = 0;
    double frameP99Ms = 0;
    double maxRssMb = 0;
    int frames = 0;
    int lackingFrames = 0;
    int lackingFramesLong = 0;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index =
        std::size_t(std::min<double>(double(values.size() - 1), p * double(values.size() - 1) + 0.5));
    return values[index];
}

double median(const std::vector<double>& values) {
    return percentile(values, 0.5);
}

ChildRun runOnce(const QString& collection) {
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QString::fromLatin1(kChild), collection});
    const qint64 startNs = monotonicNs();
    child.start();
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", child.readAllStandardError().constData());
        qFatal("the program did not run to its end on %s", qPrintable(collection));
    }
    ChildRun run;
    std::vector<double> frames;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon);
        const QList<QByteArray> values = line.mid(colon + 1).simplified().split(' ');
        if (key == "first_frame_clock_ns")
            run.firstFrameMs = double(values.value(0).toLongLong() - startNs) / 1e6;
        else if (key == "max_stall_ms")
            run.maxStallMs = values.value(0).toDouble();
        else if (key == "lacking_frames")
            run.lackingFrames = values.value(0).toInt();
        else if (key == "lacking_frames_long")
            run.lackingFramesLong = values.value(0).toInt();
        else if (key == "maxrss_kb")
            run.maxRssMb = values.value(0).toDouble() / 1024.0;
        else if (key == "frame_ns") {
            for (const QByteArray& v : values) {
                if (!v.isEmpty())
                    frames.push_back(v.toDouble() / 1e6);
            }
        }
    }
    if (run.firstFrameMs <= 0)
        qFatal("the program never drew its current cover with the picture on %s", qPrintable(collection));
    run.frames = int(frames.size());
    run.frameMedianMs = median(frames);
    run.frameP99Ms = percentile(frames, 0.99);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], kChild) == 0)
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]));

    QGuiApplication app(argc, argv);
    constexpr int kRuns = 3;
    double worstStall = 0;
    for (const int families : {1000, 10000}) {
        const QString collection = makeSyntheticCollection(benchScratchDir(), {families, 4, {300, 200}});
        runOnce(collection); // page cache and fontconfig warm, as for a second start from the medium
        std::vector<double> first, stall, frameMedian, frameP99, rss;
        for (int i = 0; i < kRuns; ++i) {
            const ChildRun run = runOnce(collection);
            first.push_back(run.firstFrameMs);
            stall.push_back(run.maxStallMs);
            frameMedian.push_back(run.frameMedianMs);
            frameP99.push_back(run.frameP99Ms);
            rss.push_back(run.maxRssMb);
            std::fprintf(
                stderr,
                "coverflow %d run %d: %d frames (with a cover on screen lacking its picture: %d on "
                "moves of up to 25 covers, %d on longer ones), median %.2f ms, p99 %.2f ms, first %.0f ms, "
                "stall %.1f ms, rss %.0f MB\n",
                families, i, run.frames, run.lackingFrames, run.lackingFramesLong, run.frameMedianMs,
                run.frameP99Ms, run.firstFrameMs, run.maxStallMs, run.maxRssMb);
        }
        // Medians of the runs.
        std::printf("coverflow_%d_frame_median_ms: %.2f ms\n", families, median(frameMedian));
        std::printf("coverflow_%d_frame_p99_ms: %.2f ms\n", families, median(frameP99));
        std::printf("first_frame_%d_ms: %.0f ms\n", families, median(first));
        worstStall = std::max(worstStall, median(stall));
        if (families == 10000)
            std::printf("peak_rss_10000_mb: %.0f MB\n", median(rss));
        std::fflush(stdout);
    }
    std::printf("event_loop_max_stall_ms: %.1f ms\n", worstStall);
    return 0;
}
