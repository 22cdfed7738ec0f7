#include "scene3d/Motion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace scene3d {

double valueAt(const LinearCourse& course, qint64 t) {
    if (course.durationNs <= 0 || t >= course.startNs + course.durationNs)
        return course.target;
    if (t <= course.startNs)
        return course.start;
    const double f = double(t - course.startNs) / double(course.durationNs);
    return course.start + (double(course.target) - course.start) * f;
}

PlaceCourse stillAt(const QVector3D& position, double angleY) {
    const auto still = [](float v) { return LinearCourse{v, v, 0, 0}; };
    return PlaceCourse{still(position.x()), still(position.y()), still(position.z()), still(float(angleY))};
}

Frame frameAt(const Frame& parentAt, const PlaceCourse& course, double localOpacity, qint64 t) {
    const QVector3D local(float(valueAt(course.x, t)), float(valueAt(course.y, t)),
                          float(valueAt(course.z, t)));
    return childFrame(parentAt, local, valueAt(course.angleY, t), localOpacity);
}

bool drawnAt(const Frame& parentAt, const PlaceCourse& course, const QSizeF& size, const QSizeF& viewport,
             qint64 t) {
    return meetsViewport(drawnFrame(frameAt(parentAt, course, 1.0, t), size), size, viewport);
}

std::optional<QRectF> projectedBoundsAt(const Frame& parentAt, const PlaceCourse& course, const QSizeF& size,
                                        const QSizeF& viewport, qint64 t) {
    return projectedBounds(frameAt(parentAt, course, 1.0, t), size, viewport);
}

} // namespace scene3d

namespace scene3d {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Halvings of a piece of the course before it counts as meeting the viewport unproved: a slide of
// half a second is then cut into pieces of a tenth of a millisecond.
constexpr int kMaxHalvings = 12;
// The whole-pixel rule moves a centre by less than a unit either way (fractions dropped, half a
// pixel added for an odd size).
constexpr double kSnapMargin = 1.0;

struct Span {
    double lo = 0;
    double hi = 0;
};

// The range of cos and sin of an angle (degrees) that runs through [a, b].
void trigRange(double a, double b, Span& cosRange, Span& sinRange) {
    if (a > b)
        std::swap(a, b);
    const double ra = a * kPi / 180.0;
    const double rb = b * kPi / 180.0;
    cosRange = {std::min(std::cos(ra), std::cos(rb)), std::max(std::cos(ra), std::cos(rb))};
    sinRange = {std::min(std::sin(ra), std::sin(rb)), std::max(std::sin(ra), std::sin(rb))};
    // Extremes inside the range: cos 1 at 0 + 360 k, -1 at 180 + 360 k; sin 1 at 90 + 360 k,
    // -1 at 270 + 360 k.
    const auto contains = [&](double phase) {
        const double k = std::ceil((a - phase) / 360.0);
        return phase + 360.0 * k <= b;
    };
    if (contains(0))
        cosRange.hi = 1;
    if (contains(180))
        cosRange.lo = -1;
    if (contains(90))
        sinRange.hi = 1;
    if (contains(270))
        sinRange.lo = -1;
}

// The moments at which a channel starts or stops, in order: between two of them every channel is
// linear.
struct Cuts {
    std::array<qint64, 8> at{};
    int count = 0;
    bool empty() const { return count == 0; }
    qint64 front() const { return at[0]; }
    qint64 back() const { return at[std::size_t(count - 1)]; }
    const qint64* begin() const { return at.data(); }
    const qint64* end() const { return at.data() + count; }
    qint64 operator[](std::size_t i) const { return at[i]; }
    std::size_t size() const { return std::size_t(count); }
};

Cuts courseCuts(const PlaceCourse& course) {
    Cuts cuts;
    for (const LinearCourse* c : {&course.x, &course.y, &course.z, &course.angleY}) {
        if (c->durationNs > 0 && c->start != c->target) {
            cuts.at[std::size_t(cuts.count++)] = c->startNs;
            cuts.at[std::size_t(cuts.count++)] = c->startNs + c->durationNs;
        }
    }
    std::sort(cuts.at.begin(), cuts.at.begin() + cuts.count);
    cuts.count = int(std::unique(cuts.at.begin(), cuts.at.begin() + cuts.count) - cuts.at.begin());
    return cuts;
}

struct CourseTest {
    const Frame& parent;
    const PlaceCourse& course;
    QSizeF size;
    QSizeF viewport;
    double eye = 0;
    Cuts cuts;

    Frame at(qint64 t) const { return frameAt(parent, course, 1.0, t); }

    bool drawnAt(qint64 t) const { return scene3d::drawnAt(parent, course, size, viewport, t); }

    // Whether the box holding the object over [a, b] (within which every channel is linear)
    // projects onto the viewport; true when part of it lies at or behind the eye, where a box has
    // no bounded projection.
    bool boxMeetsView(qint64 a, qint64 b) const {
        const Frame fa = at(a);
        const Frame fb = at(b);
        const double hw = size.width() / 2.0;
        const double hh = size.height() / 2.0;
        Span c, s;
        trigRange(fa.angleY, fb.angleY, c, s);
        const double dx = hw * std::max(std::abs(c.lo), std::abs(c.hi));
        const double dz = hw * std::max(std::abs(s.lo), std::abs(s.hi));
        // The centre runs along a straight line (a linear course seen through a still parent).
        const double x0 = std::min(fa.position.x(), fb.position.x()) - dx - kSnapMargin;
        const double x1 = std::max(fa.position.x(), fb.position.x()) + dx + kSnapMargin;
        const double y0 = std::min(fa.position.y(), fb.position.y()) - hh - kSnapMargin;
        const double y1 = std::max(fa.position.y(), fb.position.y()) + hh + kSnapMargin;
        const double z0 = std::min(fa.position.z(), fb.position.z()) - dz;
        const double z1 = std::max(fa.position.z(), fb.position.z()) + dz;
        if (z0 >= 499.0 * eye)
            return false; // beyond the far plane all the time
        if (eye + z0 <= 1e-6)
            return true;
        // A box in front of the eye projects into the rectangle around its eight projected corners.
        double left = 0, right = 0, top = 0, bottom = 0;
        bool first = true;
        for (const double x : {x0, x1}) {
            for (const double y : {y0, y1}) {
                for (const double z : {z0, z1}) {
                    const QPointF p = projectPoint(QVector3D(float(x), float(y), float(z)), viewport);
                    left = first ? p.x() : std::min(left, p.x());
                    right = first ? p.x() : std::max(right, p.x());
                    top = first ? p.y() : std::min(top, p.y());
                    bottom = first ? p.y() : std::max(bottom, p.y());
                    first = false;
                }
            }
        }
        // Touching counts: the box is a bound, and a float's rounding must not decide.
        return left <= viewport.width() && right >= 0 && top <= viewport.height() && bottom >= 0;
    }

    // Whether the object is proved clear of the viewport all through [a, b], any cuts inside.
    bool clearOver(qint64 a, qint64 b) const {
        qint64 from = a;
        for (const qint64 cut : cuts) {
            if (cut <= from)
                continue;
            if (cut >= b)
                break;
            if (boxMeetsView(from, cut))
                return false;
            from = cut;
        }
        return !boxMeetsView(from, b);
    }

    // Is the object seen when its centre crosses the viewport's middle, across or along? A slide
    // past the screen shows it there, however briefly, and this finds it without halving down to
    // that moment.
    bool seenCrossingMiddle(qint64 a, qint64 b) const {
        const Frame fa = at(a);
        const Frame fb = at(b);
        const auto crossing = [&](double va, double vb, double middle) {
            if ((va - middle) * (vb - middle) > 0 || va == vb)
                return false;
            const double f = (middle - va) / (vb - va);
            return drawnAt(a + qint64(std::llround(f * double(b - a))));
        };
        return crossing(fa.position.x(), fb.position.x(), viewport.width() / 2.0) ||
               crossing(fa.position.y(), fb.position.y(), viewport.height() / 2.0);
    }

    bool pieceMeetsView(qint64 a, qint64 b, int halvings) const {
        if (halvings == 0 && seenCrossingMiddle(a, b))
            return true;
        if (!boxMeetsView(a, b))
            return false;
        const qint64 m = a + (b - a) / 2;
        if (drawnAt(m))
            return true;
        if (halvings >= kMaxHalvings || b - a < 2)
            return true;
        return pieceMeetsView(a, m, halvings + 1) || pieceMeetsView(m, b, halvings + 1);
    }
};

} // namespace

bool courseMeetsView(const Frame& parent, const PlaceCourse& course, const QSizeF& size,
                     const QSizeF& viewport) {
    if (size.width() <= 0 || size.height() <= 0 || viewport.isEmpty())
        return false;
    const CourseTest test{parent, course, size, viewport, eyeDistance(viewport.height()), courseCuts(course)};
    const Cuts& cuts = test.cuts;
    if (cuts.empty())
        return test.drawnAt(0);
    if (test.drawnAt(cuts.front()) || test.drawnAt(cuts.back()))
        return true;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (test.pieceMeetsView(cuts[i], cuts[i + 1], 0))
            return true;
    }
    return false;
}

qint64 clearUntil(const Frame& parent, const PlaceCourse& course, const QSizeF& size, const QSizeF& viewport,
                  qint64 fromNs) {
    constexpr qint64 kForGood = std::numeric_limits<qint64>::max();
    if (size.width() <= 0 || size.height() <= 0 || viewport.isEmpty())
        return kForGood;
    const CourseTest test{parent, course, size, viewport, eyeDistance(viewport.height()), courseCuts(course)};
    const qint64 end = test.cuts.empty() ? fromNs : test.cuts.back();
    // Clear to the end (a slide that has passed the screen, or never comes to it): one bound.
    if (end > fromNs && test.clearOver(fromNs, end))
        return kForGood;
    if (test.drawnAt(fromNs))
        return fromNs;
    if (end <= fromNs)
        return kForGood; // standing still beside the view
    // Spans that double while they are clear and halve when not, down to a quarter millisecond
    // or an eighth of the time proved clear so far: an object far from the screen is looked at
    // again sooner than it could come, and then more closely.
    constexpr qint64 kFinestStepNs = 250'000;
    qint64 clear = fromNs;
    qint64 step = std::max<qint64>(1'000'000, (end - fromNs) / 32);
    while (clear < end) {
        const qint64 next = std::min(clear + step, end);
        if (test.clearOver(clear, next)) {
            clear = next;
            step *= 2;
        } else if (step <= std::max(kFinestStepNs, (clear - fromNs) / 8)) {
            return clear;
        } else {
            step /= 2;
        }
    }
    // It stands still from the end of its course on, where it was proved clear.
    return kForGood;
}

qint64 gridTimeAtOrBefore(qint64 t, qint64 intervalNs) {
    if (intervalNs <= 0)
        return t;
    // Floor division, also for moments before the clock's start.
    qint64 k = t / intervalNs;
    if (t % intervalNs != 0 && t < 0)
        --k;
    return k * intervalNs;
}

qint64 gridTimeAtOrAfter(qint64 t, qint64 intervalNs) {
    const qint64 before = gridTimeAtOrBefore(t, intervalNs);
    return before == t ? t : before + intervalNs;
}

qint64 nextGridMiddle(qint64 t, qint64 intervalNs) {
    if (intervalNs <= 0)
        return t;
    const qint64 middle = gridTimeAtOrBefore(t, intervalNs) + intervalNs / 2;
    return middle > t ? middle : middle + intervalNs;
}

qint64 nextDrawnAt(const Frame& parent, const PlaceCourse& course, const QSizeF& size, const QSizeF& viewport,
                   qint64 fromNs, qint64 intervalNs) {
    constexpr qint64 kForGood = std::numeric_limits<qint64>::max();
    if (intervalNs <= 0)
        return clearUntil(parent, course, size, viewport, fromNs);
    if (size.width() <= 0 || size.height() <= 0 || viewport.isEmpty())
        return kForGood;
    const CourseTest test{parent, course, size, viewport, eyeDistance(viewport.height()), courseCuts(course)};
    // Each round goes on by a grid step at least; a course of half a second has a few dozen. One
    // that grazes the screen for longer than this is looked at when the rounds run out.
    constexpr int kMostRounds = 256;
    qint64 from = fromNs;
    for (int round = 0; round < kMostRounds; ++round) {
        const qint64 clear = clearUntil(parent, course, size, viewport, from);
        if (clear == kForGood)
            return kForGood;
        const qint64 frame = gridTimeAtOrAfter(clear, intervalNs);
        if (test.drawnAt(frame))
            return frame;
        from = frame + 1;
    }
    return gridTimeAtOrAfter(from, intervalNs);
}

} // namespace scene3d
