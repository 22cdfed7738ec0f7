#include "scene3d/Element2D.h"

#include <QPainter>

Element2D::Element2D(Element2D* parent) : fParent(parent) {
    if (parent) {
        parent->fChildren.emplace_back(this);
        invalidate();
    }
}

Element2D::~Element2D() = default;

void Element2D::setGeometry(const QRectF& geometry) {
    if (geometry == fGeometry)
        return;
    fGeometry = geometry;
    invalidate();
}

void Element2D::show() {
    if (fVisible)
        return;
    fVisible = true;
    invalidate();
}

void Element2D::hide() {
    if (!fVisible)
        return;
    fVisible = false;
    invalidate();
}

void Element2D::clearChildren() {
    if (fChildren.empty())
        return;
    fChildren.clear();
    invalidate();
}

void Element2D::invalidate() const {
    const Element2D* e = this;
    while (e->fParent)
        e = e->fParent;
    if (e->fOwner)
        e->fOwner->surfaceChanged();
}

void Element2D::collectPictures(std::vector<PictureRef>& out) const {
    if (!fVisible)
        return;
    addOwnPictures(out);
    for (const auto& child : fChildren)
        child->collectPictures(out);
}

void Element2D::paintTree(QPainter& painter, PaintContext& context) const {
    if (!fVisible)
        return;
    painter.save();
    painter.translate(fGeometry.topLeft());
    paint(painter, context);
    paintChildren(painter, context);
    painter.restore();
}

void Element2D::paint(QPainter&, PaintContext&) const {}

void Element2D::paintChildren(QPainter& painter, PaintContext& context) const {
    for (const auto& child : fChildren)
        child->paintTree(painter, context);
}

ElementHit Element2D::elementAt(const QPointF& point) {
    if (!fVisible)
        return {};
    const QPointF local = point - fGeometry.topLeft();
    // Later children are drawn over earlier ones, so they are asked first.
    for (auto it = fChildren.rbegin(); it != fChildren.rend(); ++it) {
        const ElementHit hit = (*it)->elementAt(local);
        if (hit.element)
            return hit;
    }
    const bool inside =
        local.x() >= 0 && local.y() >= 0 && local.x() < fGeometry.width() && local.y() < fGeometry.height();
    if (inside && fMouseMode == MouseMode::Takes)
        return {this, local};
    return {};
}
