#pragma once
// The running program walked through every family of its collection, for the hostile-picture test
// and benchmark, which run the program (Application) in a child process of their own: once the
// window is shown and what is on screen has its pictures, to the last family and back to the first
// (End and Home in the cover flow, the last row and the first in the tile grid), each time until
// every cover or tile on screen has its picture; then the program is ended. A walk that has not
// come to its end in two minutes is ended as not complete.

#include <QObject>
#include <QTimer>

#include <functional>

class ProgramWalk : public QObject {
public:
    enum class Window { CoverFlow, List };

    // `shown` is called when the window is shown, `walked` when the walk ends (whether it was
    // complete); install the walk as the application's event filter before it runs.
    ProgramWalk(Window window, std::function<void()> shown, std::function<void(bool complete)> walked);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool settled() const;
    void step();
    void finish(bool complete);

    Window fWindow;
    std::function<void()> fShown;
    std::function<void(bool)> fWalked;
    QTimer fPoll;
    QTimer fGiveUp;
    bool fStarted = false;
    int fPhase = 0;
    bool fConnected = false;
    bool fTilesComplete = false;
    int fDrawnAt = -1;
};
