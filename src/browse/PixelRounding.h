#pragma once
// Text widths are fractional and positions that add them up are too; widgets take whole pixels.

#include <cmath>

// The nearest whole pixel, halves to the even neighbour (the default rounding mode).
inline int toPixels(double value) {
    return int(std::nearbyint(value));
}
