#pragma once
// Contrast as WCAG 2 measures it (relative luminance of sRGB colours, (L1 + 0.05) / (L2 + 0.05)),
// applied to grabbed pixels: text at least 4.5:1 against what is behind it, the parts that tell a
// control and its state (a track, a thumb, a focus mark) at least 3:1 against what is next to them.

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace contrast {

inline double luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

inline double ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast any pixel of `box` in `image` has with `against`: for text, its fully
// covered stems, whose colour is the text's own.
inline double strongest(const QImage& image, const QRect& box, const QColor& against) {
    double best = 1;
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, ratio(image.pixelColor(x, y), against));
    return best;
}

// The strongest contrast between the same pixel of two pictures of one place, within `box`: how
// far a state (focused, unfocused) is told apart.
inline double strongestChange(const QImage& a, const QImage& b, const QRect& box) {
    double best = 1;
    const QRect inside = box.intersected(a.rect()).intersected(b.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, ratio(a.pixelColor(x, y), b.pixelColor(x, y)));
    return best;
}

// How many pixels of `box` stand out from `against` by `minimum` or more: a mark of one unbroken
// line round a rectangle has at least as many as the rectangle's perimeter.
inline int pixelsAtLeast(const QImage& image, const QRect& box, const QColor& against, double minimum) {
    int count = 0;
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += ratio(image.pixelColor(x, y), against) >= minimum ? 1 : 0;
    return count;
}

// As pixelsAtLeast, between the same pixels of two pictures.
inline int pixelsChangedAtLeast(const QImage& a, const QImage& b, const QRect& box, double minimum) {
    int count = 0;
    const QRect inside = box.intersected(a.rect()).intersected(b.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += ratio(a.pixelColor(x, y), b.pixelColor(x, y)) >= minimum ? 1 : 0;
    return count;
}

inline int perimeter(const QRect& rect) {
    return 2 * (rect.width() + rect.height());
}

} // namespace contrast
