#include "platform/scene3d/Element2D.h"

#include <QPainter>

TElement2D::TElement2D(TElement2D* parent) : fParent(parent) {
    if (parent) {
        parent->fChildren.emplace_back(this);
        invalidate();
    }
}

TElement2D::~TElement2D() = default;

void TElement2D::setGeometry(const QRectF& geometry) {
    if (geometry == fGeometry)
        return;
    fGeometry = geometry;
    invalidate();
}

void TElement2D::show() {
    if (fVisible)
        return;
    fVisible = true;
    invalidate();
}

void TElement2D::hide() {
    if (!fVisible)
        return;
    fVisible = false;
    invalidate();
}

void TElement2D::clearChildren() {
    if (fChildren.empty())
        return;
    fChildren.clear();
    invalidate();
}

void TElement2D::invalidate() const {
    const TElement2D* e = this;
    while (e->fParent)
        e = e->fParent;
    if (e->fOwner)
        e->fOwner->surfaceChanged();
}

void TElement2D::collectPictures(std::vector<PictureRef>& out) const {
    if (!fVisible)
        return;
    addOwnPictures(out);
    for (const auto& child : fChildren)
        child->collectPictures(out);
}

void TElement2D::paintTree(QPainter& painter, TPaintContext& context) const {
    if (!fVisible)
        return;
    painter.save();
    painter.translate(fGeometry.topLeft());
    paint(painter, context);
    paintChildren(painter, context);
    painter.restore();
}

void TElement2D::paint(QPainter&, TPaintContext&) const {}

void TElement2D::paintChildren(QPainter& painter, TPaintContext& context) const {
    for (const auto& child : fChildren)
        child->paintTree(painter, context);
}

TElementHit TElement2D::elementAt(const QPointF& point) {
    if (!fVisible)
        return {};
    const QPointF local = point - fGeometry.topLeft();
    // Later children are drawn over earlier ones, so they are asked first.
    for (auto it = fChildren.rbegin(); it != fChildren.rend(); ++it) {
        const TElementHit hit = (*it)->elementAt(local);
        if (hit.element)
            return hit;
    }
    const bool inside =
        local.x() >= 0 && local.y() >= 0 && local.x() < fGeometry.width() && local.y() < fGeometry.height();
    if (inside && fMouseMode == MouseMode::Takes)
        return {this, local};
    return {};
}
