// Hostile pictures end to end: the real program (Application) started as a child process on
// collections of 24 families, in both windows, each run going through every family (End and Home
// in the cover flow, to the last row and back in the tile grid) before it closes:
//
//   harmless      24 previews of 300 x 200
//   huge          24 previews of 8192 x 4096 (flat PNGs of a few KB, 128 MiB each decoded)
//   scans         the harmless collection with a progressive JPEG of 30,000 scans of 8192 x 4096
//                 (1.2 MB) as the first preview, whose size every cover and tile takes
//
// Figures, medians of the runs, made by turns:
//   hostile_previews_<window>_peak_mb   the huge collection's peak resident memory, with the
//                                       harmless one's and the difference (at most +300 MB)
//   scans_jpeg_<window>_shown_ms        from the process's start to the window being shown, with
//                                       the harmless collection's (within 2,000 ms of it)
//
// The child reports, on its standard output:
//   shown_clock_ns   CLOCK_MONOTONIC when the window was shown
//   walked           1 when every cover or tile on screen had its picture at each stop, else 0
//   maxrss_kb        the process's peak resident memory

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
#include "support/ChildRun.h"
#include "support/ProgressiveJpeg.h"
#include "support/Statistics.h"
#include "support/SyntheticCollection.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

const char* const kChild = "--child";
constexpr int kFamilies = 24;
constexpr int kRuns = 3;

enum class Window { CoverFlow, List };

// ---- the child: the program, walked through --------------------------------------------------

class Walker : public QObject {
public:
    explicit Walker(Window window) : fWindow(window) {
        fPoll.setInterval(20);
        connect(&fPoll, &QTimer::timeout, this, [this] { step(); });
        fGiveUp.setSingleShot(true);
        connect(&fGiveUp, &QTimer::timeout, this, [this] { finish(false); });
        fGiveUp.start(120000);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && fShownNs == 0 &&
            (fWindow == Window::List ? qobject_cast<TForm3*>(watched) != nullptr
                                     : qobject_cast<TFrmMain*>(watched) != nullptr)) {
            fShownNs = monotonicNs();
            fPoll.start();
        }
        return QObject::eventFilter(watched, event);
    }

    void report() const {
        std::printf("shown_clock_ns: %lld\n", static_cast<long long>(fShownNs));
        std::printf("walked: %d\n", fWalked ? 1 : 0);
        reportPeakRss();
        std::fflush(stdout);
    }

private:
    bool settled() const {
        if (fWindow == Window::List)
            return fTilesComplete && fDrawnAt == Form3->ListBox1->verticalScrollBar()->value();
        return Animator::instance().runningCount() == 0 &&
               FrmMain->Viewport3D->pictures().pendingCount() == 0 &&
               FrmMain->Viewport3D->wasDrawnComplete(FrmMain->coverFlow()->cover(FrmMain->coverIndex()));
    }

    void step() {
        if (fWindow == Window::List && !fConnected) {
            fConnected = true;
            connect(Form3->ListBox1, &TileGrid::frameDrawn, this, [this](const TileGrid::FrameStats& s) {
                fTilesComplete = s.lacking.empty();
                fDrawnAt = s.scrollValue;
            });
            Form3->ListBox1->viewport()->update();
        }
        if (!settled())
            return;
        if (fPhase == 2) {
            finish(true);
            return;
        }
        const bool toEnd = fPhase++ == 0;
        if (fWindow == Window::List) {
            QScrollBar* bar = Form3->ListBox1->verticalScrollBar();
            bar->setValue(toEnd ? bar->maximum() : 0);
            fTilesComplete = false;
            Form3->ListBox1->viewport()->update();
            return;
        }
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, toEnd ? Qt::Key_End : Qt::Key_Home, Qt::NoModifier);
            QCoreApplication::sendEvent(FrmMain->CoverFlowKeys, &key);
        }
    }

    void finish(bool walked) {
        fWalked = walked;
        fPoll.stop();
        fGiveUp.stop();
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }

    Window fWindow;
    QTimer fPoll;
    QTimer fGiveUp;
    qint64 fShownNs = 0;
    int fPhase = 0;
    bool fWalked = false;
    bool fConnected = false;
    bool fTilesComplete = false;
    int fDrawnAt = -1;
};

int runChild(int argc, char** argv) {
    const Window window = qstrcmp(argv[2], "list") == 0 ? Window::List : Window::CoverFlow;
    Application app(argc, argv);
    QStringList args{QCoreApplication::applicationFilePath(), QString::fromLocal8Bit(argv[3])};
    if (window == Window::List)
        args.append(QStringLiteral("/nogl"));
    setProgramArguments(args);
    Walker walker(window);
    app.installEventFilter(&walker);
    const int status = app.run();
    walker.report();
    return status;
}

// ---- the parent ------------------------------------------------------------------------------

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A synthetic collection of 24 families whose previews are replaced as asked.
QString makeCollection(const QString& name, QSize previews, bool scansFirst) {
    const QString parent = benchScratchDir() + QStringLiteral("/hostile-") + name;
    const QString dir = makeSyntheticCollection(parent, {kFamilies, 4, {300, 200}});
    const QStringList images =
        QDir(dir + QStringLiteral("images")).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    if (images.size() != kFamilies)
        qFatal("the synthetic collection has %d previews", int(images.size()));
    if (previews != QSize(300, 200)) {
        for (int i = 0; i < images.size(); ++i) {
            QImage image(previews, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 15, 200, 220));
            if (!image.save(dir + QStringLiteral("images/") + images.at(i), "png"))
                qFatal("cannot write a preview");
        }
    }
    if (scansFirst) {
        // The first family in catalogue order is the first by name in the synthetic collection.
        writeFile(dir + QStringLiteral("images/") + images.first(),
                  progressiveJpeg(QSize(8192, 4096), 30000));
    }
    return dir;
}

struct Run {
    double shownMs = 0;
    double peakMb = 0;
};

Run runOnce(const QString& collection, Window window) {
    const ChildReport report =
        runChild({QString::fromLatin1(kChild),
                  window == Window::List ? QStringLiteral("list") : QStringLiteral("flow"), collection},
                 collection);
    if (report.value("walked") != "1")
        qFatal("the program did not show every picture of %s", qPrintable(collection));
    return {report.msSinceStart("shown_clock_ns"), report.value("maxrss_kb").toDouble() / 1024.0};
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && qstrcmp(argv[1], kChild) == 0)
        return runChild(argc, argv);

    QGuiApplication app(argc, argv);
    const QString harmless = makeCollection(QStringLiteral("harmless"), {300, 200}, false);
    const QString huge = makeCollection(QStringLiteral("huge"), {8192, 4096}, false);
    const QString scans = makeCollection(QStringLiteral("scans"), {300, 200}, true);
    for (const Window window : {Window::CoverFlow, Window::List}) {
        const char* name = window == Window::CoverFlow ? "coverflow" : "list";
        runOnce(harmless, window); // page cache and fontconfig warm, as for a second start
        std::vector<double> harmlessPeak, hugePeak, harmlessShown, scansShown;
        for (int i = 0; i < kRuns; ++i) {
            const Run a = runOnce(harmless, window);
            const Run b = runOnce(huge, window);
            const Run c = runOnce(scans, window);
            harmlessPeak.push_back(a.peakMb);
            harmlessShown.push_back(a.shownMs);
            hugePeak.push_back(b.peakMb);
            scansShown.push_back(c.shownMs);
            std::fprintf(stderr, "%s %d: harmless %.0f MB shown %.0f ms; huge %.0f MB; scans shown %.0f ms\n",
                         name, i, a.peakMb, a.shownMs, b.peakMb, c.shownMs);
        }
        std::printf(
            "hostile_previews_%s_peak_mb: %.0f MB (harmless %.0f MB, %+.0f MB; target at most +300)\n", name,
            median(hugePeak), median(harmlessPeak), median(hugePeak) - median(harmlessPeak));
        std::printf("scans_jpeg_%s_shown_ms: %.0f ms (harmless %.0f ms, %+.0f ms; target within 2000)\n",
                    name, median(scansShown), median(harmlessShown),
                    median(scansShown) - median(harmlessShown));
        std::fflush(stdout);
    }
    return 0;
}
