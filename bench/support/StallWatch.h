#pragma once
// How long an event loop goes without turning: a precise timer due every few milliseconds, and the
// time between its ticks. It watches the loop of the thread it is made in.

#include <QElapsedTimer>
#include <QTimer>
#include <QtGlobal>

#include <functional>

class StallWatch {
public:
    explicit StallWatch(int intervalMs);
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    // The first gap runs from here.
    void start();
    void stop();
    // Called on every tick with the time since the tick before (or the start), in nanoseconds.
    void onTick(std::function<void(qint64 gapNs)> callback) { fOnTick = std::move(callback); }

    // The longest time between two turns of the loop, the timer's interval included.
    qint64 longestGapNs() const { return fLongestGapNs; }
    double longestGapMs() const { return double(fLongestGapNs) / 1e6; }
    // How much longer than the interval the longest gap was, in milliseconds; 0 at least.
    double longestStallMs() const;

private:
    int fIntervalMs = 0;
    QTimer fTimer;
    QElapsedTimer fSinceTick;
    qint64 fLongestGapNs = 0;
    std::function<void(qint64)> fOnTick;
};
