// The cover flow end to end: the real program (Application, TFrmMain) started as a child process
// on synthetic collections of 1,000 and 10,000 families with 300 x 200 pictures, in its own
// 974 x 556 window, drawn by whatever OpenGL the display offers (Mesa's llvmpipe under Xvfb), with
// no wait for the display's refresh; and on one of 100,000 families for its start only.
//
// Each size is run cold (no file of reduced pictures in the user's cache: it is built in the
// background meanwhile) and warm (the file there); what else the program keeps in the cache is
// there in both. Before the runs, one run per size builds the file and does nothing else: the
// build's time, the longest stall of the event loop from start-up's end until the build ended
// (start-up's own apart), and the file's size per family. Run with the program and its display pinned
// to two cores (scripts/bench --two-cores), it measures a small machine.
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
//   build_ns, build_stall_ms, startup_stall_ms, kept_pictures
//                         (building only) how long the build of the reduced pictures' file took,
//                         the event loop's longest stall meanwhile once start-up had settled (the
//                         current cover drawn, nothing animating or waited for) and before, the
//                         pictures it holds
//   omitted_frames        frames (from the window being shown on) in which a cover that should be
//                         on screen was not drawn at all
// Which covers should be on screen is worked out here for every frame, for every cover, from the
// covers' places and the projection, not taken from the viewport; the viewport only says how it
// drew each one.
//
// With LETTRINO_BENCH_FRAME_LOG set, each child also writes every frame it times on standard error
// (the move, the paint time, what the viewport drew and painted), for finding what a slow one did.
//
// The parent notes CLOCK_MONOTONIC before it starts the child, so the first-frame figure runs from
// the process's start. Runs of the sizes take turns, so that the machine's load falls on all alike.

#include "browse/FindBar.h"
#include "browse/YourTextControl.h"
#include "coverflow/ContinuousTrackBar.h"
#include "coverflow/CoverFlowController.h"
#include "coverflow/CoverFlowFocus.h"
#include "coverflow/CoverFlowWindow.h"
#include "coverflow/CoverFont.h"
#include "fontfiles/TextPictureSource.h"
#include "picturecache/PictureCaches.h"
#include "picturecache/ReducedPictureStore.h"
#include "scene3d/Animator.h"
#include "scene3d/Image2D.h"
#include "scene3d/Layout3D.h"
#include "scene3d/ScreenSpace.h"
#include "scene3d/Viewport3D.h"
#include "support/ChildRun.h"
#include "support/ProgramChild.h"
#include "support/Statistics.h"
#include "support/SyntheticCollection.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

const char* const kChild = "--child";
// What a child does: the moves, one End press once started (start), nothing but wait for the
// reduced pictures' file to be built (build), or type a text into the "Your text" field before its
// moves (own-text: keystrokes timed), so that every cover shows the text drawn from its family's
// own file.
enum class Mode { Moves, Start, Build, OwnText };
const char* const kModes[] = {"moves", "start", "build", "own-text"};
// The parent with this flag runs only the own-text comparison, on a collection whose families have
// real font files.
const char* const kOwnText = "--own-text";
// The text typed, one character per keystroke.
const QString kTyped = QStringLiteral("Sphinx of black quartz");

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

class Observer : public ProgramObserver {
public:
    explicit Observer(Mode mode)
        : fMode(mode), fStartOnly(mode == Mode::Start || mode == Mode::Build),
          fOwnText(mode == Mode::OwnText) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !fShown && qobject_cast<TFrmMain*>(watched)) {
            fShown = true;
            fSinceTick.start();
            fSinceShown.start();
            auto* window = qobject_cast<TFrmMain*>(watched);
            fViewport = window->Viewport3D;
            fViewport->setFrameTiming(Viewport3D::FrameTiming::Finish);
            connect(fViewport, &Viewport3D::frameDrawn, this, [this] { frameDrawn(); });
            if (fMode == Mode::Build) {
                ReducedPictureStore& store = window->Viewport3D->pictures().keptReduced();
                const auto settled = [this, &store](bool built, qint64 ns) {
                    fBuildNs = built ? ns : -1;
                    fKeptPictures = store.keptCount();
                    // -1: the build ended before start-up had settled.
                    fBuildStallMs = fStartUpSettled ? fStallSinceSettledMs : -1;
                    if (!fStartUpSettled)
                        fStartUpStallMs = fMaxStallMs;
                    QTimer::singleShot(0, qApp, [] { FrmMain->close(); });
                };
                if (store.isSettled())
                    settled(false, 0);
                else
                    connect(&store, &ReducedPictureStore::settled, this, settled);
            }
            fWatchdog.setTimerType(Qt::PreciseTimer);
            fWatchdog.setInterval(kTickMs);
            connect(&fWatchdog, &QTimer::timeout, this, [this] { tick(); });
            fWatchdog.start();
        }
        return QObject::eventFilter(watched, event);
    }

    void report() const override {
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
        if (fMode == Mode::Build) {
            std::printf("build_ns: %lld\n", static_cast<long long>(fBuildNs));
            std::printf("build_stall_ms: %.2f\n", fBuildStallMs);
            std::printf("startup_stall_ms: %.2f\n", fStartUpStallMs);
            std::printf("kept_pictures: %d\n", fKeptPictures);
        }
        reportNs("keystroke_ns", fKeystrokeNs);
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
        if (fStartUpSettled)
            fStallSinceSettledMs = std::max(fStallSinceSettledMs, gapMs - kTickMs);
        if (!fStartUpSettled && fFirstFrameNs != 0 && Animator::instance().runningCount() == 0 &&
            fViewport->pictures().pendingCount() == 0) {
            fStartUpSettled = true;
            fStartUpStallMs = fMaxStallMs;
        }
        if (fMode == Mode::Build)
            return;
        if (fStartUpSettled && fMoveIndex < 0) {
            // Start-up has settled: begin the moves (or the one End press).
            fMoveIndex = 0;
            if (fStartOnly) {
                pressKey(Qt::Key_End);
                QTimer::singleShot(700, qApp, [] { FrmMain->close(); });
            } else if (fOwnText) {
                FrmMain->yourText()->open();
                typeNext();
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

    // One more character of the text, as typing inserts it; its frame is waited for in frameDrawn.
    void typeNext() {
        if (fTypedCount >= kTyped.size()) {
            nextMove();
            return;
        }
        fKeyPressNs = monotonicNs();
        FrmMain->yourText()->bar()->field()->insert(kTyped.mid(fTypedCount++, 1));
        fViewport->update();
    }

    // Whether the current cover was drawn, complete, with the text typed so far.
    bool showsTypedText() const {
        TCoverFont* cover = FrmMain->coverFlow()->cover(FrmMain->coverIndex());
        const std::optional<TextPictureRequest> request = textPictureRequest(cover->image()->source());
        return request && request->text == kTyped.left(fTypedCount) && fViewport->wasDrawnComplete(cover);
    }

    void frameDrawn() {
        const Viewport3D::FrameStats stats = fViewport->lastFrame();
        if (fKeyPressNs != 0 && showsTypedText()) {
            fKeystrokeNs.push_back(monotonicNs() - fKeyPressNs);
            fKeyPressNs = 0;
            QTimer::singleShot(120, this, [this] { typeNext(); });
        }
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
            if (fFrameLog)
                std::fprintf(
                    stderr,
                    "frame: move %d (%d covers) %.2f ms, %d drawn (%d reduced, %d lacking), painted %d "
                    "full %d reduced, %d read ahead, %d looked at, %d textures\n",
                    fMoveIndex, fDelta, double(stats.paintNs) / 1e6, stats.drawn, stats.reduced,
                    stats.lacking, stats.painted, stats.paintedReduced, stats.readAhead, stats.looked,
                    stats.textures);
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

    Mode fMode = Mode::Moves;
    bool fStartOnly = false;
    bool fOwnText = false;
    int fTypedCount = 0;
    qint64 fKeyPressNs = 0;
    std::vector<qint64> fKeystrokeNs;
    bool fShown = false;
    qint64 fBuildNs = 0;
    int fKeptPictures = 0;
    double fBuildStallMs = 0;
    Viewport3D* fViewport = nullptr;
    QTimer fWatchdog;
    QElapsedTimer fSinceTick;
    QElapsedTimer fSinceShown;
    double fMaxStallMs = 0;
    double fMaxStallAtMs = 0;
    // Start-up has settled: the current cover drawn with its picture, nothing animating, no picture
    // waited for.
    bool fStartUpSettled = false;
    double fStartUpStallMs = 0;      // the longest stall until then
    double fStallSinceSettledMs = 0; // and since
    const bool fFrameLog = qEnvironmentVariableIsSet("LETTRINO_BENCH_FRAME_LOG");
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

int runChild(int argc, char** argv, const QString& collection, Mode mode) {
    return runProgram(argc, argv, {collection}, FrameWait::None,
                      [mode] { return std::make_unique<Observer>(mode); });
}

// ---- the parent ------------------------------------------------------------------------------

struct ChildRun {
    double firstFrameMs = 0;
    double maxStallMs = 0;
    FrameTimes frames;
    double maxRssMb = 0;
    int framesShort = 0;
    int lackingShort = 0;
    int framesLong = 0;
    int lackingLong = 0;
    int omittedFrames = 0;
    int checkedFrames = 0;
    std::vector<double> endStartMs;
    double buildS = 0;
    double startUpStallMs = 0;
    int keptPictures = 0;
    std::vector<double> keystrokeMs;
};

// One run of the child, with the user's cache in `cacheHome`.
ChildRun runOnce(const QString& collection, Mode mode, const QString& cacheHome) {
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome));
    const QStringList arguments{QString::fromLatin1(kChild), collection,
                                QString::fromLatin1(kModes[int(mode)])};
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
    run.keystrokeMs = report.msList("keystroke_ns");
    if (mode == Mode::Build) {
        const qint64 buildNs = report.value("build_ns").toLongLong();
        if (buildNs <= 0)
            qFatal("the reduced pictures of %s were not built", qPrintable(collection));
        run.buildS = double(buildNs) / 1e9;
        run.maxStallMs = report.value("build_stall_ms").toDouble();
        run.startUpStallMs = report.value("startup_stall_ms").toDouble();
        run.keptPictures = report.value("kept_pictures").toInt();
        return run;
    }
    if (run.firstFrameMs <= 0)
        qFatal("the program never drew its current cover with the picture on %s", qPrintable(collection));
    run.frames = frameTimes(report.msList("frame_ns"));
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

// The size of the one file of reduced pictures under a cache folder.
qint64 keptFileBytes(const QString& cacheHome) {
    qint64 bytes = 0;
    QDirIterator files(cacheHome + QStringLiteral("/lettrino/reduced-pictures"), QDir::Files);
    while (files.hasNext())
        bytes += QFileInfo(files.next()).size();
    return bytes;
}

} // namespace

// The cover flow with your text against the same collection with its pictures: 10,000 families
// whose variants are real font files (the distribution's DejaVu), the runs of both taking turns.
int ownTextComparison(int runs) {
    QStringList fonts;
    for (const char* name :
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf"})
        fonts << QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(name);
    const QString scratch = benchScratchDir();
    const QString collection = makeSyntheticCollection(scratch, {10000, 4, {300, 200}, 0}, fonts);
    // Both with the user's cache warm, the reduced pictures' file built (the figures are
    // the warm ones).
    const QString cacheHome = freshScratchFolder(QStringLiteral("cache-owntext"));
    runOnce(collection, Mode::Start, cacheHome); // page cache and fontconfig warm
    runOnce(collection, Mode::Build, cacheHome);
    std::vector<double> keystroke, p99Text, p99Pictures, lackingLong, rssText, rssPictures;
    for (int i = 0; i < runs; ++i) {
        const ChildRun pictures = runOnce(collection, Mode::Moves, cacheHome);
        const ChildRun text = runOnce(collection, Mode::OwnText, cacheHome);
        keystroke.insert(keystroke.end(), text.keystrokeMs.begin(), text.keystrokeMs.end());
        p99Text.push_back(text.frames.p99Ms);
        p99Pictures.push_back(pictures.frames.p99Ms);
        lackingLong.push_back(text.framesLong ? 100.0 * text.lackingLong / text.framesLong : 0);
        rssText.push_back(text.maxRssMb);
        rssPictures.push_back(pictures.maxRssMb);
        std::fprintf(
            stderr,
            "own text run %d: keystrokes %zu, median %.1f ms; frame p99 %.2f ms (pictures %.2f ms); "
            "lacking on long moves %d of %d frames (pictures %d of %d); rss %.0f MB (pictures %.0f MB)\n",
            i, text.keystrokeMs.size(), median(text.keystrokeMs), text.frames.p99Ms, pictures.frames.p99Ms,
            text.lackingLong, text.framesLong, pictures.lackingLong, pictures.framesLong, text.maxRssMb,
            pictures.maxRssMb);
    }
    std::printf("owntext_keystroke_ms: %.1f ms\n", median(keystroke));
    std::printf("owntext_frame_p99_ms: %.2f ms\n", median(p99Text));
    std::printf("owntext_vs_pictures_frame_p99: %.2f\n", median(p99Text) / median(p99Pictures));
    std::printf("owntext_lacking_long_pct: %.2f %%\n", median(lackingLong));
    std::printf("owntext_peak_rss_10000_mb: %.0f MB\n", median(rssText));
    std::printf("owntext_vs_pictures_peak_rss: %.2f\n", median(rssText) / median(rssPictures));
    std::fflush(stdout);
    return 0;
}

bool hasArgument(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], flag) == 0)
            return true;
    return false;
}

int main(int argc, char** argv) {
    if (argc >= 4 && qstrcmp(argv[1], kChild) == 0) {
        Mode mode = Mode::Moves;
        for (int m = 0; m < 4; ++m) {
            if (qstrcmp(argv[3], kModes[m]) == 0)
                mode = Mode(m);
        }
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]), mode);
    }

    QGuiApplication app(argc, argv);
    // Five runs of each size unless LETTRINO_BENCH_RUNS says otherwise.
    const int kRuns = benchRuns(5);
    if (hasArgument(argc, argv, kOwnText))
        return ownTextComparison(kRuns);
    const Size sizes[] = {{1000, false, 0}, {10000, false, 0}, {100000, true, 1000}};
    const QString scratch = benchScratchDir();
    const auto cacheHome = [](const QString& name) {
        return freshScratchFolder(QStringLiteral("cache-") + name);
    };
    // Cold: the user's cache as after an earlier run, but for the reduced pictures.
    const auto withoutReducedPictures = [](const QString& home) {
        QDir(home + QStringLiteral("/lettrino/reduced-pictures")).removeRecursively();
        return home;
    };
    std::map<int, QString> collections;
    std::map<int, QString> warmCache;
    std::map<int, QString> coldCache;
    std::map<int, ChildRun> builds;
    for (const Size& size : sizes) {
        collections[size.families] =
            makeSyntheticCollection(scratch, {size.families, 4, {300, 200}, size.distinctPictures});
        // The page cache, fontconfig and the rest of the user's cache warm; then the reduced
        // pictures built.
        coldCache[size.families] = cacheHome(QStringLiteral("cold-%1").arg(size.families));
        runOnce(collections[size.families], Mode::Start, coldCache[size.families]);
        warmCache[size.families] = cacheHome(QStringLiteral("warm-%1").arg(size.families));
        runOnce(collections[size.families], Mode::Start, warmCache[size.families]);
        withoutReducedPictures(warmCache[size.families]);
        builds[size.families] = runOnce(collections[size.families], Mode::Build, warmCache[size.families]);
        const ChildRun& build = builds[size.families];
        std::fprintf(stderr,
                     "coverflow %d: reduced pictures built in %.1f s (%d kept, %lld bytes), stall %.1f ms "
                     "(%.1f ms in start-up before)\n",
                     size.families, build.buildS, build.keptPictures,
                     static_cast<long long>(keptFileBytes(warmCache[size.families])), build.maxStallMs,
                     build.startUpStallMs);
    }
    std::map<std::pair<int, bool>, Figures> figures; // by size and warmth
    for (int i = 0; i < kRuns; ++i) {
        for (const Size& size : sizes) {
            for (const bool warm : {false, true}) {
                const QString home =
                    warm ? warmCache[size.families] : withoutReducedPictures(coldCache[size.families]);
                const ChildRun run =
                    runOnce(collections[size.families], size.startOnly ? Mode::Start : Mode::Moves, home);
                Figures& f = figures[{size.families, warm}];
                f.first.push_back(run.firstFrameMs);
                f.rss.push_back(run.maxRssMb);
                f.endStart.insert(f.endStart.end(), run.endStartMs.begin(), run.endStartMs.end());
                std::fprintf(stderr,
                             "coverflow %d %s run %d: first %.0f ms, rss %.0f MB, End starts its slide in",
                             size.families, warm ? "warm" : "cold", i, run.firstFrameMs, run.maxRssMb);
                for (double ms : run.endStartMs)
                    std::fprintf(stderr, " %.1f", ms);
                std::fprintf(stderr, " ms");
                if (!size.startOnly) {
                    f.stall.push_back(run.maxStallMs);
                    f.frameMedian.push_back(run.frames.medianMs);
                    f.frameP99.push_back(run.frames.p99Ms);
                    f.lackingLongPct.push_back(run.framesLong ? 100.0 * run.lackingLong / run.framesLong : 0);
                    f.lackingShortPct.push_back(run.framesShort ? 100.0 * run.lackingShort / run.framesShort
                                                                : 0);
                    f.omittedFrames += run.omittedFrames;
                    f.checkedFrames += run.checkedFrames;
                    std::fprintf(
                        stderr,
                        ", %d frames sliding, median %.2f ms, p99 %.2f ms; lacking a picture in %d of %d "
                        "frames on long moves, %d of %d on short ones; a cover left out in %d of %d "
                        "frames; stall %.1f ms",
                        run.frames.count, run.frames.medianMs, run.frames.p99Ms, run.lackingLong,
                        run.framesLong, run.lackingShort, run.framesShort, run.omittedFrames,
                        run.checkedFrames, run.maxStallMs);
                }
                std::fprintf(stderr, "\n");
            }
        }
    }

    // Medians of the runs, cold and warm; the figures are the warm ones unless named cold.
    for (const auto& [key, f] : figures) {
        const auto& [families, warm] = key;
        const char* w = warm ? "warm" : "cold";
        if (!f.frameMedian.empty()) {
            std::printf("coverflow_%d_%s_frame_median_ms: %.2f ms\n", families, w, median(f.frameMedian));
            std::printf("coverflow_%d_%s_frame_p99_ms: %.2f ms\n", families, w, median(f.frameP99));
            std::printf("coverflow_%d_%s_lacking_long_pct: %.2f %%\n", families, w, median(f.lackingLongPct));
            std::printf("coverflow_%d_%s_lacking_short_pct: %.2f %%\n", families, w,
                        median(f.lackingShortPct));
            std::printf("coverflow_%d_%s_omitted_frames: %d (of %d frames checked)\n", families, w,
                        f.omittedFrames, f.checkedFrames);
            std::printf("event_loop_max_stall_%d_%s_ms: %.1f ms\n", families, w, median(f.stall));
        }
        std::printf("first_frame_%d_%s_ms: %.0f ms\n", families, w, median(f.first));
        std::printf("coverflow_end_start_%d_%s_ms: %.1f ms\n", families, w, median(f.endStart));
        std::printf("peak_rss_%d_%s_mb: %.0f MB\n", families, w, median(f.rss));
    }
    for (const auto& [families, build] : builds) {
        std::printf("reduced_cache_build_%d_s: %.1f s\n", families, build.buildS);
        std::printf("reduced_cache_bytes_per_family_%d: %.0f bytes\n", families,
                    double(keptFileBytes(warmCache[families])) / families);
        if (build.maxStallMs < 0)
            std::printf(
                "event_loop_max_stall_while_building_%d_ms: none (built before start-up had settled)\n",
                families);
        else
            std::printf("event_loop_max_stall_while_building_%d_ms: %.1f ms\n", families, build.maxStallMs);
        std::printf("event_loop_max_stall_startup_while_building_%d_ms: %.1f ms\n", families,
                    build.startUpStallMs);
    }
    const Figures& small = figures[{1000, true}];
    const Figures& large = figures[{10000, true}];
    const Figures& huge = figures[{100000, true}];
    std::printf("coverflow_10000_vs_1000_frame_median: %.2f\n",
                median(large.frameMedian) / median(small.frameMedian));
    std::printf("coverflow_1000_frame_p99_ms: %.2f ms\n", median(small.frameP99));
    std::printf("coverflow_10000_frame_p99_ms: %.2f ms\n", median(large.frameP99));
    std::printf("coverflow_10000_vs_1000_frame_p99: %.2f\n", median(large.frameP99) / median(small.frameP99));
    std::printf("first_frame_10000_vs_1000: %.2f\n", median(large.first) / median(small.first));
    std::printf("first_frame_100000_ms: %.0f ms\n", median(huge.first));
    std::printf("peak_rss_10000_vs_1000: %.2f\n", median(large.rss) / median(small.rss));
    std::printf("coverflow_lacking_long_pct: %.2f %%\n",
                std::max(median(small.lackingLongPct), median(large.lackingLongPct)));
    std::printf("coverflow_omitted_frames: %d (of %d frames checked)\n",
                small.omittedFrames + large.omittedFrames, small.checkedFrames + large.checkedFrames);
    std::printf("coverflow_end_start_100000_vs_1000: %.2f\n", median(huge.endStart) / median(small.endStart));
    std::printf("event_loop_max_stall_ms: %.1f ms\n", std::max(median(small.stall), median(large.stall)));
    std::fflush(stdout);
    return 0;
}
