#pragma once
// Paints a style tree into a rectangle: rectangles with their fills, outlines and rounded
// corners, pills, ellipses, paths, the control's text, pictures; each object at its own opacity
// times its parent's. Outlines are 1 unit wide and lie inside the shape. Nested controls are left to
// the caller, which knows where they go (a scroll bar's thumb follows its value).

#include "styles/StyleObject.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

namespace styles {

struct PaintContent {
    // Shown by Text objects named "text" and by those bound to "text".
    QString text;
    QFont font;
    // Called for every visible nested control with its rectangle; unset: nested controls are not
    // painted.
    std::function<void(QPainter&, const StyleObject&, const QRectF&)> control;
    // Objects not to paint (with what they hold), such as a part that the caller paints itself.
    std::function<bool(const StyleObject&)> skip;
};

void paintStyle(QPainter& painter, const StyleObject& object, const QRectF& rect,
                const PaintContent& content = {});

// The brush of a fill for a shape occupying `rect`.
QBrush brushFor(const Fill& fill, const QRectF& rect);

// A soft halo of `glow` around a rounded rectangle (`radius` 0: square corners; a negative radius:
// a pill), drawn outside the shape within glowExtent() units.
void paintGlow(QPainter& painter, const QRectF& shape, qreal radius, const Glow& glow);
int glowExtent(const Glow& glow);

} // namespace styles
