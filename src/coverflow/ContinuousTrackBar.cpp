#include "coverflow/ContinuousTrackBar.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <cmath>
#include <limits>

ContinuousTrackBar::ContinuousTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    // No step size: keys are handled here in whole numbers, the groove never pages.
    setSingleStep(kScale);
    setPageStep(0);
    setTracking(true);
    connect(this, &QSlider::valueChanged, this, [this](int) {
        Q_EMIT floatValueChanged(floatValue());
        tellValueText();
    });
}

void ContinuousTrackBar::tellValueText() {
    // Qt's bridge to AT-SPI passes the value only as a number: the words go as the description,
    // which a reader speaks when it changes on the focused control. Told once per new text, not
    // for every step of a drag.
    const QString text = valueText();
    if (text == fToldValueText)
        return;
    fToldValueText = text;
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

ContinuousTrackBar::~ContinuousTrackBar() = default;

int ContinuousTrackBar::toSteps(double value) {
    const double steps = std::round(value * kScale);
    constexpr double kMax = double(std::numeric_limits<int>::max());
    if (!(steps > -kMax))
        return -std::numeric_limits<int>::max();
    if (!(steps < kMax))
        return std::numeric_limits<int>::max();
    return int(steps);
}

double ContinuousTrackBar::floatValue() const {
    return double(value()) / kScale;
}

void ContinuousTrackBar::setFloatValue(double value) {
    setValue(toSteps(value));
}

double ContinuousTrackBar::floatMinimum() const {
    return double(minimum()) / kScale;
}

double ContinuousTrackBar::floatMaximum() const {
    return double(maximum()) / kScale;
}

void ContinuousTrackBar::setFloatMaximum(double maximum) {
    setRange(0, std::max(toSteps(maximum), 0));
}

void ContinuousTrackBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        setFloatValue(floatValue() - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setFloatValue(floatValue() + 1);
        break;
    case Qt::Key_Home:
        setValue(minimum());
        break;
    case Qt::Key_End:
        setValue(maximum());
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        break;
    default:
        QSlider::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ContinuousTrackBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && maximum() > minimum()) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        if (!handle.contains(event->position().toPoint())) {
            // The thumb jumps under the pointer, so that the press below grabs it and drags on.
            const QRect groove =
                style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
            const int span = std::max(groove.width() - handle.width(), 1);
            const int x = qRound(event->position().x()) - groove.x() - handle.width() / 2;
            setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), x, span, option.upsideDown));
        }
    }
    QSlider::mousePressEvent(event);
}

void ContinuousTrackBar::wheelEvent(QWheelEvent* event) {
    event->ignore();
}
