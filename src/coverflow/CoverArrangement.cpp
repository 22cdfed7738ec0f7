#include "coverflow/CoverArrangement.h"

CoverPlace coverPlace(int index, int current, float coverWidth, const CoverGeometry& geometry) {
    CoverPlace place;
    if (index == current)
        return place;
    const int n = index > current ? index - current : current - index;
    // Computed in double, stored as float, so that far covers keep the table's exact value.
    const double offset =
        double(coverWidth) * geometry.firstSideGap + double(n - 1) * double(coverWidth) * geometry.sideGap;
    const bool right = index > current;
    place.x = float(right ? offset : -offset);
    place.z = geometry.sideDepth;
    place.rotationY = right ? geometry.sideTurn : -geometry.sideTurn;
    return place;
}
