#pragma once
// The pixel-unit space every object of the cover-flow window lives in. Units are viewport pixels at
// depth 0; the origin is the viewport's top-left corner, +X right, +Y down, +Z into the screen. The
// eye stands on the viewport's centre at distance d = H * (2 + sqrt 3) / 2 (a vertical field of view
// of 30 degrees), so a point at depth z is scaled by k = d / (d + z) towards the centre.
//
// Everything here is pure arithmetic so that it can be tested by tables; the renderer and the hit
// test call these functions and nothing else for their geometry.

#include <QMatrix4x4>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVector3D>

#include <array>
#include <optional>

namespace scene3d {

// Where an object stands in the viewport's frame: centre, turn about Y (degrees) and the opacity
// accumulated down the tree.
struct Frame {
    QVector3D position;
    double angleY = 0;
    double opacity = 1;
};

// Distance of the eye from the viewport plane.
double eyeDistance(double viewportHeight);
// k = d / (d + z).
double perspectiveScale(double z, double viewportHeight);
// Whether depth z lies in the drawn range -d/2 < z < 499 d.
bool isDepthDrawn(double z, double viewportHeight);
// The viewport pixel a point is drawn at: (W/2 + (x - W/2) k, H/2 + (y - H/2) k).
QPointF projectPoint(const QVector3D& point, const QSizeF& viewport);

// Turn about Y by `degrees`: (x cos t + z sin t, y, -x sin t + z cos t). A positive angle brings the
// right edge towards the viewer, so the front face turns to the left.
QVector3D rotateY(const QVector3D& point, double degrees);

// The frame of a child whose position and turn are given in its parent's frame.
Frame childFrame(const Frame& parent, const QVector3D& localPosition, double localAngleY,
                 double localOpacity);

// Banker's rounding (halves to the even neighbour), the rounding surfaces sizes and reflection
// lengths use.
int roundHalfEven(double value);

// The whole-pixel rule: X and Y of a centre lose their fractions, then move by half a pixel where
// the (rounded) width or height is odd, so the edges of an object drawn unrotated at depth 0 fall
// on pixel boundaries and its surface shows texel for pixel.
QVector3D snapToPixels(const QVector3D& centre, const QSizeF& size);

// The frame an object is drawn in: its centre under the whole-pixel rule.
Frame drawnFrame(const Frame& frame, const QSizeF& size);
// Whether an object drawn in `drawn` (see drawnFrame) covers part of the viewport. One with a corner
// at or behind the eye cannot be bounded and is left to the clipper: it counts as covering it.
bool meetsViewport(const Frame& drawn, const QSizeF& size, const QSizeF& viewport);

// Corners of an object's rectangle in the viewport's frame: top-left, top-right, bottom-right,
// bottom-left (surface coordinates (0,0), (w,0), (w,h), (0,h)).
std::array<QVector3D, 4> quadCorners(const Frame& frame, const QSizeF& size);

// Bounding box of the projected rectangle; nullopt when a corner lies at or behind the eye (the
// object can then not be culled by its box and is left to the clipper).
std::optional<QRectF> projectedBounds(const Frame& frame, const QSizeF& size, const QSizeF& viewport);

// The clip-space matrix of the space: applied to (x, y, z, 1) it gives the projection above with
// w = d + z, and maps z = -d/2 and z = 499 d to the near and far clip planes.
QMatrix4x4 projectionMatrix(const QSizeF& viewport);

// A viewport pixel on an object's rectangle: the point in the rectangle's own units from its
// top-left corner, and the depth of that point.
struct QuadHit {
    QPointF local;
    double z = 0;
};
// Casts the eye ray through `pixel` onto the rectangle; nullopt when it misses it or the point
// lies outside the drawn depth range.
std::optional<QuadHit> hitQuad(const QPointF& pixel, const QSizeF& viewport, const Frame& frame,
                               const QSizeF& size);

} // namespace scene3d
