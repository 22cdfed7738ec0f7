#include "styles/StylePainter.h"

#include "styles/StyleLayout.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace styles {

namespace {

QPainterPath roundedPath(const QRectF& rect, qreal radius, Corners corners) {
    QPainterPath path;
    const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2});
    if (r <= 0) {
        path.addRect(rect);
        return path;
    }
    const qreal d = 2 * r;
    const auto round = [corners](Corner corner) { return corners.testFlag(corner); };
    path.moveTo(rect.left() + (round(Corner::TopLeft) ? r : 0), rect.top());
    if (round(Corner::TopRight)) {
        path.lineTo(rect.right() - r, rect.top());
        path.arcTo(QRectF(rect.right() - d, rect.top(), d, d), 90, -90);
    } else {
        path.lineTo(rect.topRight());
    }
    if (round(Corner::BottomRight)) {
        path.lineTo(rect.right(), rect.bottom() - r);
        path.arcTo(QRectF(rect.right() - d, rect.bottom() - d, d, d), 0, -90);
    } else {
        path.lineTo(rect.bottomRight());
    }
    if (round(Corner::BottomLeft)) {
        path.lineTo(rect.left() + r, rect.bottom());
        path.arcTo(QRectF(rect.left(), rect.bottom() - d, d, d), 270, -90);
    } else {
        path.lineTo(rect.bottomLeft());
    }
    if (round(Corner::TopLeft)) {
        path.lineTo(rect.left(), rect.top() + r);
        path.arcTo(QRectF(rect.left(), rect.top(), d, d), 180, -90);
    } else {
        path.lineTo(rect.topLeft());
    }
    path.closeSubpath();
    return path;
}

QPainterPath shapePath(const StyleObject& object, const QRectF& shape) {
    QPainterPath path;
    switch (object.kind) {
    case ObjectKind::Rectangle:
        return roundedPath(shape, object.radius, object.corners);
    case ObjectKind::RoundRect:
        return roundedPath(shape, std::min(shape.width(), shape.height()) / 2, allCorners());
    case ObjectKind::Ellipse:
        path.addEllipse(shape);
        return path;
    case ObjectKind::Path: {
        QPolygonF polygon;
        for (const auto& point : object.path)
            polygon << QPointF(shape.left() + point.x() * shape.width(),
                               shape.top() + point.y() * shape.height());
        path.addPolygon(polygon);
        path.closeSubpath();
        return path;
    }
    default:
        return path;
    }
}

// The shape `by` units in from its edge: the inner edge of its outline. A rounded corner keeps its
// centre, so its radius shrinks by as much.
QPainterPath insetShapePath(const StyleObject& object, const QRectF& rect, qreal by) {
    const QRectF inner = rect.adjusted(by, by, -by, -by);
    if (object.kind == ObjectKind::Rectangle)
        return roundedPath(inner, std::max<qreal>(0, object.radius - by), object.corners);
    return shapePath(object, inner);
}

void paintShape(QPainter& painter, const StyleObject& object, const QRectF& rect) {
    const QPainterPath outer = shapePath(object, rect);
    if (!object.fill.isNone())
        painter.fillPath(outer, brushFor(object.fill, rect));
    if (object.stroke.isNone())
        return;
    if (object.kind == ObjectKind::Path) {
        // A polygon's outline follows its edges, half a unit in.
        QPen pen(brushFor(object.stroke, rect), 1);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.strokePath(shapePath(object, rect.adjusted(0.5, 0.5, -0.5, -0.5)), pen);
        return;
    }
    // The outline lies inside the shape, one unit wide: the band between the shape and the shape one
    // unit in, filled, so that square corners come out whole (a stroked line leaves their outer
    // quarter out).
    QPainterPath band = outer;
    band.addPath(insetShapePath(object, rect, 1));
    band.setFillRule(Qt::OddEvenFill);
    painter.fillPath(band, brushFor(object.stroke, rect));
}

void paintText(QPainter& painter, const StyleObject& object, const QRectF& rect,
               const PaintContent& content) {
    const bool showsText = object.styleName.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0 ||
                           object.bindingName.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0;
    if (!showsText || content.text.isEmpty())
        return;
    QFont font = content.font;
    if (!object.fontFamily.isEmpty())
        font.setFamily(object.fontFamily);
    if (object.fontSize > 0)
        font.setPointSizeF(object.fontSize);
    painter.setFont(font);
    painter.setPen(object.fill.firstColour());
    const int flags = int(object.textAlign) | (object.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    painter.drawText(rect, flags, content.text);
}

} // namespace

QBrush brushFor(const Fill& fill, const QRectF& rect) {
    switch (fill.kind) {
    case Fill::Kind::None:
        return Qt::NoBrush;
    case Fill::Kind::Solid:
        return fill.colour;
    case Fill::Kind::Gradient: {
        const auto at = [&rect](QPointF unit) {
            return QPointF(rect.left() + unit.x() * rect.width(), rect.top() + unit.y() * rect.height());
        };
        QLinearGradient gradient(at(fill.start), at(fill.stop));
        for (const auto& stop : fill.stops)
            gradient.setColorAt(std::clamp(stop.offset, 0.0, 1.0), stop.colour);
        return gradient;
    }
    }
    return Qt::NoBrush;
}

void paintStyle(QPainter& painter, const StyleObject& object, const QRectF& rect,
                const PaintContent& content) {
    if (!object.visible || object.opacity <= 0 || (content.skip && content.skip(object)))
        return;
    if (object.kind == ObjectKind::Control) {
        if (content.control)
            content.control(painter, object, rect);
        return;
    }
    painter.save();
    painter.setOpacity(painter.opacity() * object.opacity);
    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (object.kind) {
    case ObjectKind::Rectangle:
    case ObjectKind::RoundRect:
    case ObjectKind::Ellipse:
    case ObjectKind::Path:
        paintShape(painter, object, rect);
        break;
    case ObjectKind::Text:
        paintText(painter, object, rect, content);
        break;
    case ObjectKind::Image:
        if (!object.picture.isNull()) {
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
            painter.drawImage(rect.topLeft(), object.picture);
            painter.restore();
        }
        break;
    default:
        break;
    }
    if (object.clipChildren)
        painter.setClipRect(rect, Qt::IntersectClip);
    const auto rects = layoutChildren(object, rect);
    for (std::size_t i = 0; i < object.children.size(); ++i)
        paintStyle(painter, object.children[i], rects[i], content);
    painter.restore();
}

int glowExtent(const Glow& glow) {
    // The softness (0 to 1) spreads the halo; the program's glows (0.2) reach five units out.
    return std::max(2, int(std::lround(glow.softness * 25)));
}

void paintGlow(QPainter& painter, const QRectF& shape, qreal radius, const Glow& glow) {
    const int extent = glowExtent(glow);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // Rings from the shape's edge outwards, fading with the distance.
    for (int i = 1; i <= extent; ++i) {
        const double fade = 1.0 - (i - 0.5) / extent;
        QColor colour = glow.colour;
        colour.setAlphaF(float(std::clamp(glow.colour.alphaF() * glow.opacity * fade, 0.0, 1.0)));
        const QRectF ring = shape.adjusted(-i + 0.5, -i + 0.5, i - 0.5, i - 0.5);
        const qreal r =
            radius < 0 ? std::min(ring.width(), ring.height()) / 2 : (radius > 0 ? radius + i : 0);
        painter.setPen(QPen(colour, 1));
        if (r > 0)
            painter.drawRoundedRect(ring, r, r);
        else
            painter.drawRect(ring);
    }
    painter.restore();
}

} // namespace styles
