// mkcollection_noto_ms: the whole run of the built mkcollection over fonts-noto-core (fonts read,
// previews chosen, shaped and painted, fonts copied, catalogue written), median of five runs, each
// into a fresh directory. Printed only where fonts-noto-core is there: unpacked by scripts/bench
// (LETTRINO_NOTO_DIR) or installed.
// mkcollection_per_family_ms: the same median divided by the number of families written; without
// fonts-noto-core it is measured on the distribution fonts that scripts/bootstrap installs.

#include "support/NotoFolder.h"
#include "support/Statistics.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QStringList kBootstrapFonts = {QStringLiteral("/usr/share/fonts/truetype/dejavu"),
                                     QStringLiteral("/usr/share/fonts/truetype/liberation2"),
                                     QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre"),
                                     QStringLiteral("/usr/share/fonts/truetype/lohit-devanagari"),
                                     QStringLiteral("/usr/share/fonts/truetype/kacst-one"),
                                     QStringLiteral("/usr/share/fonts/truetype/tlwg"),
                                     QStringLiteral("/usr/share/fonts/truetype/libreoffice")};
constexpr int kRuns = 5;

struct Timing {
    double medianMs = 0;
    int families = 0;
};

// Runs the tool kRuns times into fresh directories; the family count comes from its summary line.
Timing measure(const QString& scratch, const QStringList& inputs) {
    static const QRegularExpression summary(QStringLiteral("mkcollection: (\\d+) famil(?:y|ies),"));
    std::vector<double> times;
    Timing timing;
    for (int run = 0; run < kRuns; ++run) {
        const QString out = QStringLiteral("%1/collection-%2").arg(scratch).arg(run);
        QDir(out).removeRecursively();
        QProcess tool;
        tool.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer timer;
        timer.start();
        tool.start(QStringLiteral(MKCOLLECTION_PATH), QStringList{out} + inputs);
        if (!tool.waitForFinished(600000) || tool.exitStatus() != QProcess::NormalExit ||
            tool.exitCode() != 0)
            qFatal("mkcollection failed: %s", tool.readAllStandardError().constData());
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        const auto match = summary.match(QString::fromUtf8(tool.readAllStandardError()));
        if (!match.hasMatch())
            qFatal("mkcollection printed no summary");
        timing.families = match.captured(1).toInt();
        QDir(out).removeRecursively();
    }
    timing.medianMs = median(times);
    return timing;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir own;
    const QString scratch = qEnvironmentVariableIsEmpty("LETTRINO_BENCH_SCRATCH")
                                ? own.path()
                                : qEnvironmentVariable("LETTRINO_BENCH_SCRATCH");

    if (const QString noto = notoFolder(); !noto.isEmpty()) {
        const Timing timing = measure(scratch, {noto});
        std::printf("mkcollection_noto_ms: %.1f ms\n", timing.medianMs);
        std::printf("mkcollection_per_family_ms: %.2f ms\n", timing.medianMs / std::max(1, timing.families));
        std::fprintf(stderr, "bench_mkcollection: %d Noto families, median of %d runs\n", timing.families,
                     kRuns);
        return 0;
    }
    QStringList inputs;
    for (const QString& dir : kBootstrapFonts)
        if (QFileInfo(dir).isDir())
            inputs += dir;
    if (inputs.isEmpty())
        qFatal("no fonts to build a collection from: run scripts/bootstrap");
    const Timing fallback = measure(scratch, inputs);
    std::printf("mkcollection_per_family_ms: %.2f ms\n", fallback.medianMs / std::max(1, fallback.families));
    std::fprintf(stderr,
                 "bench_mkcollection: fonts-noto-core not installed; %d families of the bootstrap fonts, "
                 "median of %d runs\n",
                 fallback.families, kRuns);
    return 0;
}
