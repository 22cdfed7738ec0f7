#pragma once
// The looks that the windows' layouts give their own controls, beside what their style books hold:
// the button row's rounded rectangle and link panel, the cover-flow window's viewport, the list
// window's fill, the mark that shows where the cover flow's keys go, and the animation of the
// list's wheel. The windows read them here and hold none of their own.

#include "styles/StyleObject.h"

#include <QEasingCurve>

namespace styles {

// RecButtons: the rounded rectangle behind the row's buttons (its corner radius half its shorter
// side), a vertical two-stop gradient without an outline.
StyleObject buttonPanelLook();

// RecUrlButtons as the layouts draw it: a yellow rectangle without sides, so that it can be seen
// while the row is laid out. Once its link buttons exist it is made transparent.
Fill linkPanelLayoutFill();

// The cover-flow window's 3D viewport behind the covers: opaque black.
QColor coverFlowViewportBackground();

// The list window's own fill, which stands in for its background style.
Fill listWindowFill();

// The mark around the current cover's picture while the cover flow has the keys: the window's style
// draws it as a focus frame in these colours (a light frame, since the scene is black), this far out
// from the picture.
struct CoverFlowFocusLook {
    QColor frame;
    QColor behind;
    int margin = 0;
};
CoverFlowFocusLook coverFlowFocusLook();

// The mark on the current tile while the list has the keys, which tells the list's focus apart from
// its selection: a ring this wide, this far in from the tile's edge (within the tile's margins, where
// the selection shows), standing out by 3:1 or more from the selection's red and the list's black.
struct TileFocusLook {
    QColor ring;
    int inset = 0;
    int width = 0;
};
TileFocusLook tileFocusLook();

// The list's scroll by the wheel: how long it takes and how it eases.
struct ScrollAnimationLook {
    int durationMs = 0;
    QEasingCurve::Type easing = QEasingCurve::Linear;
};
ScrollAnimationLook listWheelScrollLook();

} // namespace styles
