#include "ProgressLine.h"

#include <unistd.h>

namespace {

constexpr qint64 kQuietMs = 1000;
constexpr qint64 kIntervalMs = 100;

} // namespace

ProgressLine::ProgressLine(std::FILE* out, Output kind) : fOut(out), fEnabled(kind == Output::Terminal) {
    fClock.start();
}

ProgressLine::Output ProgressLine::kindOf(std::FILE* out) {
    return isatty(fileno(out)) ? Output::Terminal : Output::Other;
}

void ProgressLine::show(const char* step, qsizetype done, qsizetype total, qint64 elapsedMs) {
    if (!fEnabled || elapsedMs < kQuietMs || (fLastMs >= 0 && elapsedMs - fLastMs < kIntervalMs))
        return;
    fLastMs = elapsedMs;
    // Carriage return and "erase to end of line" rewrite the line in place.
    std::fprintf(fOut, "\rmkcollection: %s %lld of %lld\033[K", step, static_cast<long long>(done),
                 static_cast<long long>(total));
    std::fflush(fOut);
    fShown = true;
}

void ProgressLine::clear() {
    if (!fShown)
        return;
    std::fputs("\r\033[K", fOut);
    std::fflush(fOut);
    fShown = false;
}
