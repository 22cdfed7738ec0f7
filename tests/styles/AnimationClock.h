#pragma once
// Drives Qt's animation timer from a clock the test steps by hand, so that the styles' transitions
// (QVariantAnimation) stand exactly where the test expects them. Restores the real timer when it
// goes.

#include <QAnimationDriver>
#include <QCoreApplication>

class AnimationClock : public QAnimationDriver {
public:
    AnimationClock() { install(); }
    ~AnimationClock() override { uninstall(); }
    AnimationClock(const AnimationClock&) = delete;
    AnimationClock& operator=(const AnimationClock&) = delete;

    qint64 elapsed() const override { return fElapsedMs; }

    void advanceMs(qint64 ms) {
        // Animations started since the last step join the timer through queued calls, which in
        // turn start this driver.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        fElapsedMs += ms;
        advance();
        QCoreApplication::processEvents();
    }

protected:
    // Qt counts a driver's time from its start; it starts again whenever animations resume.
    void start() override {
        fElapsedMs = 0;
        QAnimationDriver::start();
    }

private:
    qint64 fElapsedMs = 0;
};
