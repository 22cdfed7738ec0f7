#include "browse/ScreenFit.h"

#include "browse/BrowseLog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint keepCornerInside(QPoint topLeft, const QRect& area) {
    if (area.isEmpty())
        return topLeft;
    return QPoint(std::clamp(topLeft.x(), area.left(), area.right()),
                  std::clamp(topLeft.y(), area.top(), area.bottom()));
}

QRect fitAndCentre(QSize window, const QRect& area, FitHeight height) {
    const int w = std::min(window.width(), area.width());
    const int h = height == FitHeight::Cut ? std::min(window.height(), area.height()) : window.height();
    // Integer division truncates toward zero, as the centring rule wants.
    const QPoint centred(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2);
    return QRect(keepCornerInside(centred, area), QSize(w, h));
}

double scaleToFit(QSize window, const QRect& area) {
    if (window.isEmpty() || area.isEmpty())
        return 1;
    return std::min({1.0, double(area.width()) / window.width(), double(area.height()) / window.height()});
}

QPoint dialogPlace(QPoint openerOuterTopLeft, QSize openerClient, QSize dialogClient, const QRect& area) {
    const QPoint place(openerOuterTopLeft.x() + (openerClient.width() - dialogClient.width()) / 2,
                       openerOuterTopLeft.y() + (openerClient.height() - dialogClient.height()) / 2);
    return keepCornerInside(place, area);
}

QRect primaryScreenArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void fitAndCentreOnPrimaryScreen(QWidget* window, FitHeight height) {
    const QRect area = primaryScreenArea();
    if (!window || area.isEmpty())
        return;
    const QRect frame = window->frameGeometry();
    const QSize decoration = frame.size() - window->size();
    const QRect target = fitAndCentre(frame.size(), area, height);
    const QSize client = target.size() - decoration;
    if (client != window->size()) {
        // A window of fixed size (the cover-flow window's border cannot be dragged) stays fixed.
        if (window->minimumSize() == window->maximumSize())
            window->setFixedSize(client);
        else
            window->resize(client);
    }
    // A top-level window's position is that of its frame.
    window->move(target.topLeft());
}

void placeDialogOver(QWidget* dialog, const QWidget* opener) {
    if (!dialog)
        return;
    const QRect area = primaryScreenArea();
    if (!opener) {
        qCDebug(lcBrowse) << "no window to place" << dialog << "over: centred on the screen";
        dialog->move(fitAndCentre(dialog->frameGeometry().size(), area, FitHeight::Keep).topLeft());
        return;
    }
    dialog->move(dialogPlace(opener->frameGeometry().topLeft(), opener->size(), dialog->size(), area));
}
