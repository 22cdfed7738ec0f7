#pragma once
// The benchmarks that measure the program run it in a child process, the benchmark's own executable
// started again with arguments of its own, so that every run starts cold as a user's would. The
// child reports its figures as "key: value value ..." lines on its standard output; moments are
// given on the monotonic clock, which both processes share.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <utility>
#include <vector>

qint64 monotonicNs();

// The child's side: a line of nanosecond values, and the process's peak resident memory
// ("maxrss_kb").
void reportNs(const char* key, const std::vector<qint64>& values);
void reportPeakRss();

// The parent's side: what a child reported.
class ChildReport {
public:
    ChildReport(qint64 startNs, QHash<QByteArray, QList<QByteArray>> lines)
        : fStartNs(startNs), fLines(std::move(lines)) {}
    // The first value of a line (empty when the child did not report it).
    QByteArray value(const char* key) const;
    // The values of a line of nanoseconds, in milliseconds.
    std::vector<double> msList(const char* key) const;
    // A moment the child reported, in milliseconds after it was started (0 when not reported).
    double msSinceStart(const char* key) const;

private:
    qint64 fStartNs = 0;
    QHash<QByteArray, QList<QByteArray>> fLines;
};

// Runs the benchmark's executable with `arguments` and reads its report; a child that fails or
// runs over five minutes ends the benchmark with its error output and `what` it ran on.
ChildReport runChild(const QStringList& arguments, const QString& what);

// How many runs of each case: LETTRINO_BENCH_RUNS (1 at least) when set, else `fallback`.
int benchRuns(int fallback);
