// Hostile pictures end to end: the real program (Application) started as a child process on
// collections of 24 families, in both windows, each run going through every family (End and Home
// in the cover flow, to the last row and back in the tile grid) before it closes:
//
//   harmless      24 previews of 300 x 200
//   huge          24 previews of 8192 x 4096 (flat PNGs of a few KB, 128 MiB each decoded)
//   huge-gif      the same as GIFs (some 20 KB each), which Qt's reader decodes whole before it
//                 scales them
//   scans         the harmless collection with a progressive JPEG of 30,000 scans of 8192 x 4096
//                 (1.2 MB) as the first preview, whose size every cover and tile takes
//
// Figures, medians of the runs, made by turns:
//   hostile_previews_<window>_peak_mb   the huge collection's peak resident memory, with the
//                                       harmless one's and the difference (at most +300 MB)
//   hostile_gif_previews_<window>_peak_mb   the same for the huge GIFs
//   scans_jpeg_<window>_shown_ms        from the process's start to the window being shown, with
//                                       the harmless collection's (within 2,000 ms of it)
//
// The child reports, on its standard output:
//   shown_clock_ns   CLOCK_MONOTONIC when the window was shown
//   walked           1 when every cover or tile on screen had its picture at each stop, else 0
//   maxrss_kb        the process's peak resident memory

#include "ProgramWalk.h"
#include "app/Application.h"
#include "collection/globals.h"
#include "support/ChildRun.h"
#include "support/ProgressiveJpeg.h"
#include "support/SolidGif.h"
#include "support/Statistics.h"
#include "support/SyntheticCollection.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <vector>

namespace {

const char* const kChild = "--child";
constexpr int kFamilies = 24;
constexpr int kRuns = 3;

enum class Window { CoverFlow, List };
// ---- the child: the program, walked through --------------------------------------------------

int runChild(int argc, char** argv) {
    const bool list = qstrcmp(argv[2], "list") == 0;
    Application app(argc, argv);
    QStringList args{QCoreApplication::applicationFilePath(), QString::fromLocal8Bit(argv[3])};
    if (list)
        args.append(QStringLiteral("/nogl"));
    setProgramArguments(args);
    qint64 shownNs = 0;
    bool walked = false;
    ProgramWalk walk(
        list ? ProgramWalk::Window::List : ProgramWalk::Window::CoverFlow, [&] { shownNs = monotonicNs(); },
        [&](bool complete) { walked = complete; });
    app.installEventFilter(&walk);
    const int status = app.run();
    std::printf("shown_clock_ns: %lld\n", static_cast<long long>(shownNs));
    std::printf("walked: %d\n", walked ? 1 : 0);
    reportPeakRss();
    std::fflush(stdout);
    return status;
}

// ---- the parent ------------------------------------------------------------------------------

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

enum class Previews { Harmless, Huge, HugeGif, ScansFirst };

// A synthetic collection of 24 families whose previews are replaced as asked.
QString makeCollection(const QString& name, Previews previews) {
    const QString parent = benchScratchDir() + QStringLiteral("/hostile-") + name;
    const QString dir = makeSyntheticCollection(parent, {kFamilies, 4, {300, 200}});
    const QStringList images =
        QDir(dir + QStringLiteral("images")).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    if (images.size() != kFamilies)
        qFatal("the synthetic collection has %d previews", int(images.size()));
    for (int i = 0; i < images.size(); ++i) {
        const QColor colour = QColor::fromHsv(i * 15, 200, 220);
        if (previews == Previews::Huge) {
            QImage image(QSize(8192, 4096), QImage::Format_RGB32);
            image.fill(colour);
            if (!image.save(dir + QStringLiteral("images/") + images.at(i), "png"))
                qFatal("cannot write a preview");
        } else if (previews == Previews::HugeGif) { // found by its .png name whatever its format
            writeFile(dir + QStringLiteral("images/") + images.at(i), solidGif(QSize(8192, 4096), colour));
        }
    }
    if (previews == Previews::ScansFirst) {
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
    const QString harmless = makeCollection(QStringLiteral("harmless"), Previews::Harmless);
    const QString huge = makeCollection(QStringLiteral("huge"), Previews::Huge);
    const QString hugeGif = makeCollection(QStringLiteral("huge-gif"), Previews::HugeGif);
    const QString scans = makeCollection(QStringLiteral("scans"), Previews::ScansFirst);
    for (const Window window : {Window::CoverFlow, Window::List}) {
        const char* name = window == Window::CoverFlow ? "coverflow" : "list";
        runOnce(harmless, window); // page cache and fontconfig warm, as for a second start
        std::vector<double> harmlessPeak, hugePeak, gifPeak, harmlessShown, scansShown;
        for (int i = 0; i < kRuns; ++i) {
            const Run a = runOnce(harmless, window);
            const Run b = runOnce(huge, window);
            const Run g = runOnce(hugeGif, window);
            const Run c = runOnce(scans, window);
            harmlessPeak.push_back(a.peakMb);
            harmlessShown.push_back(a.shownMs);
            hugePeak.push_back(b.peakMb);
            gifPeak.push_back(g.peakMb);
            scansShown.push_back(c.shownMs);
            std::fprintf(
                stderr,
                "%s %d: harmless %.0f MB shown %.0f ms; huge %.0f MB; huge GIFs %.0f MB; scans shown "
                "%.0f ms\n",
                name, i, a.peakMb, a.shownMs, b.peakMb, g.peakMb, c.shownMs);
        }
        std::printf(
            "hostile_previews_%s_peak_mb: %.0f MB (harmless %.0f MB, %+.0f MB; target at most +300)\n", name,
            median(hugePeak), median(harmlessPeak), median(hugePeak) - median(harmlessPeak));
        std::printf(
            "hostile_gif_previews_%s_peak_mb: %.0f MB (harmless %.0f MB, %+.0f MB; target at most +300)\n",
            name, median(gifPeak), median(harmlessPeak), median(gifPeak) - median(harmlessPeak));
        std::printf("scans_jpeg_%s_shown_ms: %.0f ms (harmless %.0f ms, %+.0f ms; target within 2000)\n",
                    name, median(scansShown), median(harmlessShown),
                    median(scansShown) - median(harmlessShown));
        std::fflush(stdout);
    }
    return 0;
}
