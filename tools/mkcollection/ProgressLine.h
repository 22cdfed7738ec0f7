#pragma once
// A line on the terminal that says how far a long run has got, rewritten in place. It appears
// only when the run has taken more than a second and standard error is a terminal, and is
// erased before anything else is printed.

#include <QElapsedTimer>

#include <cstdio>

class ProgressLine {
public:
    enum class Output { Terminal, Other };

    explicit ProgressLine(std::FILE* out, Output kind);
    // The output's kind as the system tells it.
    static Output kindOf(std::FILE* out);

    // "mkcollection: STEP DONE of TOTAL", e.g. "reading fonts 120 of 268". `elapsedMs` is the time
    // since the run began; the line changes at most ten times a second.
    void show(const char* step, qsizetype done, qsizetype total, qint64 elapsedMs);
    void show(const char* step, qsizetype done, qsizetype total) {
        show(step, done, total, fClock.elapsed());
    }
    // Erases the line, if it is there.
    void clear();

private:
    std::FILE* fOut;
    bool fEnabled;
    bool fShown = false;
    qint64 fLastMs = -1;
    QElapsedTimer fClock;
};
