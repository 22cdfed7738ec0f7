#include "browse/LayoutScale.h"

#include <QWidget>

#include <cmath>

namespace {

int scaled(int length, double scale) {
    return int(std::lround(length * scale));
}

} // namespace

QRect scaledRect(const QRect& rect, double scale) {
    // Edges rather than sizes are rounded, so that neighbours keep their gaps.
    const int left = scaled(rect.left(), scale);
    const int top = scaled(rect.top(), scale);
    return QRect(left, top, scaled(rect.left() + rect.width(), scale) - left,
                 scaled(rect.top() + rect.height(), scale) - top);
}

void scaleFixedLayout(QWidget* window, double scale) {
    if (!window || !(scale > 0) || scale == 1)
        return;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isWindow())
            child->setGeometry(scaledRect(child->geometry(), scale));
    }
    const QSize size(scaled(window->width(), scale), scaled(window->height(), scale));
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(size);
    else
        window->resize(size);
}
