#pragma once
// Drives the scene's animator from a clock the test steps by hand, so that animated values are
// exactly where the test expects them. Restores the real clock when it goes. Every reading is a
// frame unless a frame grid is given (the scene then shows the latest multiple of it).

#include "scene3d/Animator.h"

class ManualClock {
public:
    explicit ManualClock(qint64 frameIntervalNs = 0) {
        Animator::instance().setTimeSource([this] { return fNs; }, frameIntervalNs);
    }
    ~ManualClock() { Animator::instance().setTimeSource({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advanceMs(double ms) {
        fNs += qint64(ms * 1e6);
        Animator::instance().advance();
    }

    qint64 nowNs() const { return fNs; }
    // Frames from now on at the multiples of `ns` only (0: at every reading).
    void setFrameInterval(qint64 ns) {
        Animator::instance().setTimeSource([this] { return fNs; }, ns);
    }

private:
    qint64 fNs = 1'000'000'000;
};
