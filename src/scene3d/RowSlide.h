#pragma once
// A row of objects placed by one record instead of one by one: child i of the row stands at
// from(i) when the slide begins and at to(i) when it ends, and moves linearly between the two over
// the slide's time, every child from the same moment, exactly as three animations of its own
// (position X, Z and turn, Y set at once) would move it. A move of the row across thousands of
// children is then one record, whatever the number of children; where each stands at a moment is
// worked out when it is asked for. After the slide's end every child stands at to(i), still.
//
// When the places on both ends never decrease in X with the index, the children stand in index
// order along X at every moment of the slide, and the ones on screen at a moment are found by
// bisection and a short walk (drawnAroundMiddle) rather than by looking at every child.
//
// Pure, so that the places can be tested by tables against per-child animations.

#include "scene3d/Motion.h"

#include <QtGlobal>

#include <functional>
#include <vector>

namespace scene3d {

// Where a child stands in its row's frame: centre and turn about Y (degrees).
struct RowPlace {
    float x = 0;
    float y = 0;
    float z = 0;
    float angleY = 0;
    bool operator==(const RowPlace&) const = default;
};

class RowSlide {
public:
    using Places = std::function<RowPlace(int index)>;
    // Whether both ends' places never decrease in X with the index (the caller knows its places).
    enum class Order { AlongX, Any };

    // Every child standing at `at`, still.
    static RowSlide still(Places at, Order order);
    // Every child from from(i) to to(i) over `durationNs` from `startNs` (0 or less: at to(i) at
    // once).
    RowSlide(Places from, Places to, qint64 startNs, qint64 durationNs, Order order);

    // The course of child `index`'s place, as an animator would run it.
    PlaceCourse courseOf(int index) const;
    // Where child `index` stands at time t (at from() before the start, at to() from the end on).
    RowPlace placeAt(int index, qint64 t) const;
    // Where the slide takes child `index`.
    RowPlace targetOf(int index) const { return fTo(index); }

    qint64 startNs() const { return fStartNs; }
    qint64 endNs() const { return fStartNs + fDurationNs; }
    // Whether the children still move at time t (or are yet to).
    bool slidesAt(qint64 t) const { return fDurationNs > 0 && t < endNs(); }
    bool isOrderedAlongX() const { return fOrder == Order::AlongX; }

private:
    Places fFrom;
    Places fTo;
    qint64 fStartNs = 0;
    qint64 fDurationNs = 0;
    Order fOrder = Order::Any;
};

// Among `count` children standing in index order along X (x(i) never decreasing), the ones for
// which drawn(i) holds, in index order: the first child at or past `middle` is found by bisection,
// then the walk goes to either side and stops after a few children in a row that are not drawn
// (side by side, children further out do not come back on screen).
std::vector<int> drawnAroundMiddle(int count, double middle, const std::function<double(int)>& x,
                                   const std::function<bool(int)>& drawn);

} // namespace scene3d
