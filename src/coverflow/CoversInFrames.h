#pragma once
// Which covers the frames of a slide draw. The scene shows only the moments of its frame grid, so a
// cover that crosses the screen between two frames is never seen, and is put at its new place at
// once rather than animated: a long move (End across thousands of covers) animates the few dozen a
// frame shows, not every cover it passes.
//
// Every cover slides linearly from its place around one current cover to its place around another
// over the same time from the same moment, so at any moment the covers stand in index order along
// the flow, and the ones on screen are found by bisection and a short walk on either side.

#include "coverflow/CoverArrangement.h"
#include "scene3d/ScreenSpace.h"

#include <QSizeF>
#include <QtGlobal>

#include <vector>

struct CoverSlide {
    int count = 0;              // covers in the flow
    int from = 0;               // the current cover before the slide...
    CoverGeometry fromGeometry; // ...and the arrangement's geometry then
    int to = 0;                 // the current cover after it
    CoverGeometry toGeometry;
    QSizeF coverSize; // every cover's
    qint64 startNs = 0;
    qint64 durationNs = 0;
    qint64 frameIntervalNs = 0; // the scene's frame grid (more than 0)
};

// For each cover, whether a frame of the slide draws it: at its start (before the next moment of
// the grid a frame shows the covers where they start), at each moment of the grid during it, or at
// its end; with the covers in a flow drawn in `flow` (not turned) in a viewport of `viewport`. The
// covers next to each one drawn count as drawn as well, for the rounding of the places.
std::vector<bool> coversDrawnInSlide(const CoverSlide& slide, const scene3d::Frame& flow,
                                     const QSizeF& viewport);
