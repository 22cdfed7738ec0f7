#include "ui/RoundedPanel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

RoundedPanel::RoundedPanel(QWidget* parent) : QWidget(parent) {}

void RoundedPanel::setGradient(const QColor& top, const QColor& bottom) {
    fTop = top;
    fBottom = bottom;
    update();
}

void RoundedPanel::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    const qreal radius = std::min(area.width(), area.height()) / 2;
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, fTop);
    gradient.setColorAt(1, fBottom);
    QPainterPath path;
    path.addRoundedRect(area, radius, radius);
    painter.fillPath(path, gradient);
}
