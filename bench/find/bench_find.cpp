// Finding families: the writing-system index of a collection of 10,000 families made of real font
// files (the distribution's fonts, each variant's file a hard link to one of them), built as the
// program builds it (in the background, the event loop running) with no cache and with the cache
// of the run before; the longest the event loop was blocked while it built, alone and in the program
// (both windows, from their showing until it is known); the name match and the
// filter on 100,000 families as functions; and the program itself (Application, started as a child
// process) on 100,000 families: a typed character in the find field to the end of the first frame
// drawn after it, in the cover flow (which starts the slide to the family found; beside it, an
// initial typed on the covers, the window's own jump as far) and in the tile grid (which shows only
// the matching tiles), and a writing system chosen to the end of the first frame of the row or grid
// of its families.
//
// "Cold" means without the index's cache; the font files themselves are in the system's page cache
// after the first run (every variant is one of a few dozen files), so a slow medium costs more.

#include "app/AppIdentity.h"
#include "browse/FamilyFilter.h"
#include "browse/FamilyListModel.h"
#include "browse/FamilySearch.h"
#include "browse/FindBar.h"
#include "browse/NameFind.h"
#include "collection/Catalogue.h"
#include "coverflow/CoverFlowController.h"
#include "coverflow/CoverFlowFocus.h"
#include "coverflow/CoverFlowWindow.h"
#include "fontfiles/CoverageCache.h"
#include "fontfiles/WritingSystemIndexer.h"
#include "listwindow/ListWindow.h"
#include "listwindow/ListWindowFind.h"
#include "listwindow/TileGrid.h"
#include "scene3d/Animator.h"
#include "scene3d/Viewport3D.h"
#include "support/ChildRun.h"
#include "support/ProgramChild.h"
#include "support/StallWatch.h"
#include "support/Statistics.h"
#include "support/SyntheticCollection.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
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
    QEventLoop loop;
    StallWatch stalls(5);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    stalls.start();
    loop.exec();
    return stalls.longestGapMs();
}

IndexRun runIndex(const QString& dir, const std::vector<FamilyFileNames>& families,
                  const QString& cacheFile) {
    IndexRun run;
    WritingSystemIndexer indexer(dir, families, cacheFile);
    QEventLoop loop;
    QObject::connect(&indexer, &WritingSystemIndexer::ready, &loop, &QEventLoop::quit);
    // How long the event loop goes without turning: a timer that should fire every 5 ms.
    StallWatch stalls(5);
    QElapsedTimer clock;
    clock.start();
    stalls.start();
    indexer.start();
    loop.exec();
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    run.maxStallMs = stalls.longestGapMs();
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
    // What starting the search costs the window's thread: the families' file names are gathered
    // there, the rest is handed to other threads.
    const FontObjects fontObjects = loadCatalogue(dir);
    std::vector<double> starts;
    for (int i = 0; i < kRuns; ++i) {
        FamilySearch search(fontObjects, dir, QString());
        QElapsedTimer clock;
        clock.start();
        search.start();
        starts.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("writing_system_index_start_10000_ms: %.2f ms (the search started on the window's "
                "thread, median of %d)\n",
                median(starts), kRuns);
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

// ---- the program, as a child ------------------------------------------------------------------

const char* const kChild = "--child";
constexpr int kWindowFamilies = 100000;

enum class Shown { CoverFlow, Tiles };
enum class Asked { Typed, WritingSystem };

// Texts typed one character at a time; every character finds another family ("0" the first,
// "09" the tenth, "099" the hundredth, ...), so that every one moves the cover flow.
const char* const kTyped[] = {"099999", "12345", "77777", "z family 09"};
// Typed on the covers between them: each a jump of thousands of families.
const char* const kInitials = "kxcrgwbtnfuhpd";
// Chosen in turn, every other one "all" again.
const QFontDatabase::WritingSystem kChosen[] = {
    QFontDatabase::Thai,   QFontDatabase::Any, QFontDatabase::Latin,      QFontDatabase::Any,
    QFontDatabase::Arabic, QFontDatabase::Any, QFontDatabase::Devanagari, QFontDatabase::Any};
// Time for the slide a move starts (half a second) to end before the next one.
constexpr int kPauseMs = 700;

class Observer : public ProgramObserver {
public:
    Observer(Shown shown, Asked asked) : fShown(shown), fAsked(asked) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !fStarted) {
            if (fShown == Shown::CoverFlow && qobject_cast<TFrmMain*>(watched)) {
                fStarted = true;
                FrmMain->Viewport3D->setFrameTiming(Viewport3D::FrameTiming::Finish);
                connect(FrmMain->Viewport3D, &Viewport3D::frameDrawn, this, [this] { frameDrawn(); });
                fFamilies = FrmMain->families();
                fBar = FrmMain->findChild<FindBar*>(QStringLiteral("FindBar"));
                QTimer::singleShot(1500, this, [this] { whenSettled(); });
            } else if (fShown == Shown::Tiles && qobject_cast<TForm3*>(watched)) {
                fStarted = true;
                connect(Form3->ListBox1, &TileGrid::frameDrawn, this, [this] { frameDrawn(); });
                fFamilies = Form3->model();
                fBar = Form3->find()->bar();
                connect(Form3->ListBox1->model(), &QAbstractItemModel::modelReset, this,
                        [this] { fChanged = true; });
                QTimer::singleShot(1500, this, [this] { whenSettled(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

    void report() const override {
        reportNs("asked_ns", fAskedNs);
        reportNs("handled_ns", fHandledNs);
        reportNs("key_ns", fKeyNs);
        std::printf("families_shown:");
        for (int count : fCounts)
            std::printf(" %d", count);
        std::printf("\n");
        std::fflush(stdout);
    }

private:
    void whenSettled() {
        const bool settled = fShown == Shown::Tiles || Animator::instance().runningCount() == 0;
        const bool known = fAsked == Asked::Typed || fFamilies->search().writingSystemsKnown();
        if (!fBar || !settled || !known) {
            QTimer::singleShot(100, this, [this] { whenSettled(); });
            return;
        }
        fBar->open();
        next();
    }

    int currentIndex() const {
        return fShown == Shown::CoverFlow ? FrmMain->coverIndex() : Form3->ListBox1->currentIndex().row();
    }

    int shownCount() const {
        return fShown == Shown::CoverFlow ? FrmMain->coverFlow()->count()
                                          : Form3->ListBox1->model()->rowCount();
    }

    // The next character or choice, measured to the end of the first frame drawn after it. In the
    // cover flow every character is followed by an initial typed on the covers (the jump of the
    // window's own that goes as far), measured alike, for comparison.
    void next() {
        if (fShown == Shown::CoverFlow && fAsked == Asked::Typed && fKeyTurn) {
            fKeyTurn = false;
            fMeasuringKey = true;
            const int before = currentIndex();
            fAskNs = monotonicNs();
            const QString initial =
                QString::fromLatin1(kInitials).mid(fInitial++ % qsizetype(std::strlen(kInitials)), 1);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, initial);
            QCoreApplication::sendEvent(FrmMain->CoverFlowKeys, &press);
            if (currentIndex() == before) { // already there: nothing to draw
                fAskNs = 0;
                fMeasuringKey = false;
                QTimer::singleShot(0, this, [this] { next(); });
            }
            return;
        }
        if (fAsked == Asked::Typed) {
            if (fText >= int(std::size(kTyped))) {
                QTimer::singleShot(kPauseMs, qApp, [] { QCoreApplication::quit(); });
                return;
            }
            const QString text = QString::fromLatin1(kTyped[fText]);
            if (fChar == 0) {
                fBar->field()->clear();
                Q_EMIT fBar->field()->textEdited(QString());
            }
            const QString typed = text.mid(fChar, 1);
            if (++fChar >= text.size()) {
                fChar = 0;
                ++fText;
            }
            const int before = currentIndex();
            fChanged = false;
            fAskNs = monotonicNs();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QCoreApplication::sendEvent(fBar->field(), &press);
            fHandledNs.push_back(monotonicNs() - fAskNs);
            // A character that finds the family already found (or shows the tiles already shown)
            // draws nothing new: not measured.
            const bool moved = fShown == Shown::CoverFlow ? currentIndex() != before : fChanged;
            if (!moved) {
                fAskNs = 0;
                fHandledNs.pop_back();
                QTimer::singleShot(0, this, [this] { next(); });
                return;
            }
        } else {
            if (fChoice >= int(std::size(kChosen))) {
                QTimer::singleShot(kPauseMs, qApp, [] { QCoreApplication::quit(); });
                return;
            }
            fAskNs = monotonicNs();
            fBar->chooseWritingSystem(kChosen[fChoice++]);
            Q_EMIT fBar->writingSystemChoice()->activated(fBar->writingSystemChoice()->currentIndex());
            fHandledNs.push_back(monotonicNs() - fAskNs);
        }
        fCounts.push_back(shownCount());
        fKeyTurn = true;
    }

    void frameDrawn() {
        if (fAskNs == 0)
            return;
        (fMeasuringKey ? fKeyNs : fAskedNs).push_back(monotonicNs() - fAskNs);
        fMeasuringKey = false;
        fAskNs = 0;
        QTimer::singleShot(kPauseMs, this, [this] { next(); });
    }

    Shown fShown;
    Asked fAsked;
    bool fStarted = false;
    FamilyListModel* fFamilies = nullptr;
    FindBar* fBar = nullptr;
    int fText = 0;
    int fChar = 0;
    int fChoice = 0;
    qint64 fAskNs = 0;
    bool fChanged = false; // the grid's tiles changed since the last character
    std::vector<qint64> fAskedNs;
    std::vector<qint64> fHandledNs; // the part before the frame: the find or filter, the move asked for
    std::vector<qint64> fKeyNs;     // an initial typed on the covers
    int fInitial = 0;
    bool fKeyTurn = false;
    bool fMeasuringKey = false;
    std::vector<int> fCounts;
};

// The program while it builds the index after start-up: from the window's showing (the build
// starts with the viewport's first frame, which the cover flow draws before, the tile grid after)
// until the writing systems and the fonts of this computer are known, and a moment more, so that
// the work their arrival sets off on the window's thread is counted too; the longest the window's
// event loop went without turning meanwhile, the frames it drew included.
class IndexBuildObserver : public ProgramObserver {
public:
    explicit IndexBuildObserver(Shown shown) : fShown(shown) {
        fStalls.onTick([this](qint64 stall) {
            // The turn that ends with the first frame on the screen is the window's start-up.
            if (fFirstFrameCounted)
                fMaxLaterStallNs = std::max(fMaxLaterStallNs, stall);
            fFirstFrameCounted = fFirstFrameDrawn;
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !fStarted) {
            if (fShown == Shown::CoverFlow && qobject_cast<TFrmMain*>(watched)) {
                fStarted = true;
                watch(FrmMain->families()->search());
                connect(
                    FrmMain->Viewport3D, &Viewport3D::frameDrawn, this, [this] { fFirstFrameDrawn = true; },
                    Qt::SingleShotConnection);
                begin();
            } else if (fShown == Shown::Tiles && qobject_cast<TForm3*>(watched)) {
                fStarted = true;
                watch(Form3->model()->search());
                connect(
                    Form3->ListBox1, &TileGrid::frameDrawn, this, [this] { fFirstFrameDrawn = true; },
                    Qt::SingleShotConnection);
                begin();
            }
        }
        return QObject::eventFilter(watched, event);
    }

    void report() const override {
        reportNs("build_ns", {fReadyNs - fBeginNs});
        reportNs("max_stall_ns", {fStalls.longestGapNs()});
        reportNs("max_later_stall_ns", {fMaxLaterStallNs});
        std::fflush(stdout);
    }

private:
    void watch(FamilySearch& search) {
        fSearch = &search;
        connect(&search, &FamilySearch::writingSystemsReady, this, [this] {
            fReadyNs = monotonicNs();
            whenBothKnown();
        });
        connect(&search, &FamilySearch::onThisComputerReady, this, [this] { whenBothKnown(); });
    }

    void begin() {
        fBeginNs = monotonicNs();
        fStalls.start();
    }

    void whenBothKnown() {
        if (!fSearch->writingSystemsKnown() || !fSearch->onThisComputerKnown())
            return;
        QTimer::singleShot(300, this, [this] {
            fStalls.stop();
            QCoreApplication::quit();
        });
    }

    Shown fShown;
    bool fStarted = false;
    FamilySearch* fSearch = nullptr;
    StallWatch fStalls{5};
    // The window's first frame on the screen is its start-up's own work (for the cover flow 30 to
    // 80 ms on a shared machine, with the index's cache warm as cold): the stalls after it are
    // told apart.
    bool fFirstFrameDrawn = false;
    bool fFirstFrameCounted = false;
    qint64 fMaxLaterStallNs = 0;
    qint64 fBeginNs = 0;
    qint64 fReadyNs = 0;
};

// The program on `collection` in the window shown, frames drawn as fast as they can be.
int runInWindow(int argc, char** argv, const QString& collection, Shown shown,
                const std::function<std::unique_ptr<ProgramObserver>()>& makeObserver) {
    QStringList arguments{collection};
    if (shown == Shown::Tiles)
        arguments.append(QStringLiteral("/nogl"));
    return runProgram(argc, argv, arguments, FrameWait::None, makeObserver);
}

int runIndexBuildChild(int argc, char** argv, const QString& collection, Shown shown) {
    return runInWindow(argc, argv, collection, shown,
                       [shown] { return std::make_unique<IndexBuildObserver>(shown); });
}

int runChild(int argc, char** argv, const QString& collection, Shown shown, Asked asked) {
    return runInWindow(argc, argv, collection, shown,
                       [shown, asked] { return std::make_unique<Observer>(shown, asked); });
}

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2)
                                          : QStringLiteral("unknown");
}

void benchWindows() {
    SyntheticCollectionOptions options;
    options.families = kWindowFamilies;
    options.variantsPerFamily = 1;
    options.distinctPictures = 1000;
    const QString collection = makeSyntheticCollection(benchScratchDir(), options, distributionFonts());
    const int runs = benchRuns(3);
    struct Case {
        const char* name;
        Shown shown;
        Asked asked;
        double target;
    };
    const Case cases[] = {{"find_keystroke_100000_ms", Shown::CoverFlow, Asked::Typed, 16},
                          {"find_keystroke_tiles_100000_ms", Shown::Tiles, Asked::Typed, 16},
                          {"filter_writing_system_100000_ms", Shown::CoverFlow, Asked::WritingSystem, 100},
                          {"filter_writing_system_tiles_100000_ms", Shown::Tiles, Asked::WritingSystem, 100}};
    const auto argumentsOf = [&collection](const Case& c) {
        return QStringList{
            QString::fromLatin1(kChild), collection,
            c.shown == Shown::CoverFlow ? QStringLiteral("coverflow") : QStringLiteral("tiles"),
            c.asked == Asked::Typed ? QStringLiteral("typed") : QStringLiteral("writing-system")};
    };
    // Once ahead: the index's cache, the page cache and fontconfig's warm.
    runChild(argumentsOf(cases[2]), collection);
    std::vector<std::vector<double>> samples(std::size(cases));
    std::vector<std::vector<double>> handled(std::size(cases));
    std::vector<double> keyMoves;
    std::vector<QString> counts(std::size(cases));
    for (int run = 0; run < runs; ++run) {
        // The cases take turns, so that the machine's load falls on all alike.
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const ChildReport report = runChild(argumentsOf(cases[i]), collection);
            const std::vector<double> ms = report.msList("asked_ns");
            samples[i].insert(samples[i].end(), ms.begin(), ms.end());
            const std::vector<double> before = report.msList("handled_ns");
            handled[i].insert(handled[i].end(), before.begin(), before.end());
            const std::vector<double> keys = report.msList("key_ns");
            keyMoves.insert(keyMoves.end(), keys.begin(), keys.end());
            counts[i] = QString::fromLatin1(report.value("families_shown"));
        }
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::printf("%s: %.2f ms (median of %zu over %d runs; p90 %.2f ms; the find or filter and the move "
                    "asked for %.2f ms of it; target %.0f ms; load %s)\n",
                    c.name, median(samples[i]), samples[i].size(), runs, percentile(samples[i], 0.9),
                    median(handled[i]), c.target, qPrintable(loadAverage()));
    }
    std::printf("find_keystroke_vs_initial_jump_100000: %.2f (a character typed in the find field to "
                "its frame in the cover flow against an initial typed on the covers to its frame, %.2f "
                "ms, median of %zu)\n",
                median(samples[0]) / median(keyMoves), median(keyMoves), keyMoves.size());
    std::fflush(stdout);
}

const char* const kIndexChild = "--index-child";

void benchIndexInProgram() {
    SyntheticCollectionOptions options;
    options.families = kIndexFamilies;
    options.pictureSize = {60, 40};
    options.distinctPictures = 50;
    const QString collection = makeSyntheticCollection(benchScratchDir(), options, distributionFonts());
    // The program's own cache file: the one it keeps under its name.
    const QString ownName = QCoreApplication::applicationName();
    setUpApplicationIdentity(*qApp);
    const QString cache = coverageCacheFile(collection);
    QCoreApplication::setApplicationName(ownName);
    struct Case {
        const char* name;
        Shown shown;
    };
    const Case cases[] = {{"cover flow", Shown::CoverFlow}, {"tile grid", Shown::Tiles}};
    std::vector<double> cold[2], warm[2], coldStalls[2], warmStalls[2], laterStalls[2];
    for (int run = 0; run < kRuns; ++run) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const QStringList arguments{QString::fromLatin1(kIndexChild), collection,
                                        cases[i].shown == Shown::CoverFlow ? QStringLiteral("coverflow")
                                                                           : QStringLiteral("tiles")};
            QFile::remove(cache);
            const ChildReport first = runChild(arguments, collection);
            if (!QFileInfo::exists(cache)) {
                std::fprintf(stderr, "bench_find: the program kept its index elsewhere than %s\n",
                             qPrintable(cache));
                std::exit(1);
            }
            cold[i].push_back(first.msList("build_ns").front() / 1000);
            coldStalls[i].push_back(first.msList("max_stall_ns").front());
            laterStalls[i].push_back(first.msList("max_later_stall_ns").front());
            const ChildReport again = runChild(arguments, collection);
            warm[i].push_back(again.msList("build_ns").front() / 1000);
            warmStalls[i].push_back(again.msList("max_stall_ns").front());
        }
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const char* window = cases[i].shown == Shown::CoverFlow ? "coverflow" : "tiles";
        std::printf("writing_system_index_program_%s_10000_s: %.3f s (the window shown to its writing "
                    "systems, cold, median of %d; warm cache %.3f s; load %s)\n",
                    window, median(cold[i]), kRuns, median(warm[i]), qPrintable(loadAverage()));
        std::printf("writing_system_index_program_%s_max_stall_ms: %.2f ms (the %s's event loop while "
                    "the index builds, the frames it draws included: the longest over %d cold builds, "
                    "median of their longest %.2f ms; with the cache warm %.2f ms; after the window's "
                    "first frame on the screen, the longest %.2f ms, median %.2f ms; target 50 ms)\n",
                    window, *std::max_element(coldStalls[i].begin(), coldStalls[i].end()), cases[i].name,
                    kRuns, median(coldStalls[i]), median(warmStalls[i]),
                    *std::max_element(laterStalls[i].begin(), laterStalls[i].end()), median(laterStalls[i]));
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    // The index's cache goes to the benchmark's scratch folder, not the user's.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(benchScratchDir() + QStringLiteral("/xdg-cache")));
    if (argc >= 5 && qstrcmp(argv[1], kChild) == 0)
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]),
                        qstrcmp(argv[3], "tiles") == 0 ? Shown::Tiles : Shown::CoverFlow,
                        qstrcmp(argv[4], "typed") == 0 ? Asked::Typed : Asked::WritingSystem);
    if (argc >= 4 && qstrcmp(argv[1], kIndexChild) == 0)
        return runIndexBuildChild(argc, argv, QString::fromLocal8Bit(argv[2]),
                                  qstrcmp(argv[3], "tiles") == 0 ? Shown::Tiles : Shown::CoverFlow);
    QGuiApplication app(argc, argv);
    benchMatch();
    benchIndex();
    benchIndexInProgram();
    benchWindows();
    return 0;
}
