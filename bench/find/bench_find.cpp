// Finding families: the writing-system index of a collection of 10,000 families made of real font
// files (the distribution's fonts, each variant's file a hard link to one of them), built as the
// program builds it (in the background, the event loop running) with no cache and with the cache
// of the run before; the longest the event loop was blocked while it built; and the name match and
// the filter on 100,000 families.
//
// "Cold" means without the index's cache; the font files themselves are in the system's page cache
// after the first run (every variant is one of a few dozen files), so a slow medium costs more.

#include "browse/FamilyFilter.h"
#include "browse/NameFind.h"
#include "collection/Catalogue.h"
#include "fontfiles/CoverageCache.h"
#include "fontfiles/WritingSystemIndexer.h"
#include "support/Statistics.h"
#include "support/SyntheticCollection.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

constexpr int kIndexFamilies = 10000;
constexpr int kFindFamilies = 100000;
constexpr int kRuns = 3;

QStringList distributionFonts() {
    QStringList files;
    QDirIterator it(QStringLiteral("/usr/share/fonts/truetype"), {QStringLiteral("*.ttf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files += it.next();
    files.sort();
    return files;
}

struct IndexRun {
    double seconds = 0;
    double maxStallMs = 0;
    int filesRead = 0;
    int filesFromCache = 0;
};

// The same loop and timer with nothing to do, for as long: what the machine's load alone costs.
double idleMaxStallMs(int ms) {
    double maxStallMs = 0;
    QEventLoop loop;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        maxStallMs = std::max(maxStallMs, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    sinceTick.start();
    ticker.start();
    loop.exec();
    return maxStallMs;
}

IndexRun runIndex(const QString& dir, const std::vector<FamilyFileNames>& families,
                  const QString& cacheFile) {
    IndexRun run;
    WritingSystemIndexer indexer(dir, families, cacheFile);
    QEventLoop loop;
    QObject::connect(&indexer, &WritingSystemIndexer::ready, &loop, &QEventLoop::quit);
    // How long the event loop goes without turning: a timer that should fire every 5 ms.
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        run.maxStallMs = std::max(run.maxStallMs, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticker.start();
    indexer.start();
    loop.exec();
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    run.filesRead = indexer.index()->filesRead;
    run.filesFromCache = indexer.index()->filesFromCache;
    return run;
}

void benchIndex() {
    SyntheticCollectionOptions options;
    options.families = kIndexFamilies;
    options.pictureSize = {60, 40};
    options.distinctPictures = 50;
    const QStringList fonts = distributionFonts();
    const QString dir = makeSyntheticCollection(benchScratchDir(), options, fonts);
    std::vector<FamilyFileNames> families;
    for (const auto& family : loadCatalogue(dir))
        families.push_back(familyFileNames(*family));
    const QString cache = coverageCacheFile(dir);

    std::vector<double> cold, warm, stalls, idle;
    IndexRun lastCold, lastWarm;
    // Cold and warm take turns, so that the machine's load falls on both alike.
    for (int i = 0; i < kRuns; ++i) {
        QFile::remove(cache);
        lastCold = runIndex(dir, families, cache);
        lastWarm = runIndex(dir, families, cache);
        cold.push_back(lastCold.seconds);
        warm.push_back(lastWarm.seconds);
        stalls.push_back(lastCold.maxStallMs);
        stalls.push_back(lastWarm.maxStallMs);
        idle.push_back(idleMaxStallMs(int(lastCold.seconds * 1000)));
    }
    std::printf("writing_system_index_10000_s: %.3f s (cold, median of %d; %d files read, %d distinct)\n",
                median(cold), kRuns, lastCold.filesRead, int(fonts.size()));
    std::printf(
        "writing_system_index_10000_warm_s: %.3f s (warm cache, median of %d; %d files from the cache)\n",
        median(warm), kRuns, lastWarm.filesFromCache);
    std::printf(
        "writing_system_index_max_stall_ms: %.2f ms (longest event-loop stall over all builds; median "
        "of the builds' longest %.2f ms; with nothing to do, as long as a cold build: %.2f ms)\n",
        *std::max_element(stalls.begin(), stalls.end()), median(stalls), median(idle));
}

QStringList familyNames(int count) {
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        const auto initial = QChar(char16_t(u'A' + (qint64(i) * 26) / count));
        names += QStringLiteral("%1 Family %2").arg(initial).arg(i, 6, 10, QChar(u'0'));
    }
    return names;
}

void benchMatch() {
    const QStringList names = familyNames(kFindFamilies);
    QElapsedTimer clock;
    clock.start();
    const std::vector<QString> folded = foldedForFind(std::span<const QString>(names.cbegin(), names.cend()));
    const double foldMs = double(clock.nsecsElapsed()) / 1e6;

    // Typed one character at a time: a name near the end, and a text no family has.
    std::vector<double> typed;
    for (const QString& text : {QStringLiteral("z family 0999"), QStringLiteral("noto sans thai")}) {
        for (qsizetype n = 1; n <= text.size(); ++n) {
            clock.restart();
            const auto found = firstMatch(folded, foldedForFind(text.first(n)));
            typed.push_back(double(clock.nsecsElapsed()) / 1e6);
            Q_UNUSED(found);
        }
    }
    std::vector<double> filtered;
    std::vector<WritingSystems> systems(folded.size());
    for (std::size_t i = 0; i < systems.size(); ++i)
        systems[i].add(i % 7 == 0 ? QFontDatabase::Thai : QFontDatabase::Latin);
    for (int i = 0; i < 9; ++i) {
        clock.restart();
        const auto rows = filteredRows({QFontDatabase::Thai, QString()}, folded, systems);
        filtered.push_back(double(clock.nsecsElapsed()) / 1e6);
        Q_UNUSED(rows);
    }
    std::printf("find_fold_100000_ms: %.2f ms (the names made comparable, once)\n", foldMs);
    std::printf("find_match_100000_ms: %.3f ms (median over %zu typed queries; the longest %.3f ms)\n",
                median(typed), typed.size(), *std::max_element(typed.begin(), typed.end()));
    std::printf("filter_rows_100000_ms: %.3f ms (the families of one writing system, median of 9)\n",
                median(filtered));
}

} // namespace

int main(int argc, char** argv) {
    // The index's cache goes to the benchmark's scratch folder, not the user's.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(benchScratchDir() + QStringLiteral("/xdg-cache")));
    QGuiApplication app(argc, argv);
    benchMatch();
    benchIndex();
    return 0;
}
