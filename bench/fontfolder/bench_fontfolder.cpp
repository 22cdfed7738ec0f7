// Opening a folder of font files as a collection: the folder's scan (every file read, its family
// found, its sample chosen and checked), without the cache and with it, median of five runs each.
//   folder_scan_noto_cold_ms / _warm_ms   Debian's fonts-noto-core (about 190 families), unpacked by
//                                         scripts/bench; printed only where it is there
//   folder_scan_2000_cold_ms / _warm_ms   about 2,000 families made from the fonts of other writing
//                                         systems that scripts/bootstrap installs, renamed
// "Cold" is without the program's cache of the scan; the files themselves are in the system's page
// cache after the first run (dropping it would slow everybody else on the machine).

#include "FontFolders.h"
#include "fontfolder/FolderScan.h"
#include "fontfolder/FolderScanCache.h"
#include "support/NotoFolder.h"
#include "support/Statistics.h"
#include "support/SyntheticCollection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 5;

struct Timings {
    double coldMs = 0;
    double warmMs = 0;
    FolderScan last;
};

Timings measure(const QString& folder) {
    const FolderScanOptions options{folderScanCacheFile(folder)};
    std::vector<double> cold, warm;
    Timings timings;
    // One run first, so that every timed run finds the files in the page cache alike.
    scanFontFolder(folder);
    for (int run = 0; run < kRuns; ++run) {
        QFile::remove(options.cacheFile);
        QElapsedTimer timer;
        timer.start();
        const FolderScan first = scanFontFolder(folder, options);
        cold.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        timings.last = scanFontFolder(folder, options);
        warm.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (first.families.size() != timings.last.families.size() || timings.last.filesRead != 0)
            qFatal("the warm scan of %s differs from the cold one", qPrintable(folder));
    }
    timings.coldMs = median(cold);
    timings.warmMs = median(warm);
    return timings;
}

void report(const char* name, const Timings& t) {
    std::printf("folder_scan_%s_cold_ms: %.1f ms\n", name, t.coldMs);
    std::printf("folder_scan_%s_warm_ms: %.1f ms\n", name, t.warmMs);
    std::fprintf(
        stderr, "bench_fontfolder: %s: %lld families from %d files, %lld skipped, median of %d runs\n", name,
        qlonglong(t.last.families.size()), t.last.filesFromCache, qlonglong(t.last.skipped.size()), kRuns);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (const QString noto = notoFolder(); !noto.isEmpty())
        report("noto", measure(noto));
    else
        std::fprintf(stderr,
                     "bench_fontfolder: no fonts-noto-core folder (LETTRINO_NOTO_DIR); Noto skipped\n");
    report("2000", measure(makeRenamedFamilies(benchScratchDir(), 2000, scriptFixtureFonts())));
    return 0;
}
