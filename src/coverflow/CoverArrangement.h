#pragma once
// Where a cover stands around the current one, relative to the cover-flow origin: the current cover
// faces the viewer at depth 0, the others stand turned to either side and further back.

// The window's Distance, Distance2, Distance3 and angle.
struct CoverGeometry {
    float firstSideGap = 1.2f; // current cover's centre to the first side cover's, in cover widths
    float sideGap = 0.65f;     // between neighbouring side covers' centres, in cover widths
    float sideDepth = 450;     // depth (Z) of every side cover
    float sideTurn = 70;       // turn of every side cover about Y, degrees (right side positive)
};

struct CoverPlace {
    float x = 0;
    float y = 0;
    float z = 0;
    float rotationY = 0;
    bool operator==(const CoverPlace&) const = default;
};

// The place of cover `index` when cover `current` is current and every cover is `coverWidth` wide.
CoverPlace coverPlace(int index, int current, float coverWidth, const CoverGeometry& geometry);
