#include "scene3d/FramePolicy.h"

#include <algorithm>

bool FramePolicy::isPassing(const std::optional<scene3d::Frame>& slideEnd, const QSizeF& layerSize,
                            const QSizeF& viewport) {
    if (!slideEnd)
        return false;
    return !scene3d::meetsViewport(scene3d::drawnFrame(*slideEnd, layerSize), layerSize, viewport);
}

void FramePolicy::setReadAhead(std::chrono::nanoseconds horizon, int maxLayers, int maxReducedLayers) {
    fReadAheadNs = std::max<qint64>(0, horizon.count());
    fReadAheadLayers = std::max(0, maxLayers);
    fReducedReadAheadLayers = std::max(0, maxReducedLayers);
}

void FramePolicy::beginFrame() {
    fPaintStartNs = 0;
    fPaintedFull = 0;
    fPaintedReduced = 0;
    fLeftWork = false;
    fReadAheadFull = 0;
    fReadAheadReduced = 0;
    fReadAheadBuilt = 0;
}

FramePolicy::Choice FramePolicy::chooseTexture(const Textures& textures, bool passing,
                                               const std::function<bool()>& picturesReady, qint64 nowNs) {
    if (textures.full && textures.fullUpToDate)
        return Choice::DrawFull;
    const qint64 elapsedNs = nowNs - fPaintStartNs;
    if (!passing) {
        const bool ready = picturesReady();
        const qint64 budgetNs = std::chrono::nanoseconds(fFullBudget).count();
        if (ready && (fPaintedFull == 0 || elapsedNs < budgetNs)) {
            ++fPaintedFull;
            return Choice::PaintFull;
        }
        // With its pictures there it waits for the budget only: the next frame goes on. Without,
        // their arrival asks for it.
        fLeftWork = fLeftWork || ready;
    }
    if (textures.full && textures.fullComplete)
        return Choice::DrawStaleFull;
    if (textures.reduced && textures.reducedUpToDate)
        return Choice::DrawReduced;
    // Stand-ins are cheap, but a frame with thousands of layers on screen at once (covers stacked at
    // their start) still paints only so many; the others wait a frame or two.
    const qint64 standInNs = std::chrono::nanoseconds(fFullBudget + fStandInBudget).count();
    if (fPaintedReduced == 0 || elapsedNs < standInNs) {
        ++fPaintedReduced;
        return Choice::PaintReduced;
    }
    fLeftWork = true;
    return textures.reduced ? Choice::DrawReduced : Choice::DrawPlain;
}

bool FramePolicy::readsAhead() const {
    return fReadAheadNs > 0 && (fReadAheadLayers > 0 || fReducedReadAheadLayers > 0);
}

FramePolicy::ReadAhead FramePolicy::readAhead(bool passing, Content content) {
    int& taken = passing ? fReadAheadReduced : fReadAheadFull;
    if (taken >= (passing ? fReducedReadAheadLayers : fReadAheadLayers))
        return ReadAhead::None;
    if (content == Content::ToBuild) {
        if (fReadAheadBuilt >= kReadAheadBuilds)
            return ReadAhead::None;
        ++fReadAheadBuilt;
    }
    ++taken;
    return passing ? ReadAhead::Reduced : ReadAhead::Full;
}

bool FramePolicy::readAheadDone() const {
    return fReadAheadFull >= fReadAheadLayers && fReadAheadReduced >= fReducedReadAheadLayers;
}
