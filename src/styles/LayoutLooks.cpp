#include "styles/LayoutLooks.h"

namespace styles {

StyleObject buttonPanelLook() {
    return StyleObject::roundRect(QStringLiteral("RecButtons"))
        .covering()
        .filled(Fill::vertical(argb(0xFF282525), argb(0xFF1F1E1E)));
}

Fill linkPanelLayoutFill() {
    return Fill::solid(argb(0xFFFFFF00));
}

QColor coverFlowViewportBackground() {
    return argb(0xFF000000);
}

Fill listWindowFill() {
    return Fill::solid(argb(0xFF000000));
}

CoverFlowFocusLook coverFlowFocusLook() {
    return {argb(0xFFE8E8E8), argb(0xFF000000), 4};
}

TileFocusLook tileFocusLook() {
    // A light amber, the hue of the theme's focus glow (which itself falls short on red): 3.5:1 on
    // the selection, 16:1 on black, and unlike the white names.
    return {argb(0xFFFFE08A), 1, 2};
}

ScrollAnimationLook listWheelScrollLook() {
    // Quick enough to follow a fast wheel, long enough to be seen as a movement.
    return {200, QEasingCurve::OutCubic};
}

} // namespace styles
