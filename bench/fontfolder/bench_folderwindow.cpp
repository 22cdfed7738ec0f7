// A folder of font files opened by the program itself (Application, TFrmMain, started as a child
// process on the folder as a user starts it on the command line), against a prepared collection of
// as many families with 300 x 200 pictures:
//   folder_first_frame_noto_{cold,warm}_ms   Debian's fonts-noto-core (about 190 families), unpacked
//                                            by scripts/bench; only where it is there
//   folder_first_frame_2000_{cold,warm}_ms   about 2,000 families made from real font files with
//                                            renamed families
//   prepared_first_frame_{N}_{cold,warm}_ms  a prepared collection of the same number of families
//   folder_first_frame_*_warm_vs_prepared    the warm folder against the warm prepared collection
//   folder_lacking_long_pct_2000, prepared_lacking_long_pct_2000
//                                            of the frames drawn while covers slid on long moves
//                                            (End, Home, 400 covers either way, drags of the
//                                            thumb), those in which a cover drawn lacked its
//                                            picture (neither full nor reduced)
// The first frame runs from the process's start to the end of the first frame that drew the
// current cover with its picture. "Cold" is without the program's cache (the folder's kept scan,
// the reduced pictures, the writing systems); "warm" with what the run before kept. The font files
// and pictures are in the system's page cache after the first run in both (dropping it would slow
// everybody else on the machine). Median of LETTRINO_BENCH_RUNS runs (default 5), the kinds taking
// turns so that the machine's load falls on all alike.

#include "FontFolders.h"
#include "coverflow/ContinuousTrackBar.h"
#include "coverflow/CoverFlowController.h"
#include "coverflow/CoverFlowFocus.h"
#include "coverflow/CoverFlowWindow.h"
#include "coverflow/CoverFont.h"
#include "picturecache/PictureCaches.h"
#include "picturecache/ReducedPictureStore.h"
#include "scene3d/Animator.h"
#include "scene3d/Viewport3D.h"
#include "support/ChildRun.h"
#include "support/NotoFolder.h"
#include "support/ProgramChild.h"
#include "support/Statistics.h"
#include "support/SyntheticCollection.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

const char* const kChild = "--child";
constexpr int kFolderFamilies = 2000;
constexpr int kLongMove = 25;

// ---- the child: the program with an observer -------------------------------------------------

// The long ways along the collection: steps of 400 covers, End and Home, drags of the thumb.
struct Move {
    enum class Kind { Step, End, Home, Drag };
    Kind kind;
    double amount; // covers for a step, the place along the collection for a drag
};
const Move kMoves[] = {{Move::Kind::End, 0},     {Move::Kind::Home, 0},    {Move::Kind::Step, 400},
                       {Move::Kind::Step, -400}, {Move::Kind::Drag, 0.75}, {Move::Kind::Drag, 0.1},
                       {Move::Kind::End, 0},     {Move::Kind::Home, 0}};
constexpr int kPauseMs = 700;
constexpr int kDragSteps = 10;
constexpr int kDragStepMs = 16;

class Observer : public ProgramObserver {
public:
    explicit Observer(bool moves) : fMoves(moves) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !fViewport && qobject_cast<TFrmMain*>(watched)) {
            fViewport = FrmMain->Viewport3D;
            fViewport->setFrameTiming(Viewport3D::FrameTiming::Finish);
            connect(fViewport, &Viewport3D::frameDrawn, this, [this] { frameDrawn(); });
            fSettle.setInterval(5);
            connect(&fSettle, &QTimer::timeout, this, [this] { settle(); });
            fSettle.start();
        }
        return QObject::eventFilter(watched, event);
    }

    void report() const override {
        std::printf("first_frame_clock_ns: %lld\n", static_cast<long long>(fFirstFrameNs));
        std::printf("families: %d\n", FrmMain ? FrmMain->coverFlow()->count() : 0);
        std::printf("frames_long: %d\n", fFramesLong);
        std::printf("lacking_frames_long: %d\n", fLackingLong);
        std::fflush(stdout);
    }

private:
    // Whether a cover the viewport drew lacked its picture.
    bool lacking() const {
        CoverFlowController* flow = FrmMain->coverFlow();
        for (int i = 0; i < flow->count(); ++i) {
            const Viewport3D::LayerDrawing how = fViewport->drawing(flow->cover(i));
            if (how.drawn && !how.complete)
                return true;
        }
        return false;
    }

    void frameDrawn() {
        if (fFirstFrameNs == 0 &&
            fViewport->wasDrawnComplete(FrmMain->coverFlow()->cover(FrmMain->coverIndex())))
            fFirstFrameNs = monotonicNs();
        if (!fMoving || Animator::instance().runningCount() == 0)
            return;
        if (std::abs(fDelta) > kLongMove) {
            ++fFramesLong;
            if (lacking())
                ++fLackingLong;
        }
        // As fast as frames can be drawn: the next one as soon as the loop is free.
        QTimer::singleShot(0, fViewport, [this] {
            Animator::instance().advance();
            fViewport->update();
        });
    }

    void settle() {
        // The reduced pictures kept for the next run built too, so that a warm run has them.
        if (fFirstFrameNs == 0 || Animator::instance().runningCount() != 0 ||
            fViewport->pictures().pendingCount() != 0 || !fViewport->pictures().keptReduced().isSettled())
            return;
        fSettle.stop();
        if (!fMoves) {
            QTimer::singleShot(0, qApp, [] { FrmMain->close(); });
            return;
        }
        nextMove();
    }

    void pressKey(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(FrmMain->CoverFlowKeys, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(FrmMain->CoverFlowKeys, &release);
    }

    void dragStep(double from, double to, int done) {
        FrmMain->TrackBar->setFloatValue(from + (to - from) * double(done) / kDragSteps);
        if (done < kDragSteps)
            QTimer::singleShot(kDragStepMs, this, [=, this] { dragStep(from, to, done + 1); });
    }

    void nextMove() {
        if (fMoveIndex >= int(std::size(kMoves))) {
            QTimer::singleShot(kPauseMs, qApp, [] { FrmMain->close(); });
            return;
        }
        const Move move = kMoves[fMoveIndex++];
        const int current = FrmMain->coverIndex();
        const int last = FrmMain->coverFlow()->count() - 1;
        fMoving = true;
        switch (move.kind) {
        case Move::Kind::Step:
            fDelta = std::clamp(current + int(move.amount), 0, last) - current;
            FrmMain->SetCoverIndex(current + fDelta);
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
        case Move::Kind::Drag:
            fDelta = int(move.amount * last) - current;
            dragStep(FrmMain->TrackBar->floatValue(), move.amount * last, 1);
            break;
        }
        fViewport->update();
        QTimer::singleShot(kPauseMs + (move.kind == Move::Kind::Drag ? kDragSteps * kDragStepMs : 0), this,
                           [this] { nextMove(); });
    }

    bool fMoves = false;
    Viewport3D* fViewport = nullptr;
    QTimer fSettle;
    qint64 fFirstFrameNs = 0;
    int fMoveIndex = 0;
    bool fMoving = false;
    int fDelta = 0;
    int fFramesLong = 0;
    int fLackingLong = 0;
};

int runChild(int argc, char** argv, const QString& collection, bool moves) {
    // As the user starts it: the folder (or the collection) on the command line.
    return runProgram(argc, argv, {collection}, FrameWait::None,
                      [moves] { return std::make_unique<Observer>(moves); });
}

// ---- the parent ------------------------------------------------------------------------------

struct Run {
    double firstFrameMs = 0;
    int families = 0;
    int framesLong = 0;
    int lackingLong = 0;
};

Run runOnce(const QString& collection, bool moves, const QString& cacheHome) {
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome));
    const ChildReport report = runChild(
        {QString::fromLatin1(kChild), collection, moves ? QStringLiteral("moves") : QStringLiteral("start")},
        collection);
    Run run;
    run.firstFrameMs = report.msSinceStart("first_frame_clock_ns");
    run.families = report.value("families").toInt();
    run.framesLong = report.value("frames_long").toInt();
    run.lackingLong = report.value("lacking_frames_long").toInt();
    if (run.firstFrameMs <= 0)
        qFatal("the program never drew its current cover with its picture on %s", qPrintable(collection));
    return run;
}

struct Subject {
    QString name;       // in the figures' names
    QString collection; // what the program is started on
    bool folder = false;
    bool moves = false; // the long moves after the start, for the frames lacking pictures
};

struct Figures {
    std::vector<double> cold, warm, lackingPct;
    int families = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && qstrcmp(argv[1], kChild) == 0)
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "moves") == 0);

    QGuiApplication app(argc, argv);
    const int runs = benchRuns(5);
    const QString scratch = benchScratchDir();
    std::vector<Subject> subjects;
    if (const QString noto = notoFolder(); !noto.isEmpty()) {
        subjects.push_back({QStringLiteral("noto"), noto, true, false});
    } else {
        std::fprintf(stderr,
                     "bench_folderwindow: no fonts-noto-core folder (LETTRINO_NOTO_DIR); Noto skipped\n");
    }
    subjects.push_back({QString::number(kFolderFamilies),
                        makeRenamedFamilies(scratch, kFolderFamilies, scriptFixtureFonts()), true, true});

    // A run of each first: the page cache warm, and the number of families a prepared collection
    // of the same size needs.
    std::map<QString, QString> warmHome;
    const auto freshHome = [](const QString& name) {
        return freshScratchFolder(QStringLiteral("folderwindow-cache-") + name);
    };
    std::vector<Subject> all;
    for (const Subject& folder : subjects) {
        const QString home = freshHome(folder.name);
        const Run first = runOnce(folder.collection, false, home);
        warmHome[folder.name] = home;
        all.push_back(folder);
        const QString prepared = makeSyntheticCollection(scratch, {first.families, 4, {300, 200}, 0});
        const Subject twin{QStringLiteral("prepared-") + folder.name, prepared, false, folder.moves};
        const QString twinHome = freshHome(twin.name);
        runOnce(twin.collection, false, twinHome);
        warmHome[twin.name] = twinHome;
        all.push_back(twin);
        std::fprintf(stderr, "bench_folderwindow: %s: %d families\n", qPrintable(folder.name),
                     first.families);
    }

    std::map<QString, Figures> figures;
    for (int i = 0; i < runs; ++i) {
        for (const Subject& s : all) {
            Figures& f = figures[s.name];
            const Run cold = runOnce(s.collection, false, freshHome(s.name + QStringLiteral("-cold")));
            const Run warm = runOnce(s.collection, s.moves, warmHome[s.name]);
            f.cold.push_back(cold.firstFrameMs);
            f.warm.push_back(warm.firstFrameMs);
            f.families = warm.families;
            if (s.moves)
                f.lackingPct.push_back(warm.framesLong ? 100.0 * warm.lackingLong / warm.framesLong : 0);
            std::fprintf(stderr, "bench_folderwindow: %s run %d: cold %.0f ms, warm %.0f ms",
                         qPrintable(s.name), i, cold.firstFrameMs, warm.firstFrameMs);
            if (s.moves)
                std::fprintf(stderr, ", lacking a picture in %d of %d frames on long moves", warm.lackingLong,
                             warm.framesLong);
            std::fprintf(stderr, "\n");
        }
    }

    for (const Subject& s : subjects) {
        const Figures& folder = figures[s.name];
        const Figures& prepared = figures[QStringLiteral("prepared-") + s.name];
        const QByteArray name = s.name.toLatin1();
        std::printf("folder_first_frame_%s_cold_ms: %.0f ms\n", name.constData(), median(folder.cold));
        std::printf("folder_first_frame_%s_warm_ms: %.0f ms\n", name.constData(), median(folder.warm));
        std::printf("prepared_first_frame_%d_cold_ms: %.0f ms\n", prepared.families, median(prepared.cold));
        std::printf("prepared_first_frame_%d_warm_ms: %.0f ms\n", prepared.families, median(prepared.warm));
        std::printf("folder_first_frame_%s_warm_vs_prepared: %.2f\n", name.constData(),
                    median(folder.warm) / median(prepared.warm));
        if (s.moves) {
            std::printf("folder_lacking_long_pct_%s: %.2f %%\n", name.constData(), median(folder.lackingPct));
            std::printf("prepared_lacking_long_pct_%d: %.2f %%\n", prepared.families,
                        median(prepared.lackingPct));
        }
    }
    std::fflush(stdout);
    return 0;
}
