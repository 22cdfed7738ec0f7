#pragma once
// The installed marks' fade-in: a mark fades from invisible to fully visible when its family
// becomes installed, and when its tile is first drawn with the family installed; it vanishes at
// once when the family is uninstalled. While any mark fades, `changed` reports each fading row on
// every tick, so that the view repaints just those tiles.
//
// With the desktop's motion reduced a mark shows fully at once.
//
// Time comes from a clock that tests can replace, so that a fade's opacity at any moment is exact.

#include "desktop/ReducedMotion.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class MarkFades : public QObject {
    Q_OBJECT
public:
    // Monotonic nanoseconds.
    using Clock = std::function<qint64()>;

    explicit MarkFades(QObject* parent = nullptr);

    void setClock(Clock clock);
    void setFadeInSeconds(double seconds) { fFadeInNs = qint64(seconds * 1e9); }
    void setRowCount(int rows);
    // Reduced: fades running now end, and none starts.
    void setMotion(desktop::Motion motion);

    // The opacity of an installed family's mark as its tile is drawn now; the first time a row is
    // drawn installed its fade starts.
    qreal opacityOnDraw(int row);
    // The family of `row` became installed (its mark fades in from now) or was uninstalled (its
    // mark is gone at once; a later install fades it in again).
    void installedChanged(int row, bool installed);

    bool isFading(int row) const { return fStarts.contains(row); }
    int fadingCount() const { return int(fStarts.size()); }
    // Reports every fading row and ends the fades that are complete; the timer calls it while
    // marks fade, tests call it after moving their clock.
    void tick();

Q_SIGNALS:
    void changed(int row);

private:
    qreal opacityAt(int row, qint64 nowNs) const;
    void start(int row);

    Clock fClock;
    qint64 fFadeInNs = 200'000'000;
    QHash<int, qint64> fStarts; // rows fading in, with the time their fade began
    std::vector<bool> fDrawn;   // rows drawn at least once
    QTimer fTimer;
    desktop::Motion fMotion = desktop::Motion::Full;
};
