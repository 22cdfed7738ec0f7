#pragma once
// Where a moving object will be. Every animation runs linearly from a known start to a known target
// over a known time, so the place of an object at any later moment is plain arithmetic; the
// viewport uses it to read pictures ahead in the order covers will come on screen.
//
// Pure functions, so that they can be tested by tables.

#include "scene3d/ScreenSpace.h"

#include <QtGlobal>

#include <optional>

namespace scene3d {

// One property's course: `start` at startNs, linearly to `target` at startNs + durationNs, then
// still. A property that is not animated has start == target and no duration.
struct LinearCourse {
    float start = 0;
    float target = 0;
    qint64 startNs = 0;
    qint64 durationNs = 0;
};
// The value at time t (start before the course begins, target after it ends).
double valueAt(const LinearCourse& course, qint64 t);

// The courses of an object's place: centre X, Y, Z and turn about Y, in its parent's frame.
struct PlaceCourse {
    LinearCourse x;
    LinearCourse y;
    LinearCourse z;
    LinearCourse angleY;
};
// A course that stays at a frame's place.
PlaceCourse stillAt(const QVector3D& position, double angleY);

// The object's frame at time t, given its parent's frame at that time.
Frame frameAt(const Frame& parentAt, const PlaceCourse& course, double localOpacity, qint64 t);

// The projected bounding box of an object of `size` at time t; nullopt when a corner lies at or
// behind the eye then (see projectedBounds).
std::optional<QRectF> projectedBoundsAt(const Frame& parentAt, const PlaceCourse& course, const QSizeF& size,
                                        const QSizeF& viewport, qint64 t);

// Whether an object of `size` on `course` is drawn in a viewport of `viewport` pixels at time t, its
// parent standing in `parentAt` then (the whole-pixel rule applied, as frames draw it).
bool drawnAt(const Frame& parentAt, const PlaceCourse& course, const QSizeF& size, const QSizeF& viewport,
             qint64 t);

// Whether an object of `size` that moves along `course` while its parent stands still in `parent`
// is drawn in a viewport of `viewport` pixels at any moment of the course, from the earliest start
// of its channels to the latest end (for a still course: whether it is drawn where it stands).
//
// Decided by bounds, not by samples: the time span is cut where a channel starts or stops, and each
// piece is bounded by a box that holds every place and turn the object takes in it (the whole-pixel
// rule's shift included); the projection of that box is where the object can appear. A piece whose
// box projects beside the viewport is proved clear of it; a piece whose object is seen at a moment
// in it proves that the course meets the viewport; any other piece is halved again, down to a
// piece too short to matter, which counts as meeting it. So false is always true to the projection,
// and true is, but for a graze within a pixel or two of the viewport's edge.
bool courseMeetsView(const Frame& parent, const PlaceCourse& course, const QSizeF& size,
                     const QSizeF& viewport);
// How long such an object is proved to stay clear of the viewport from `fromNs` on, by the same
// bounds: the moment up to which it is (fromNs itself when it may be drawn then), or the largest
// time when it stays clear to the end of its course and so for good. Worked out in spans that grow
// while they are clear, so a far object costs a few bounds.
qint64 clearUntil(const Frame& parent, const PlaceCourse& course, const QSizeF& size, const QSizeF& viewport,
                  qint64 fromNs);

// The frame grid: the multiples of `intervalNs`. The latest grid moment at or before t, and the
// earliest at or after it; t itself when the interval is 0 or less (no grid).
qint64 gridTimeAtOrBefore(qint64 t, qint64 intervalNs);
qint64 gridTimeAtOrAfter(qint64 t, qint64 intervalNs);
// The first middle of a grid step after t (t itself when there is no grid): a tick there moves the
// scene by one step, and a little lateness still leaves it within that step.
qint64 nextGridMiddle(qint64 t, qint64 intervalNs);

// When such an object is next drawn in a frame, from `fromNs` on, when frames show only the moments
// of the frame grid: the first grid moment at which it is drawn (by the exact projection), or the
// largest time when it is drawn at none (it slides past the screen between two frames, or never
// comes to it). Without a grid, clearUntil(). An object that crosses the screen between two frames
// is never looked at nor read ahead, since no frame shows it.
qint64 nextDrawnAt(const Frame& parent, const PlaceCourse& course, const QSizeF& size, const QSizeF& viewport,
                   qint64 fromNs, qint64 intervalNs);

} // namespace scene3d
