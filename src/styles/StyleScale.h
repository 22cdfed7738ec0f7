#pragma once
// A style drawn larger or smaller as a whole, for windows whose layout grows with the desktop's
// text: every length in it (places, sizes, margins, paddings, corner radii, font sizes) times the
// scale, so that the parts keep their proportions around a text that grew.

#include "styles/StyleObject.h"

namespace styles {

// `style` and all its parts with every length times `scale`; colours, pictures, alignments and
// animations stay. A scale that is not positive gives the style unchanged.
StyleObject scaledStyle(const StyleObject& style, double scale);

} // namespace styles
