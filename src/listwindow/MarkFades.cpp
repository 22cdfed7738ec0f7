#include "listwindow/MarkFades.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// About one frame of a common display: the fade's steps are not seen apart.
constexpr int kTickMs = 16;

qint64 steadyNs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.nsecsElapsed();
}

} // namespace

MarkFades::MarkFades(QObject* parent) : QObject(parent), fClock(steadyNs) {
    fTimer.setInterval(kTickMs);
    connect(&fTimer, &QTimer::timeout, this, &MarkFades::tick);
}

void MarkFades::setClock(Clock clock) {
    fClock = clock ? std::move(clock) : Clock(steadyNs);
}

void MarkFades::setRowCount(int rows) {
    fDrawn.assign(std::size_t(std::max(rows, 0)), false);
    fStarts.clear();
}

qreal MarkFades::opacityAt(int row, qint64 nowNs) const {
    const auto start = fStarts.constFind(row);
    if (start == fStarts.cend() || fFadeInNs <= 0)
        return 1;
    return std::clamp(qreal(nowNs - *start) / qreal(fFadeInNs), qreal(0), qreal(1));
}

void MarkFades::setMotion(desktop::Motion motion) {
    fMotion = motion;
    if (fMotion == desktop::Motion::Reduced && !fStarts.isEmpty()) {
        const QList<int> rows = fStarts.keys();
        fStarts.clear();
        fTimer.stop();
        for (const int row : rows)
            Q_EMIT changed(row);
    }
}

void MarkFades::start(int row) {
    if (fMotion == desktop::Motion::Reduced)
        return;
    fStarts.insert(row, fClock());
    if (!fTimer.isActive())
        fTimer.start();
}

qreal MarkFades::opacityOnDraw(int row) {
    if (row >= 0 && std::size_t(row) < fDrawn.size() && !fDrawn[std::size_t(row)]) {
        fDrawn[std::size_t(row)] = true;
        start(row);
    }
    return opacityAt(row, fClock());
}

void MarkFades::installedChanged(int row, bool installed) {
    if (row >= 0 && std::size_t(row) < fDrawn.size())
        fDrawn[std::size_t(row)] = true;
    if (installed)
        start(row);
    else
        fStarts.remove(row);
    Q_EMIT changed(row);
}

void MarkFades::tick() {
    const qint64 now = fClock();
    // Each fading row is repainted once more at full opacity, then it fades no longer.
    const QList<int> rows = fStarts.keys();
    for (const int row : rows) {
        if (opacityAt(row, now) >= 1)
            fStarts.remove(row);
        Q_EMIT changed(row);
    }
    if (fStarts.isEmpty())
        fTimer.stop();
}
