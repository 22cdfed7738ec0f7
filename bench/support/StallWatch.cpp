#include "support/StallWatch.h"

#include <algorithm>

StallWatch::StallWatch(int intervalMs) : fIntervalMs(intervalMs) {
    fTimer.setTimerType(Qt::PreciseTimer);
    fTimer.setInterval(intervalMs);
    QObject::connect(&fTimer, &QTimer::timeout, [this] {
        const qint64 gapNs = fSinceTick.nsecsElapsed();
        fSinceTick.restart();
        fLongestGapNs = std::max(fLongestGapNs, gapNs);
        if (fOnTick)
            fOnTick(gapNs);
    });
}

void StallWatch::start() {
    fSinceTick.start();
    fTimer.start();
}

void StallWatch::stop() {
    fTimer.stop();
}

double StallWatch::longestStallMs() const {
    return std::max(0.0, double(fLongestGapNs) / 1e6 - fIntervalMs);
}
