// The cover flow end to end: the real program (Application, TFrmMain) started as a child process
// on synthetic collections of 1,000 and 10,000 families with 300 x 200 pictures, in its own
// 974 x 556 window, drawn by whatever OpenGL the display offers (Mesa's llvmpipe under Xvfb), with
// no wait for the display's refresh; and on one of 100,000 families for its start only.
//
// The child reports, on its standard output:
//   first_frame_clock_ns  CLOCK_MONOTONIC when a frame first drew the current cover with its picture
//   max_stall_ms          the longest the event loop was blocked, from the window being shown on
//   frame_ns ...          paint time (glFinish included) of every frame drawn while covers slid
//   maxrss_kb             the process's peak resident memory after start-up and the moves
//   frames_long, lacking_frames_long, frames_short, lacking_frames_short
//                         frames drawn while covers slid on long moves (more than 25 covers: 400
//                         covers either way, End and Home across the whole collection, a drag of
//                         the track bar's thumb far along it and back) and on short ones, and of
//                         those the frames in which a cover on screen was drawn without its
//                         picture, neither full nor reduced
//   end_start_ns          from the End key's press (the current cover near the start) to the end
//                         of the first frame drawn after it, which shows the slide
//   omitted_frames        frames (from the window being shown on) in which a cover that should be
//                         on screen was not drawn at all
// Which covers should be on screen is worked out here for every frame, for every cover, from the
// covers' places and the projection, not taken from the viewport; the viewport only says how it
// drew each one.
//
// The parent notes CLOCK_MONOTONIC before it starts the child, so the first-frame figure runs from
// the process's start. Runs of the sizes take turns, so that the machine's load falls on all alike.

#include "app/Application.h"
#include "collection/globals.h"
#include "coverflow/ContinuousTrackBar.h"
#include "coverflow/CoverFlowController.h"
#include "coverflow/CoverFlowFocus.h"
#include "coverflow/CoverFlowWindow.h"
#include "coverflow/CoverFont.h"
#include "picturecache/PictureCaches.h"
#include "scene3d/Animator.h"
#include "scene3d/Layout3D.h"
#include "scene3d/ScreenSpace.h"
#include "scene3d/Viewport3D.h"
#include "support/ChildRun.h"
#include "support/Statistics.h"
#include "support/SyntheticCollection.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSurfaceFormat>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

const char* const kChild = "--child";
const char* const kStartOnly = "--start-only";

// ---- the child: the program with a few observers ---------------------------------------------

// Moves of the current cover, with the pause before the next: a step relative to the current index
// (the window's own moves: it sets the track bar after), the End or Home key pressed on the cover
// flow, or the track bar's thumb dragged to a place along the collection (a fraction of its
// length) in small steps, as a hand drags it.
struct Move {
    enum class Kind { Step, End, Home, Drag };
    Kind kind = Kind::Step;
    int delta = 0;
    double dragTo = 0;
    int pauseMs = 600;
};
constexpr Move step(int delta, int pauseMs) {
    return Move{Move::Kind::Step, delta, 0, pauseMs};
}
constexpr Move key(Move::Kind kind) {
    return Move{kind, 0, 0, 700};
}
constexpr Move drag(double to) {
    return Move{Move::Kind::Drag, 0, to, 700};
}
// Steps, pages, jumps, changes within half a second of each other, and long ways along the
// collection, on which many covers cross the screen.
const Move kMoves[] = {step(1, 600),   step(1, 600),    step(3, 600),         step(-1, 600),
                       step(10, 600),  step(-10, 600),  step(1, 150),         step(1, 150),
                       step(1, 600),   step(-3, 600),   step(25, 600),        step(-25, 600),
                       step(2, 250),   step(2, 250),    step(-1, 600),        step(1, 600),
                       step(400, 600), step(-400, 600), key(Move::Kind::End), key(Move::Kind::Home),
                       drag(0.75),     drag(0.1),       key(Move::Kind::End), key(Move::Kind::Home)};
// A drag: this many changes of the thumb, this far apart.
constexpr int kDragSteps = 10;
constexpr int kDragStepMs = 16;

class Observer : public QObject {
public:
    // startOnly: no moves but one press of the End key once start-up has settled.
    explicit Observer(bool startOnly) : fStartOnly(startOnly) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !fShown && qobject_cast<TFrmMain*>(watched)) {
            fShown = true;
            fSinceTick.start();
            fSinceShown.start();
            auto* window = qobject_cast<TFrmMain*>(watched);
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
        reportNs("frame_ns", fFrameNs);
        reportPeakRss();
        std::printf("frames_short: %d\n", fFramesShort);
        std::printf("lacking_frames_short: %d\n", fLackingShort);
        std::printf("frames_long: %d\n", fFramesLong);
        std::printf("lacking_frames_long: %d\n", fLackingLong);
        std::printf("omitted_frames: %d\n", fOmittedFrames);
        std::printf("checked_frames: %d\n", fCheckedFrames);
        reportNs("end_start_ns", fEndStartNs);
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
        if (fFirstFrameNs != 0 && fMoveIndex < 0 && Animator::instance().runningCount() == 0 &&
            fViewport->pictures().pendingCount() == 0) {
            // Start-up has settled: begin the moves (or the one End press).
            fMoveIndex = 0;
            if (fStartOnly) {
                pressKey(Qt::Key_End);
                QTimer::singleShot(700, qApp, [] { FrmMain->close(); });
            } else {
                nextMove();
            }
        }
    }

    // How the covers that should be on screen were drawn: whether one was left out, whether one
    // lacked its picture.
    struct Check {
        bool omitted = false;
        bool lacking = false;
    };
    Check checkCovers() const {
        Check check;
        CoverFlowController* flow = FrmMain->coverFlow();
        const QSizeF viewport(fViewport->size());
        const std::optional<scene3d::Frame> flowFrame =
            FrmMain->CoverFlow->shownFrameUnder(*fViewport->root());
        if (!flowFrame)
            return check;
        for (int i = 0; i < flow->count(); ++i) {
            const TCoverFont* cover = flow->cover(i);
            if (!cover->isVisible() || cover->width() <= 0 || cover->height() <= 0)
                continue;
            const scene3d::Frame frame =
                scene3d::childFrame(*flowFrame, cover->position(), cover->rotationY(), cover->opacity());
            if (frame.opacity <= 0)
                continue;
            const scene3d::Frame drawn{scene3d::snapToPixels(frame.position, cover->size()), frame.angleY,
                                       frame.opacity};
            const std::optional<QRectF> bounds = scene3d::projectedBounds(drawn, cover->size(), viewport);
            if (bounds && !bounds->intersects(QRectF(QPointF(0, 0), viewport)))
                continue;
            const Viewport3D::LayerDrawing how = fViewport->drawing(cover);
            if (!how.drawn)
                check.omitted = true;
            else if (!how.complete)
                check.lacking = true;
        }
        return check;
    }

    void frameDrawn() {
        const Viewport3D::FrameStats stats = fViewport->lastFrame();
        if (fEndPressNs != 0) {
            fEndStartNs.push_back(monotonicNs() - fEndPressNs);
            fEndPressNs = 0;
        }
        if (fFirstFrameNs == 0 &&
            fViewport->wasDrawnComplete(FrmMain->coverFlow()->cover(FrmMain->coverIndex())))
            fFirstFrameNs = monotonicNs();
        if (fStartOnly)
            return;
        const Check check = checkCovers();
        ++fCheckedFrames;
        if (check.omitted)
            ++fOmittedFrames;
        if (fMoving && Animator::instance().runningCount() > 0) {
            fFrameNs.push_back(stats.paintNs);
            const bool longMove = std::abs(fDelta) > kShortMove;
            ++(longMove ? fFramesLong : fFramesShort);
            if (check.lacking || check.omitted)
                ++(longMove ? fLackingLong : fLackingShort);
            // As fast as frames can be drawn: the next one as soon as the loop is free.
            QTimer::singleShot(0, fViewport, [this] {
                Animator::instance().advance();
                fViewport->update();
            });
        }
    }

    // The key as the window gets it while the cover flow has the focus.
    void pressKey(Qt::Key key) {
        if (key == Qt::Key_End)
            fEndPressNs = monotonicNs();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(FrmMain->CoverFlowKeys, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(FrmMain->CoverFlowKeys, &release);
    }

    void dragStep(double from, double to, int done) {
        const double at = from + (to - from) * double(done) / kDragSteps;
        FrmMain->TrackBar->setFloatValue(at); // its change moves the covers, as a drag does
        if (done < kDragSteps)
            QTimer::singleShot(kDragStepMs, this, [=, this] { dragStep(from, to, done + 1); });
    }

    void nextMove() {
        if (fMoveIndex >= int(std::size(kMoves))) {
            // The last slide ends, then the run does.
            QTimer::singleShot(700, qApp, [] { FrmMain->close(); });
            return;
        }
        const Move move = kMoves[fMoveIndex++];
        const int current = FrmMain->coverIndex();
        const int last = FrmMain->coverFlow()->count() - 1;
        fMoving = true;
        switch (move.kind) {
        case Move::Kind::Step:
            fDelta = move.delta;
            FrmMain->SetCoverIndex(current + move.delta);
            FrmMain->TrackBar->setFloatValue(FrmMain->coverIndex());
            break;
        case Move::Kind::End:
            fDelta = last - current;
            pressKey(Qt::Key_End);
            break;
        case Move::Kind::Home:
            fDelta = -current;
            pressKey(Qt::Key_Home);
            break;
        case Move::Kind::Drag: {
            const double to = move.dragTo * last;
            fDelta = int(to) - current;
            dragStep(FrmMain->TrackBar->floatValue(), to, 1);
            break;
        }
        }
        fViewport->update();
        QTimer::singleShot(move.pauseMs + (move.kind == Move::Kind::Drag ? kDragSteps * kDragStepMs : 0),
                           this, [this] { nextMove(); });
    }

    bool fStartOnly = false;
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
    int fFramesShort = 0;
    int fLackingShort = 0; // on moves of up to kShortMove covers
    int fFramesLong = 0;
    int fLackingLong = 0; // on longer ones
    int fOmittedFrames = 0;
    int fCheckedFrames = 0;
    int fDelta = 0;
    qint64 fEndPressNs = 0;
    std::vector<qint64> fEndStartNs;
};

int runChild(int argc, char** argv, const QString& collection, bool startOnly) {
    // No wait for the display's refresh: frames are drawn as fast as they can be.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);

    Application app(argc, argv);
    setProgramArguments({QCoreApplication::applicationFilePath(), collection});
    Observer observer(startOnly);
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
    int framesShort = 0;
    int lackingShort = 0;
    int framesLong = 0;
    int lackingLong = 0;
    int omittedFrames = 0;
    int checkedFrames = 0;
    std::vector<double> endStartMs;
};

ChildRun runOnce(const QString& collection, bool startOnly) {
    QStringList arguments{QString::fromLatin1(kChild), collection};
    if (startOnly)
        arguments.append(QString::fromLatin1(kStartOnly));
    const ChildReport report = runChild(arguments, collection);
    ChildRun run;
    run.firstFrameMs = report.msSinceStart("first_frame_clock_ns");
    run.maxStallMs = report.value("max_stall_ms").toDouble();
    run.framesShort = report.value("frames_short").toInt();
    run.lackingShort = report.value("lacking_frames_short").toInt();
    run.framesLong = report.value("frames_long").toInt();
    run.lackingLong = report.value("lacking_frames_long").toInt();
    run.omittedFrames = report.value("omitted_frames").toInt();
    run.checkedFrames = report.value("checked_frames").toInt();
    run.maxRssMb = report.value("maxrss_kb").toDouble() / 1024.0;
    run.endStartMs = report.msList("end_start_ns");
    if (run.firstFrameMs <= 0)
        qFatal("the program never drew its current cover with the picture on %s", qPrintable(collection));
    const std::vector<double> frames = report.msList("frame_ns");
    run.frames = int(frames.size());
    run.frameMedianMs = median(frames);
    run.frameP99Ms = percentile(frames, 0.99);
    return run;
}

struct Size {
    int families = 0;
    bool startOnly = false;
    int distinctPictures = 0;
};

struct Figures {
    std::vector<double> first, stall, frameMedian, frameP99, rss, lackingLongPct, lackingShortPct, endStart;
    int omittedFrames = 0;
    int checkedFrames = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && qstrcmp(argv[1], kChild) == 0)
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]),
                        argc >= 4 && qstrcmp(argv[3], kStartOnly) == 0);

    QGuiApplication app(argc, argv);
    // Five runs of each size unless LETTRINO_BENCH_RUNS says otherwise.
    const int kRuns = qEnvironmentVariableIsSet("LETTRINO_BENCH_RUNS")
                          ? std::max(1, qEnvironmentVariableIntValue("LETTRINO_BENCH_RUNS"))
                          : 5;
    const Size sizes[] = {{1000, false, 0}, {10000, false, 0}, {100000, true, 1000}};
    std::map<int, QString> collections;
    for (const Size& size : sizes) {
        collections[size.families] =
            makeSyntheticCollection(benchScratchDir(), {size.families, 4, {300, 200}, size.distinctPictures});
        runOnce(collections[size.families], size.startOnly); // page cache and fontconfig warm
    }
    std::map<int, Figures> figures;
    for (int i = 0; i < kRuns; ++i) {
        for (const Size& size : sizes) {
            const ChildRun run = runOnce(collections[size.families], size.startOnly);
            Figures& f = figures[size.families];
            f.first.push_back(run.firstFrameMs);
            f.rss.push_back(run.maxRssMb);
            f.endStart.insert(f.endStart.end(), run.endStartMs.begin(), run.endStartMs.end());
            std::fprintf(stderr, "coverflow %d run %d: first %.0f ms, rss %.0f MB, End starts its slide in",
                         size.families, i, run.firstFrameMs, run.maxRssMb);
            for (double ms : run.endStartMs)
                std::fprintf(stderr, " %.1f", ms);
            std::fprintf(stderr, " ms");
            if (!size.startOnly) {
                f.stall.push_back(run.maxStallMs);
                f.frameMedian.push_back(run.frameMedianMs);
                f.frameP99.push_back(run.frameP99Ms);
                f.lackingLongPct.push_back(run.framesLong ? 100.0 * run.lackingLong / run.framesLong : 0);
                f.lackingShortPct.push_back(run.framesShort ? 100.0 * run.lackingShort / run.framesShort : 0);
                f.omittedFrames += run.omittedFrames;
                f.checkedFrames += run.checkedFrames;
                std::fprintf(
                    stderr,
                    ", %d frames sliding, median %.2f ms, p99 %.2f ms; lacking a picture in %d of %d "
                    "frames on long moves, %d of %d on short ones; a cover left out in %d of %d "
                    "frames; stall %.1f ms",
                    run.frames, run.frameMedianMs, run.frameP99Ms, run.lackingLong, run.framesLong,
                    run.lackingShort, run.framesShort, run.omittedFrames, run.checkedFrames, run.maxStallMs);
            }
            std::fprintf(stderr, "\n");
        }
    }

    // Medians of the runs.
    const Figures& small = figures[1000];
    const Figures& large = figures[10000];
    const Figures& huge = figures[100000];
    for (const auto& [families, f] : figures) {
        if (!f.frameMedian.empty()) {
            std::printf("coverflow_%d_frame_median_ms: %.2f ms\n", families, median(f.frameMedian));
            std::printf("coverflow_%d_frame_p99_ms: %.2f ms\n", families, median(f.frameP99));
            std::printf("coverflow_%d_lacking_long_pct: %.2f %%\n", families, median(f.lackingLongPct));
            std::printf("coverflow_%d_lacking_short_pct: %.2f %%\n", families, median(f.lackingShortPct));
        }
        std::printf("first_frame_%d_ms: %.0f ms\n", families, median(f.first));
        std::printf("coverflow_end_start_%d_ms: %.1f ms\n", families, median(f.endStart));
        std::printf("peak_rss_%d_mb: %.0f MB\n", families, median(f.rss));
    }
    std::printf("coverflow_10000_vs_1000_frame_median: %.2f\n",
                median(large.frameMedian) / median(small.frameMedian));
    std::printf("first_frame_10000_vs_1000: %.2f\n", median(large.first) / median(small.first));
    std::printf("first_frame_100000_ms: %.0f ms\n", median(huge.first));
    std::printf("peak_rss_10000_vs_1000: %.2f\n", median(large.rss) / median(small.rss));
    std::printf("coverflow_1000_frame_p99_ms: %.2f ms\n", median(small.frameP99));
    std::printf("coverflow_lacking_long_pct: %.2f %%\n",
                std::max(median(small.lackingLongPct), median(large.lackingLongPct)));
    std::printf("coverflow_omitted_frames: %d (of %d frames checked)\n",
                small.omittedFrames + large.omittedFrames, small.checkedFrames + large.checkedFrames);
    std::printf("event_loop_max_stall_ms: %.1f ms\n", std::max(median(small.stall), median(large.stall)));
    std::fflush(stdout);
    return 0;
}
