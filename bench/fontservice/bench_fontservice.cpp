// checkinstalled_5000x20000_ms: one pass of checkInstalled over 5,000 families (4 variants each)
// against a registry of 20,000 values, median of warm passes.
// install_20_variants_vs_cp_sync: the durable install of a family of 20 variants against `cp` of
// the same files followed by `sync -f` of the target file system (what a careful copy by hand
// costs), measured by turns in one run; ratio of the medians.
// uninstall_10000_vs_1000_variants: the uninstall of one family of 10,000 variants (the cap) against
// one of 1,000, each installed just before from small font files (linear: 10, with room up to 12).
// Most of the time is the file system's unlink of each file, which waits for the disk (a discard
// per file here) and so for whatever else the machine's disk is doing: a lone uninstall of 1,000
// is over in a tenth of a second and catches a quiet or a busy moment by chance. So each round
// removes as many files in ten uninstalls of 1,000 (five before, five after) as in the one of
// 10,000 between them, all meeting the same stretch of the disk's load, and its ratio is the
// 10,000 against the mean of its ten; the figure is the median of the rounds' ratios. The Fonts
// folder has held 10,000 files before the first measured uninstall (a directory never shrinks),
// so every size is removed from a directory in the same state.
// Everything happens in a folder of the benchmark's own under the scratch folder.

#include "collection/FontObject.h"
#include "fontservice/FontResult.h"
#include "fontservice/LocalFontStore.h"
#include "fontservice/RegistryFile.h"
#include "support/Statistics.h"
#include "support/SyntheticCollection.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The refresh starts fc-cache; it runs detached and is no part of the measured time.
class QuietStore : public LocalFontStore {
public:
    FontResult refreshFontCache() override {
        ++refreshes;
        return {};
    }
    int refreshes = 0;
};

double elapsedMs(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void checkInstalledBench(const QString& dir) {
    constexpr int kFamilies = 5000;
    constexpr int kVariants = 4;
    constexpr int kValues = 20000;
    std::vector<std::unique_ptr<TFontObject>> fonts;
    RegistryFile registry = RegistryFile::empty();
    for (int f = 0; f < kFamilies; ++f) {
        QStringList block{QStringLiteral("Family %1").arg(f)};
        for (int v = 0; v < kVariants; ++v) {
            const QString name = QStringLiteral("Family %1 Style %2").arg(f).arg(v);
            block.append(QStringLiteral("\tStyle%1;%2;family%3-%1").arg(v).arg(name).arg(f));
            if (f % 2 == 0) // every other family installed: both the first-hit and the full walk
                registry.setValue(name + QStringLiteral(" (TrueType)"),
                                  QStringLiteral("family%1-%2.ttf").arg(f).arg(v));
        }
        auto font = std::make_unique<TFontObject>();
        font->load(block);
        fonts.push_back(std::move(font));
    }
    for (qsizetype i = registry.valueCount(); i < kValues; ++i)
        registry.setValue(QStringLiteral("Other Font %1 (TrueType)").arg(i),
                          QStringLiteral("other%1.ttf").arg(i));
    writeFile(dir + QStringLiteral("/fonts.reg"), registry.serialize());

    std::vector<double> passes;
    int installed = 0;
    double first = 0;
    for (int run = 0; run < 12; ++run) {
        QElapsedTimer t;
        t.start();
        installed = 0;
        for (const auto& font : fonts)
            installed += font->checkInstalled() ? 1 : 0;
        if (run == 0)
            first = elapsedMs(t); // includes reading and parsing the registry
        else
            passes.push_back(elapsedMs(t));
    }
    if (installed != kFamilies / 2)
        qFatal("checkInstalled found %d installed families, expected %d", installed, kFamilies / 2);
    std::printf("checkinstalled_5000x20000_ms: %.2f ms\n", median(passes));
    std::printf("checkinstalled_5000x20000_first_pass_ms: %.2f ms\n", first);
}

void installBench(const QString& dir) {
    // 20 real font files of the distribution.
    QStringList sources;
    QDirIterator it(QStringLiteral("/usr/share/fonts/truetype"), {QStringLiteral("*.ttf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        sources.append(it.next());
    sources.sort();
    if (sources.size() < 20)
        qFatal("needs 20 .ttf files under /usr/share/fonts/truetype");
    sources = sources.mid(0, 20);

    const QString collection = dir + QStringLiteral("/collection/");
    QDir().mkpath(collection + QStringLiteral("truetype"));
    QStringList block{QStringLiteral("Twenty")};
    QStringList copied;
    qint64 bytes = 0;
    for (int i = 0; i < sources.size(); ++i) {
        const QString file = QStringLiteral("variant%1").arg(i);
        const QString target = collection + QStringLiteral("truetype/") + file + QStringLiteral(".ttf");
        QFile::copy(sources.at(i), target);
        copied.append(target);
        bytes += QFileInfo(target).size();
        block.append(QStringLiteral("\tStyle%1;Twenty Variant %1;%2").arg(i).arg(file));
    }
    TFontObject font;
    font.load(block);
    font.setFontPath(collection + QStringLiteral("truetype/"));

    const QString fonts = dir + QStringLiteral("/fonts/");
    const QString cpTarget = dir + QStringLiteral("/cp-target/");
    std::vector<double> installs;
    std::vector<double> cpSyncs;
    for (int run = 0; run < 11; ++run) {
        QDir(fonts).removeRecursively();
        QFile::remove(dir + QStringLiteral("/fonts.reg"));
        QDir(cpTarget).removeRecursively();
        QDir().mkpath(cpTarget);

        QElapsedTimer t;
        t.start();
        QProcess cp;
        cp.start(QStringLiteral("cp"), copied + QStringList{cpTarget});
        cp.waitForFinished();
        QProcess sync;
        sync.start(QStringLiteral("sync"), {QStringLiteral("-f"), cpTarget});
        sync.waitForFinished();
        if (cp.exitCode() != 0 || sync.exitCode() != 0)
            qFatal("cp or sync -f failed");
        cpSyncs.push_back(elapsedMs(t));

        t.restart();
        const FontResult result = font.install(false);
        installs.push_back(elapsedMs(t));
        if (!result.ok())
            qFatal("the install failed: %s", qPrintable(result.text()));
        if (!font.checkInstalled() || QDir(fonts).entryList(QDir::Files).size() != 20)
            qFatal("the install did not arrive");
    }
    std::printf("install_20_variants_ms: %.2f ms (%.1f MB)\n", median(installs),
                static_cast<double>(bytes) / 1e6);
    std::printf("cp_sync_20_variants_ms: %.2f ms\n", median(cpSyncs));
    std::printf("install_20_variants_vs_cp_sync: %.2f ratio (target at most 2)\n",
                median(installs) / median(cpSyncs));
}

void uninstallBench(const QString& dir) {
    constexpr int kSmall = 1000;
    constexpr int kLarge = 10000;
    constexpr int kSmallPerRound = 10; // as many files as the large one
    constexpr int kRounds = 7;
    const QString collection = dir + QStringLiteral("/many/");
    QDir().mkpath(collection + QStringLiteral("truetype"));
    // Small files with a font's signature: the cost per file is the registry's and the file
    // system's, not that of the bytes.
    QByteArray bytes(2048, 'f');
    bytes.replace(0, 4, QByteArray::fromHex("00010000"));
    for (int i = 0; i < kLarge; ++i)
        writeFile(collection + QStringLiteral("truetype/many%1.ttf").arg(i), bytes);
    const auto family = [&](int size) {
        QStringList block{QStringLiteral("Many %1").arg(size)};
        for (int i = 0; i < size; ++i)
            block.append(QStringLiteral("\tStyle%1;Many Variant %1;many%1").arg(i));
        auto font = std::make_unique<TFontObject>();
        font->load(block);
        font->setFontPath(collection + QStringLiteral("truetype/"));
        return font;
    };
    const std::unique_ptr<TFontObject> small = family(kSmall);
    const std::unique_ptr<TFontObject> large = family(kLarge);
    const auto installAndUninstall = [&](TFontObject& font) {
        const FontResult installed = font.install(false);
        if (!installed.ok())
            qFatal("the install failed: %s", qPrintable(installed.firstText()));
        QElapsedTimer t;
        t.start();
        const FontResult result = font.uninstall();
        const double ms = elapsedMs(t);
        if (!result.ok() || font.checkInstalled() ||
            !QDir(dir + QStringLiteral("/fonts")).entryList({QStringLiteral("many*")}).isEmpty())
            qFatal("the uninstall did not remove the family: %s", qPrintable(result.firstText()));
        return ms;
    };

    installAndUninstall(*large); // the folder at its largest, unmeasured
    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        double smallSum = 0;
        for (int i = 0; i < kSmallPerRound; ++i) {
            if (i == kSmallPerRound / 2)
                largeTimes.push_back(installAndUninstall(*large));
            smallTimes.push_back(installAndUninstall(*small));
            smallSum += smallTimes.back();
        }
        ratios.push_back(largeTimes.back() / (smallSum / kSmallPerRound));
    }
    std::printf("uninstall_1000_variants_ms: %.2f ms\n", median(smallTimes));
    std::printf("uninstall_10000_variants_ms: %.2f ms\n", median(largeTimes));
    std::printf("uninstall_10000_vs_1000_variants: %.2f ratio (target at most 12; rounds %.2f to %.2f)\n",
                median(ratios), *std::min_element(ratios.cbegin(), ratios.cend()),
                *std::max_element(ratios.cbegin(), ratios.cend()));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(benchScratchDir() + QStringLiteral("/fontservice-XXXXXX"));
    if (!dir.isValid())
        qFatal("cannot create a scratch folder");
    // Never the machine's folders, whatever the caller's environment says.
    qputenv("LETTRINO_FONTS_DIR", QFile::encodeName(dir.filePath(QStringLiteral("fonts"))));
    qputenv("LETTRINO_FONT_REGISTRY", QFile::encodeName(dir.filePath(QStringLiteral("fonts.reg"))));
    QuietStore store;
    setFontStore(&store);

    checkInstalledBench(dir.path());
    installBench(dir.path());
    uninstallBench(dir.path());
    setFontStore(nullptr);
    return 0;
}
