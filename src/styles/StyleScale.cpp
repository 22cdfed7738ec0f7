#include "styles/StyleScale.h"

namespace styles {

namespace {

Margins scaledMargins(const Margins& margins, double scale) {
    return {margins.left * scale, margins.top * scale, margins.right * scale, margins.bottom * scale};
}

void scaleInPlace(StyleObject& style, double scale) {
    style.position *= scale;
    style.size *= scale;
    style.margins = scaledMargins(style.margins, scale);
    style.padding = scaledMargins(style.padding, scale);
    style.radius *= scale;
    style.fontSize *= scale;
    // A path lies in its own unit square, stretched to the object's size: it needs nothing.
    for (StyleObject& child : style.children)
        scaleInPlace(child, scale);
}

} // namespace

StyleObject scaledStyle(const StyleObject& style, double scale) {
    StyleObject scaled = style;
    if (scale > 0 && scale != 1)
        scaleInPlace(scaled, scale);
    return scaled;
}

} // namespace styles
