#include "support/ChildRun.h"

#include <QCoreApplication>
#include <QProcess>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>

qint64 monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void reportNs(const char* key, const std::vector<qint64>& values) {
    std::printf("%s:", key);
    for (const qint64 ns : values)
        std::printf(" %lld", static_cast<long long>(ns));
    std::printf("\n");
}

void reportPeakRss() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("maxrss_kb: %ld\n", usage.ru_maxrss);
}

QByteArray ChildReport::value(const char* key) const {
    return fLines.value(QByteArray(key)).value(0);
}

std::vector<double> ChildReport::msList(const char* key) const {
    std::vector<double> ms;
    for (const QByteArray& v : fLines.value(QByteArray(key))) {
        if (!v.isEmpty())
            ms.push_back(v.toDouble() / 1e6);
    }
    return ms;
}

double ChildReport::msSinceStart(const char* key) const {
    const QByteArray v = value(key);
    return v.isEmpty() ? 0 : double(v.toLongLong() - fStartNs) / 1e6;
}

ChildReport runChild(const QStringList& arguments, const QString& what) {
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(arguments);
    const qint64 startNs = monotonicNs();
    child.start();
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", child.readAllStandardError().constData());
        qFatal("the program did not run to its end on %s", qPrintable(what));
    }
    QHash<QByteArray, QList<QByteArray>> lines;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const int colon = line.indexOf(':');
        if (colon >= 0)
            lines.insert(line.left(colon), line.mid(colon + 1).simplified().split(' '));
    }
    return ChildReport(startNs, std::move(lines));
}

int benchRuns(int fallback) {
    return qEnvironmentVariableIsSet("LETTRINO_BENCH_RUNS")
               ? std::max(1, qEnvironmentVariableIntValue("LETTRINO_BENCH_RUNS"))
               : fallback;
}
