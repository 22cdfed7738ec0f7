#include "coverflow/CoversInFrames.h"

#include "scene3d/Motion.h"

#include <algorithm>

namespace {

// Covers not drawn in a row on either side before the walk stops: side covers overlap, so past the
// screen's edge no cover further along comes back on it.
constexpr int kMisses = 3;

} // namespace

std::vector<bool> coversDrawnInSlide(const CoverSlide& slide, const scene3d::Frame& flow,
                                     const QSizeF& viewport) {
    std::vector<bool> drawn(std::size_t(std::max(slide.count, 0)), false);
    if (slide.count <= 0 || slide.durationNs <= 0 || slide.frameIntervalNs <= 0)
        return drawn;
    const float width = float(slide.coverSize.width());
    // The course of cover i, as the animator runs it.
    const auto courseOf = [&](int i) {
        const CoverPlace a = coverPlace(i, slide.from, width, slide.fromGeometry);
        const CoverPlace b = coverPlace(i, slide.to, width, slide.toGeometry);
        const auto along = [&](float start, float target) {
            return scene3d::LinearCourse{start, target, slide.startNs, slide.durationNs};
        };
        return scene3d::PlaceCourse{along(a.x, b.x), along(a.y, b.y), along(a.z, b.z),
                                    along(a.rotationY, b.rotationY)};
    };
    // The middle of the viewport along the flow.
    const double middle = viewport.width() / 2.0 - flow.position.x();
    const qint64 endNs = slide.startNs + slide.durationNs;
    std::vector<qint64> moments{slide.startNs};
    for (qint64 t = scene3d::gridTimeAtOrAfter(slide.startNs + 1, slide.frameIntervalNs); t < endNs;
         t += slide.frameIntervalNs)
        moments.push_back(t);
    moments.push_back(endNs);
    const auto mark = [&](int i) {
        for (int j = std::max(i - 1, 0); j <= std::min(i + 1, slide.count - 1); ++j)
            drawn[std::size_t(j)] = true;
    };
    for (const qint64 t : moments) {
        // The first cover whose centre is at or past the middle (x grows with the index).
        int lo = 0;
        int hi = slide.count;
        while (lo < hi) {
            const int m = lo + (hi - lo) / 2;
            if (scene3d::valueAt(courseOf(m).x, t) < middle)
                lo = m + 1;
            else
                hi = m;
        }
        for (const int step : {-1, 1}) {
            int misses = 0;
            for (int i = step < 0 ? lo - 1 : lo; i >= 0 && i < slide.count && misses < kMisses; i += step) {
                if (scene3d::drawnAt(flow, courseOf(i), slide.coverSize, viewport, t)) {
                    mark(i);
                    misses = 0;
                } else {
                    ++misses;
                }
            }
        }
    }
    return drawn;
}
