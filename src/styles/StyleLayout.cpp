#include "styles/StyleLayout.h"

#include <algorithm>

namespace styles {

QRectF shrunk(const QRectF& rect, const Margins& by) {
    return rect.adjusted(by.left, by.top, -by.right, -by.bottom);
}

namespace {

bool isDocked(Align align) {
    return align == Align::Top || align == Align::Bottom || align == Align::Left || align == Align::Right;
}

// Takes the strip of a docked child off `free` and returns the child's rectangle.
QRectF dock(const StyleObject& child, QRectF& free) {
    const Margins& p = child.padding;
    QRectF strip;
    switch (child.align) {
    case Align::Top: {
        const qreal height = std::min(free.height(), child.size.height() + p.top + p.bottom);
        strip = QRectF(free.left(), free.top(), free.width(), height);
        free.setTop(free.top() + height);
        break;
    }
    case Align::Bottom: {
        const qreal height = std::min(free.height(), child.size.height() + p.top + p.bottom);
        strip = QRectF(free.left(), free.bottom() - height, free.width(), height);
        free.setBottom(free.bottom() - height);
        break;
    }
    case Align::Left: {
        const qreal width = std::min(free.width(), child.size.width() + p.left + p.right);
        strip = QRectF(free.left(), free.top(), width, free.height());
        free.setLeft(free.left() + width);
        break;
    }
    case Align::Right: {
        const qreal width = std::min(free.width(), child.size.width() + p.left + p.right);
        strip = QRectF(free.right() - width, free.top(), width, free.height());
        free.setRight(free.right() - width);
        break;
    }
    default:
        break;
    }
    return shrunk(strip, p);
}

QRectF place(const StyleObject& child, const QRectF& parentRect, const QRectF& inner, const QRectF& free) {
    const Margins& p = child.padding;
    switch (child.align) {
    case Align::Client:
        return shrunk(free, p);
    case Align::Contents:
        return parentRect;
    case Align::Center: {
        const QRectF area = shrunk(free, p);
        QRectF rect(QPointF(), child.size);
        rect.moveCenter(area.center());
        return rect;
    }
    case Align::VertCenter: {
        const QRectF area = shrunk(free, p);
        QRectF rect(0, 0, area.width(), child.size.height());
        rect.moveCenter(area.center());
        return rect;
    }
    default:
        return QRectF(inner.topLeft() + child.position + QPointF(p.left, p.top), child.size);
    }
}

bool locate(const StyleObject& object, const QRectF& rect, const StyleObject* target, QRectF& found) {
    if (&object == target) {
        found = rect;
        return true;
    }
    if (object.kind == ObjectKind::Control)
        return false;
    const auto rects = layoutChildren(object, rect);
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        if (object.children[i].visible && locate(object.children[i], rects[i], target, found))
            return true;
    }
    return false;
}

} // namespace

std::vector<QRectF> layoutChildren(const StyleObject& parent, const QRectF& parentRect) {
    std::vector<QRectF> rects(parent.children.size());
    const QRectF inner = shrunk(parentRect, parent.margins);
    QRectF free = inner;
    for (std::size_t i = 0; i < parent.children.size(); ++i) {
        const auto& child = parent.children[i];
        if (child.visible && isDocked(child.align))
            rects[i] = dock(child, free);
    }
    for (std::size_t i = 0; i < parent.children.size(); ++i) {
        const auto& child = parent.children[i];
        if (child.visible && !isDocked(child.align))
            rects[i] = place(child, parentRect, inner, free);
    }
    return rects;
}

QRectF rectOf(const StyleObject& root, const QRectF& rootRect, const StyleObject* target) {
    QRectF found;
    if (target && locate(root, rootRect, target, found))
        return found;
    return {};
}

QRectF partRect(const StyleObject& root, const QRectF& rootRect, QStringView name) {
    return rectOf(root, rootRect, root.part(name));
}

} // namespace styles
