#include "ProgramWalk.h"

#include "coverflow/CoverFlowController.h"
#include "coverflow/CoverFlowFocus.h"
#include "coverflow/CoverFlowWindow.h"
#include "coverflow/CoverFont.h"
#include "listwindow/ListWindow.h"
#include "listwindow/TileGrid.h"
#include "picturecache/PictureCaches.h"
#include "scene3d/Animator.h"
#include "scene3d/Viewport3D.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>

ProgramWalk::ProgramWalk(Window window, std::function<void()> shown,
                         std::function<void(bool complete)> walked)
    : fWindow(window), fShown(std::move(shown)), fWalked(std::move(walked)) {
    fPoll.setInterval(20);
    connect(&fPoll, &QTimer::timeout, this, [this] { step(); });
    fGiveUp.setSingleShot(true);
    connect(&fGiveUp, &QTimer::timeout, this, [this] { finish(false); });
    fGiveUp.start(120000);
}

bool ProgramWalk::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && !fStarted &&
        (fWindow == Window::List ? qobject_cast<TForm3*>(watched) != nullptr
                                 : qobject_cast<TFrmMain*>(watched) != nullptr)) {
        fStarted = true;
        fShown();
        fPoll.start();
    }
    return QObject::eventFilter(watched, event);
}

bool ProgramWalk::settled() const {
    if (fWindow == Window::List)
        return fTilesComplete && fDrawnAt == Form3->ListBox1->verticalScrollBar()->value();
    return Animator::instance().runningCount() == 0 && FrmMain->Viewport3D->pictures().pendingCount() == 0 &&
           FrmMain->Viewport3D->wasDrawnComplete(FrmMain->coverFlow()->cover(FrmMain->coverIndex()));
}

void ProgramWalk::step() {
    if (fWindow == Window::List && !fConnected) {
        fConnected = true;
        connect(Form3->ListBox1, &TileGrid::frameDrawn, this, [this](const TileGrid::FrameStats& s) {
            fTilesComplete = s.lacking.empty();
            fDrawnAt = s.scrollValue;
        });
        Form3->ListBox1->viewport()->update();
    }
    if (!settled())
        return;
    if (fPhase == 2) {
        finish(true);
        return;
    }
    const bool toEnd = fPhase++ == 0;
    if (fWindow == Window::List) {
        QScrollBar* bar = Form3->ListBox1->verticalScrollBar();
        bar->setValue(toEnd ? bar->maximum() : 0);
        fTilesComplete = false;
        Form3->ListBox1->viewport()->update();
        return;
    }
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, toEnd ? Qt::Key_End : Qt::Key_Home, Qt::NoModifier);
        QCoreApplication::sendEvent(FrmMain->CoverFlowKeys, &key);
    }
}

void ProgramWalk::finish(bool complete) {
    fPoll.stop();
    fGiveUp.stop();
    fWalked(complete);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}
