#include "platform/scene3d/Motion.h"

#include <algorithm>
#include <cmath>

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

std::optional<QRectF> projectedBoundsAt(const Frame& parentAt, const PlaceCourse& course, const QSizeF& size,
                                        const QSizeF& viewport, qint64 t) {
    return projectedBounds(frameAt(parentAt, course, 1.0, t), size, viewport);
}

namespace {

// The fractions of [0, 1] during which the interval [lo0 + (lo1 - lo0) f, hi0 + (hi1 - hi0) f]
// overlaps [viewLo, viewHi], narrowed into [first, last]; false when it never does.
bool overlapSpan(double lo0, double hi0, double lo1, double hi1, double viewLo, double viewHi, double& first,
                 double& last) {
    // Overlap needs lo(f) < viewHi and hi(f) > viewLo; each is linear in f.
    const auto narrow = [&](double at0, double at1, double bound, bool below) {
        // below: at(f) < bound; otherwise at(f) > bound.
        const double a = below ? bound - at0 : at0 - bound; // > 0 where it holds at f = 0
        const double b = below ? bound - at1 : at1 - bound; // > 0 where it holds at f = 1
        if (a > 0 && b > 0)
            return true;
        if (a <= 0 && b <= 0)
            return false;
        const double cross = a / (a - b);
        if (a > 0)
            last = std::min(last, cross);
        else
            first = std::max(first, cross);
        return true;
    };
    if (!narrow(lo0, lo1, viewHi, true) || !narrow(hi0, hi1, viewLo, false))
        return false;
    return first <= last;
}

} // namespace

std::optional<double> entryFraction(const QRectF& from, const QRectF& to, const QRectF& view) {
    double first = 0;
    double last = 1;
    if (!overlapSpan(from.left(), from.right(), to.left(), to.right(), view.left(), view.right(), first,
                     last) ||
        !overlapSpan(from.top(), from.bottom(), to.top(), to.bottom(), view.top(), view.bottom(), first,
                     last))
        return std::nullopt;
    return first;
}

} // namespace scene3d
