#include "platform/scene3d/Layout2D.h"

#include "platform/scene3d/ReflectionEffect.h"

#include <QPainter>

TLayout2D::TLayout2D(TElement2D* parent) : TElement2D(parent) {}

TLayout2D::~TLayout2D() = default;

TReflectionEffect* TLayout2D::setReflection(double opacity) {
    fReflection = std::make_unique<TReflectionEffect>(opacity);
    invalidate();
    return fReflection.get();
}

void TLayout2D::removeReflection() {
    fReflection.reset();
    invalidate();
}

void TLayout2D::paintTree(QPainter& painter, TPaintContext& context) const {
    if (!isVisible())
        return;
    if (!fReflection) {
        TElement2D::paintTree(painter, context);
        return;
    }
    // The mirror needs the content as pixels: paint it into an image of its own first.
    const QRectF g = geometry();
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
