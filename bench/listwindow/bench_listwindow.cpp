// The list window end to end: the real program (Application with /nogl) started as a child process
// on synthetic collections of 1,000 and 10,000 families with 300 x 200 pictures.
//
// The child reports, on its standard output:
//   list_shown_clock_ns    CLOCK_MONOTONIC when the list window was shown
//   first_row_clock_ns     CLOCK_MONOTONIC when every tile of the first row had been drawn with its
//                          picture
//   frame_ns ...           paint time of every frame drawn while the list scrolled down at the
//                          wheel's speed (a notch every kNotchMs, each animated)
//   lacking_frames         frames of those in which a tile on screen lacked its picture
//   max_stall_ms           the longest the event loop was blocked while scrolling
//   maxrss_kb              the process's peak resident memory
// The parent notes CLOCK_MONOTONIC before it starts the child, so the first-row figure runs from
// the process's start.

#include "listwindow/ListWindow.h"
#include "listwindow/TileGrid.h"
#include "support/ChildRun.h"
#include "support/ProgramChild.h"
#include "support/StallWatch.h"
#include "support/Statistics.h"
#include "support/SyntheticCollection.h"

#include <QGuiApplication>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

namespace {

const char* const kChild = "--child";
// A brisk turn of the wheel: a notch every this many milliseconds.
constexpr int kNotchMs = 50;
// How far the list scrolls: through this many families (all of a smaller collection).
constexpr int kScrolledFamilies = 1000;

// ---- the child: the program with a few observers ---------------------------------------------

enum class Mode { FirstRow, Scroll };

class Observer : public ProgramObserver {
public:
    explicit Observer(Mode mode) : fMode(mode) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !fList && qobject_cast<TForm3*>(watched)) {
            fShownNs = monotonicNs();
            fList = static_cast<TForm3*>(watched)->ListBox1;
            connect(fList, &TileGrid::frameDrawn, this,
                    [this](const TileGrid::FrameStats& s) { frameDrawn(s); });
        }
        return QObject::eventFilter(watched, event);
    }

    void report() const override {
        std::printf("list_shown_clock_ns: %lld\n", static_cast<long long>(fShownNs));
        std::printf("first_row_clock_ns: %lld\n", static_cast<long long>(fFirstRowNs));
        reportNs("frame_ns", fFrameNs);
        std::printf("lacking_frames: %d\n", fLackingFrames);
        std::printf("max_stall_ms: %.2f\n", fStalls.longestStallMs());
        reportPeakRss();
        std::fflush(stdout);
    }

private:
    void frameDrawn(const TileGrid::FrameStats& stats) {
        if (fFirstRowNs == 0) {
            const int columns = fList->columns();
            for (const int row : stats.drawn) {
                if (row < columns &&
                    std::find(stats.lacking.begin(), stats.lacking.end(), row) == stats.lacking.end())
                    fFirstRowDone.insert(row);
            }
            if (stats.scrollValue == 0 && int(fFirstRowDone.size()) >= columns) {
                fFirstRowNs = monotonicNs();
                if (fMode == Mode::FirstRow)
                    QTimer::singleShot(0, qApp, [] { Form3->close(); });
                else
                    QTimer::singleShot(300, this, [this] { startScrolling(); });
            }
            return;
        }
        if (fScrolling) {
            fFrameNs.push_back(stats.paintNs);
            if (!stats.lacking.empty())
                ++fLackingFrames;
        }
    }

    void startScrolling() {
        fScrolling = true;
        const int rows = (std::min(kScrolledFamilies, fList->model()->rowCount()) + fList->columns() - 1) /
                         fList->columns();
        fScrollEnd = std::min(fList->verticalScrollBar()->maximum(), rows * fList->tileSize().height());
        fNotches.setInterval(kNotchMs);
        connect(&fNotches, &QTimer::timeout, this, [this] { notch(); });
        fNotches.start();
        fStalls.start();
    }

    void notch() {
        if (fList->scrollTarget() >= fScrollEnd) {
            fNotches.stop();
            // The last slide ends, then the run does.
            QTimer::singleShot(400, qApp, [] { Form3->close(); });
            return;
        }
        QWidget* content = fList->viewport();
        const QPointF at(content->width() / 2.0, content->height() / 2.0);
        QWheelEvent wheel(at, content->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(content, &wheel);
    }

    Mode fMode;
    TileGrid* fList = nullptr;
    qint64 fShownNs = 0;
    qint64 fFirstRowNs = 0;
    std::set<int> fFirstRowDone;
    bool fScrolling = false;
    int fScrollEnd = 0;
    QTimer fNotches;
    StallWatch fStalls{2};
    std::vector<qint64> fFrameNs;
    int fLackingFrames = 0;
};

int runChild(int argc, char** argv, Mode mode, const QString& collection) {
    return runProgram(argc, argv, {collection, QStringLiteral("/nogl")}, FrameWait::Display,
                      [mode] { return std::make_unique<Observer>(mode); });
}

// ---- the parent ------------------------------------------------------------------------------

struct ChildRun {
    double shownMs = 0;
    double firstRowMs = 0;
    FrameTimes frames;
    double maxStallMs = 0;
    double maxRssMb = 0;
    int lackingFrames = 0;
};

ChildRun runOnce(const QString& collection, Mode mode) {
    const ChildReport report =
        runChild({QString::fromLatin1(kChild),
                  mode == Mode::Scroll ? QStringLiteral("scroll") : QStringLiteral("first"), collection},
                 collection);
    ChildRun run;
    run.shownMs = report.msSinceStart("list_shown_clock_ns");
    run.firstRowMs = report.msSinceStart("first_row_clock_ns");
    run.lackingFrames = report.value("lacking_frames").toInt();
    run.maxStallMs = report.value("max_stall_ms").toDouble();
    run.maxRssMb = report.value("maxrss_kb").toDouble() / 1024.0;
    if (run.firstRowMs <= 0)
        qFatal("the program never drew the first row with its pictures on %s", qPrintable(collection));
    run.frames = frameTimes(report.msList("frame_ns"));
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && qstrcmp(argv[1], kChild) == 0)
        return runChild(argc, argv, qstrcmp(argv[2], "scroll") == 0 ? Mode::Scroll : Mode::FirstRow,
                        QString::fromLocal8Bit(argv[3]));

    QGuiApplication app(argc, argv);
    constexpr int kFirstRowRuns = 5;
    constexpr int kScrollRuns = 3;
    double worstP99 = 0;
    for (const int families : {1000, 10000}) {
        const QString collection = makeSyntheticCollection(benchScratchDir(), {families, 4, {300, 200}});
        runOnce(collection, Mode::FirstRow); // page cache and fontconfig warm, as for a second start
        std::vector<double> shown, first;
        for (int i = 0; i < kFirstRowRuns; ++i) {
            const ChildRun run = runOnce(collection, Mode::FirstRow);
            shown.push_back(run.shownMs);
            first.push_back(run.firstRowMs);
            std::fprintf(stderr, "list %d start %d: shown %.0f ms, first row %.0f ms\n", families, i,
                         run.shownMs, run.firstRowMs);
        }
        std::vector<double> frameMedian, frameP99, rss, stall;
        for (int i = 0; i < kScrollRuns; ++i) {
            const ChildRun run = runOnce(collection, Mode::Scroll);
            frameMedian.push_back(run.frames.medianMs);
            frameP99.push_back(run.frames.p99Ms);
            rss.push_back(run.maxRssMb);
            stall.push_back(run.maxStallMs);
            std::fprintf(stderr,
                         "list %d scroll %d: %d frames (%d with a tile lacking its picture), median %.2f ms, "
                         "p99 %.2f ms, stall %.1f ms, rss %.0f MB\n",
                         families, i, run.frames.count, run.lackingFrames, run.frames.medianMs,
                         run.frames.p99Ms, run.maxStallMs, run.maxRssMb);
        }
        // Medians of the runs.
        std::printf("list_shown_%d_ms: %.0f ms\n", families, median(shown));
        std::printf("list_first_row_%d_ms: %.0f ms\n", families, median(first));
        std::printf("list_scroll_%d_frame_median_ms: %.2f ms\n", families, median(frameMedian));
        std::printf("list_scroll_%d_frame_p99_ms: %.2f ms\n", families, median(frameP99));
        std::printf("list_scroll_%d_max_stall_ms: %.1f ms\n", families, median(stall));
        std::printf("list_peak_rss_%d_mb: %.0f MB\n", families, median(rss));
        worstP99 = std::max(worstP99, median(frameP99));
        std::fflush(stdout);
    }
    // The larger of the two collections' figures.
    std::printf("list_scroll_p99_ms: %.2f ms\n", worstP99);
    return 0;
}
