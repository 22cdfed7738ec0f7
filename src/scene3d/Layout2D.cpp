#include "scene3d/Layout2D.h"

#include "scene3d/PaintContext.h"
#include "scene3d/ReflectionEffect.h"

#include <QPainter>

#include <cmath>

Layout2D::Layout2D(Element2D* parent) : Element2D(parent) {}

Layout2D::~Layout2D() = default;

ReflectionEffect* Layout2D::setReflection(double opacity) {
    fReflection = std::make_unique<ReflectionEffect>(opacity);
    invalidate();
    return fReflection.get();
}

void Layout2D::removeReflection() {
    fReflection.reset();
    invalidate();
}

void Layout2D::paintTree(QPainter& painter, PaintContext& context) const {
    if (!isVisible())
        return;
    if (!fReflection) {
        Element2D::paintTree(painter, context);
        return;
    }
    const QRectF g = geometry();
    const QSizeF scale = context.scale();
    if (scale != QSizeF(1, 1)) {
        paintScaledReflection(painter, context, scale);
        return;
    }
    // The mirror needs the content as pixels: paint it into an image of its own first.
    QImage content(std::max(1, int(g.width())), std::max(1, int(g.height())),
                   QImage::Format_ARGB32_Premultiplied);
    content.fill(Qt::transparent);
    if (g.width() >= 1 && g.height() >= 1) {
        QPainter p(&content);
        p.setRenderHints(painter.renderHints());
        paint(p, context);
        paintChildren(p, context);
    }
    painter.drawImage(g.topLeft(), content);
    const QImage mirror = fReflection->mirror(content);
    if (!mirror.isNull())
        painter.drawImage(QPointF(g.left(), g.top() + content.height() + fReflection->offset()), mirror);
}

void Layout2D::paintScaledReflection(QPainter& painter, PaintContext& context, const QSizeF& scale) const {
    // The same at the surface's own resolution: the content in as many pixels as the surface gives
    // it, mirrored by the same rule, both drawn back over the container's place and the place below.
    const QRectF g = geometry();
    const int w = std::max(1, int(std::ceil(g.width() * scale.width())));
    const int h = std::max(1, int(std::ceil(g.height() * scale.height())));
    QImage content(w, h, QImage::Format_ARGB32_Premultiplied);
    content.fill(Qt::transparent);
    if (g.width() >= 1 && g.height() >= 1) {
        QPainter p(&content);
        p.setRenderHints(painter.renderHints());
        p.scale(scale.width(), scale.height());
        paint(p, context);
        paintChildren(p, context);
    }
    const QSizeF contentSize(w / scale.width(), h / scale.height());
    painter.drawImage(QRectF(g.topLeft(), contentSize), content);
    const QImage mirror = fReflection->mirror(content);
    if (!mirror.isNull())
        painter.drawImage(QRectF(QPointF(g.left(), g.top() + contentSize.height() + fReflection->offset()),
                                 QSizeF(mirror.width() / scale.width(), mirror.height() / scale.height())),
                          mirror);
}
