#pragma once
// The built program run as a child process and watched through its probe log (LETTRINO_PROBE_LOG,
// see src/app/ProbeLog.h): the message boxes and windows it showed, how it ended, and, started
// through a launcher, the most memory it held, as the kernel counted it (getrusage
// RUSAGE_CHILDREN ru_maxrss in the launcher). A run that has not ended within its time is killed
// and counts as not finished.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>

struct ProgramRun {
    bool finished = false;    // ended by itself within the time
    int exitCode = -1;        // -1 when it was killed or died of a signal
    qint64 peakMemoryKiB = 0; // the largest resident set it had; 0 when killed or without a launcher
    QList<QJsonObject> records;
    QByteArray errorOutput;

    QList<QJsonObject> events(const QString& name) const;
    // Classes of the windows visible once the event loop ran; empty when it never ran.
    QStringList visibleWindows() const;
    // The records of the visible windows of class `className` (class, title, x, y, width, height).
    QList<QJsonObject> windows(const QString& className) const;
    // The texts of the message boxes shown.
    QStringList messages() const;
};

struct Launcher {
    QString path; // peak-memory-launcher (tests/hostile); empty: the program is started directly
    // The most address space the program may map, in MiB (0: no limit), so that a run that floods
    // its memory fails at once rather than taking the machine's.
    qint64 addressSpaceMiB = 0;
};

// Runs `program` with `args` and `environment` (to which the probe log is added) in an empty
// working directory of its own, through `launcher` when it names one.
ProgramRun runProgram(const Launcher& launcher, const QString& program, const QStringList& args,
                      QProcessEnvironment environment, std::chrono::milliseconds timeout);

// The records of a probe log file, one JSON object per line.
QList<QJsonObject> readProbeLog(const QString& fileName);
