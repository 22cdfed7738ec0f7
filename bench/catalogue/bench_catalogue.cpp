// Reads and parses synthetic catalogues of 1,000, 10,000 and 100,000 families with four variants
// each, saved as UTF-16 LE and as Windows-1252, and prints the median time of each size.

#include "collection/Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

enum class Encoding { Utf16, Windows1252 };

const char kOnce[] = "--once";
const char* const kStyles[] = {"Regular", "Bold", "Italic", "Bold Italic"};

// A catalogue as mkcollection writes it: CR LF, a tab before every variant, an empty line after
// every block. Umlauts in some names make the 8-bit decoding do real work.
QString catalogueText(int families) {
    QString text;
    text.reserve(qsizetype(families) * 200);
    for (int i = 0; i < families; ++i) {
        const QString name = QStringLiteral("%1 Grotesk %2").arg(i % 7 == 0 ? u"Über" : u"Sans").arg(i);
        text += name + QStringLiteral("\r\n");
        for (const char* style : kStyles) {
            const QString styleName = QString::fromLatin1(style);
            text += u'\t' + styleName + u';' + name + u' ' + styleName + u';' +
                    QStringLiteral("f%1-%2").arg(i).arg(styleName.left(1)) + QStringLiteral("\r\n");
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

QByteArray encode(const QString& text, Encoding encoding) {
    if (encoding == Encoding::Windows1252)
        return text.toLatin1(); // the names use only Latin-1 letters, which Windows-1252 shares
    QByteArray bytes("\xFF\xFE");
    bytes.reserve(2 + text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString writeCollection(const QString& parent, int families, Encoding encoding, qint64* size) {
    const QString dir = QStringLiteral("%1/catalogue-%2-%3/")
                            .arg(parent)
                            .arg(families)
                            .arg(encoding == Encoding::Utf16 ? "utf16" : "cp1252");
    QDir().mkpath(dir + QStringLiteral("sys"));
    const QByteArray bytes = encode(catalogueText(families), encoding);
    QFile file(dir + QStringLiteral("sys/fonts.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    *size = bytes.size();
    return dir;
}

double medianMs(const QString& dir, int families, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const FontObjects list = loadCatalogue(dir);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (int(list.size()) != families)
            qFatal("%s: %d families read, %d written", qPrintable(dir), int(list.size()), families);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A real start reads the catalogue once, into a fresh heap whose every page is touched for the
// first time; the repeated runs above reuse pages the allocator kept. This asks fresh processes.
double coldMedianMs(const QString& dir, int families, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kOnce), dir, QString::number(families)});
        if (!child.waitForFinished(60000) || child.exitCode() != 0)
            qFatal("cold run failed for %s", qPrintable(dir));
        times.push_back(QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], kOnce) == 0) {
        std::printf("%f\n", medianMs(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), 1));
        return 0;
    }
    std::unique_ptr<QTemporaryDir> tempDir;
    QString scratch = qEnvironmentVariable("LETTRINO_BENCH_SCRATCH");
    if (scratch.isEmpty()) {
        tempDir = std::make_unique<QTemporaryDir>();
        scratch = tempDir->path();
    }

    struct Size {
        int families;
        int runs;
    };
    double firstNsPerByte = 0;
    double lastNsPerByte = 0;
    for (const Size size : {Size{1000, 101}, Size{10000, 31}, Size{100000, 9}}) {
        double worst = 0;
        double worstCold = 0;
        for (const Encoding encoding : {Encoding::Utf16, Encoding::Windows1252}) {
            qint64 bytes = 0;
            const QString dir = writeCollection(scratch, size.families, encoding, &bytes);
            medianMs(dir, size.families, 2); // warm the page cache and the allocator
            const double ms = medianMs(dir, size.families, size.runs);
            std::printf("catalogue_%d_%s_ms: %.2f ms\n", size.families,
                        encoding == Encoding::Utf16 ? "utf16" : "cp1252", ms);
            worst = std::max(worst, ms);
            const double coldMs = coldMedianMs(dir, size.families, 5);
            worstCold = std::max(worstCold, coldMs);
            if (encoding == Encoding::Utf16) {
                // Cold runs: the repeated ones are cheaper for small catalogues whose pages the
                // allocator keeps, which would hide the real growth.
                const double nsPerByte = coldMs * 1e6 / double(bytes);
                if (firstNsPerByte == 0)
                    firstNsPerByte = nsPerByte;
                lastNsPerByte = nsPerByte;
            }
        }
        // The figure to compare is the slower of the two encodings.
        std::printf("catalogue_%d_ms: %.2f ms\n", size.families, worst);
        std::printf("catalogue_%d_cold_ms: %.2f ms\n", size.families, worstCold);
        std::fflush(stdout);
    }
    // 1.0 means a byte of the largest catalogue costs as much as one of the smallest (fresh process).
    std::printf("catalogue_cost_per_byte_100000_vs_1000: %.2f x\n", lastNsPerByte / firstNsPerByte);
    return 0;
}
