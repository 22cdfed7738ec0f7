#include "scene3d/Rectangle2D.h"

#include <QPainter>

void Rectangle2D::setFill(const QColor& fill) {
    fFill = fill;
    invalidate();
}

void Rectangle2D::setStroke(const QColor& stroke) {
    fStroke = stroke;
    invalidate();
}

void Rectangle2D::setStrokeThickness(double thickness) {
    fThickness = std::max(0.0, thickness);
    invalidate();
}

void Rectangle2D::setSides(Sides sides) {
    fSides = sides;
    invalidate();
}

void Rectangle2D::paint(QPainter& painter, PaintContext&) const {
    const double w = geometry().width();
    const double h = geometry().height();
    if (fFill.alpha() > 0)
        painter.fillRect(QRectF(0, 0, w, h), fFill);
    if (fThickness <= 0 || fStroke.alpha() == 0)
        return;
    const double t = std::min({fThickness, w, h});
    if (fSides & Side::Top)
        painter.fillRect(QRectF(0, 0, w, t), fStroke);
    if (fSides & Side::Bottom)
        painter.fillRect(QRectF(0, h - t, w, t), fStroke);
    if (fSides & Side::Left)
        painter.fillRect(QRectF(0, 0, t, h), fStroke);
    if (fSides & Side::Right)
        painter.fillRect(QRectF(w - t, 0, t, h), fStroke);
}
