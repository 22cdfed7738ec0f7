#include "scene3d/RowSlide.h"

#include <algorithm>

namespace scene3d {

namespace {

// Children not drawn in a row on either side before the walk stops: covers overlap, so past the
// screen's edge no child further along comes back on it.
constexpr int kMisses = 3;

} // namespace

RowSlide RowSlide::still(Places at, Order order) {
    return RowSlide(at, at, 0, 0, order);
}

RowSlide::RowSlide(Places from, Places to, qint64 startNs, qint64 durationNs, Order order)
    : fFrom(std::move(from)), fTo(std::move(to)), fStartNs(startNs),
      fDurationNs(std::max<qint64>(durationNs, 0)), fOrder(order) {}

PlaceCourse RowSlide::courseOf(int index) const {
    const RowPlace a = fFrom(index);
    const RowPlace b = fTo(index);
    if (fDurationNs <= 0)
        return stillAt(QVector3D(b.x, b.y, b.z), b.angleY);
    const auto along = [this](float start, float target) {
        return LinearCourse{start, target, fStartNs, fDurationNs};
    };
    return PlaceCourse{along(a.x, b.x), along(a.y, b.y), along(a.z, b.z), along(a.angleY, b.angleY)};
}

RowPlace RowSlide::placeAt(int index, qint64 t) const {
    if (fDurationNs <= 0 || t >= endNs())
        return fTo(index);
    const RowPlace a = fFrom(index);
    if (t <= fStartNs)
        return a;
    const RowPlace b = fTo(index);
    // As the animator computes a value on its course: in double, stored as float.
    const double f = double(t - fStartNs) / double(fDurationNs);
    const auto along = [f](float start, float target) { return float(start + (double(target) - start) * f); };
    return {along(a.x, b.x), along(a.y, b.y), along(a.z, b.z), along(a.angleY, b.angleY)};
}

std::vector<int> drawnAroundMiddle(int count, double middle, const std::function<double(int)>& x,
                                   const std::function<bool(int)>& drawn) {
    std::vector<int> found;
    if (count <= 0)
        return found;
    int lo = 0;
    int hi = count;
    while (lo < hi) {
        const int m = lo + (hi - lo) / 2;
        if (x(m) < middle)
            lo = m + 1;
        else
            hi = m;
    }
    std::vector<int> left;
    for (int i = lo - 1, misses = 0; i >= 0 && misses < kMisses; --i) {
        if (drawn(i)) {
            left.push_back(i);
            misses = 0;
        } else {
            ++misses;
        }
    }
    found.assign(left.rbegin(), left.rend());
    for (int i = lo, misses = 0; i < count && misses < kMisses; ++i) {
        if (drawn(i)) {
            found.push_back(i);
            misses = 0;
        } else {
            ++misses;
        }
    }
    return found;
}

} // namespace scene3d
