#pragma once
// Drives the scene's animator from a clock the test steps by hand, so that animated values are
// exactly where the test expects them. Restores the real clock when it goes.

#include "platform/scene3d/Animator.h"

class ManualClock {
public:
    ManualClock() {
        TAnimator::instance().setTimeSource([this] { return fNs; });
    }
    ~ManualClock() { TAnimator::instance().setTimeSource({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advanceMs(double ms) {
        fNs += qint64(ms * 1e6);
        TAnimator::instance().advance();
    }

private:
    qint64 fNs = 1'000'000'000;
};
