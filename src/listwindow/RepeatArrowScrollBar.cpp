#include "listwindow/RepeatArrowScrollBar.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

RepeatArrowScrollBar::RepeatArrowScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    // A menu opening under a held arrow would end the hold; the bar offers none.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void RepeatArrowScrollBar::setArrowStep(int step) {
    fStep = std::max(step, 1);
    setSingleStep(fStep);
}

void RepeatArrowScrollBar::clickArrow(Arrow arrow) {
    const int target = arrow == Arrow::Up ? value() - fStep : value() + fStep;
    setValue(std::clamp(target, minimum(), maximum()));
}

QRect RepeatArrowScrollBar::arrowRect(Arrow arrow) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QStyle::SubControl control =
        arrow == Arrow::Up ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine;
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, control, this);
}

std::optional<RepeatArrowScrollBar::Arrow> RepeatArrowScrollBar::arrowAt(QPoint position) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    switch (style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, position, this)) {
    case QStyle::SC_ScrollBarSubLine:
        return Arrow::Up;
    case QStyle::SC_ScrollBarAddLine:
        return Arrow::Down;
    default:
        return std::nullopt;
    }
}

void RepeatArrowScrollBar::mousePressEvent(QMouseEvent* event) {
    if (!fHeld) {
        if (const std::optional<Arrow> arrow = arrowAt(event->position().toPoint())) {
            fHeld = arrow;
            fHeldButton = event->button();
            event->accept();
            Q_EMIT arrowPressed(*arrow, event->button(), event->modifiers(), event->position());
            return;
        }
    } else {
        // Another button while an arrow is held changes nothing.
        event->accept();
        return;
    }
    QScrollBar::mousePressEvent(event);
}

void RepeatArrowScrollBar::mouseMoveEvent(QMouseEvent* event) {
    if (fHeld) {
        event->accept();
        return;
    }
    QScrollBar::mouseMoveEvent(event);
}

void RepeatArrowScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!fHeld) {
        QScrollBar::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->button() != fHeldButton)
        return;
    const Arrow arrow = *fHeld;
    fHeld.reset();
    fHeldButton = Qt::NoButton;
    Q_EMIT arrowReleased(arrow, event->button(), event->modifiers(), event->position());
    // Released over the arrow it was pressed on, the left button clicks it.
    if (event->button() == Qt::LeftButton && arrowAt(event->position().toPoint()) == arrow)
        clickArrow(arrow);
}
