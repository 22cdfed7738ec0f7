#include "browse/ButtonRowStrip.h"

#include <QEvent>

ButtonRowStrip::ButtonRowStrip(QWidget* parent) : QWidget(parent) {}

void ButtonRowStrip::setCentred(QWidget* child) {
    if (fCentred)
        fCentred->removeEventFilter(this);
    fCentred = child;
    if (child) {
        child->installEventFilter(this);
        centreInParent(child);
    }
}

void ButtonRowStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    centreInParent(fCentred);
    Q_EMIT resized();
}

bool ButtonRowStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fCentred && event->type() == QEvent::Resize)
        centreInParent(fCentred);
    return QWidget::eventFilter(watched, event);
}

void centreInParent(QWidget* child) {
    if (!child || !child->parentWidget())
        return;
    const QSize outer = child->parentWidget()->size();
    child->move((outer.width() - child->width()) / 2, (outer.height() - child->height()) / 2);
}
