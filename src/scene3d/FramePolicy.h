#pragma once
// What a frame of the viewport decides for the layers it draws, apart from drawing them: from which
// texture each layer is drawn and whether its surface is painted first, within the frame's painting
// budgets; which layers only pass by in a slide (drawn from their reduced pictures); and which
// pictures of the layers about to come on screen are read ahead. Plain decisions on what the
// viewport tells of each layer and on the clock readings it passes in, so that they can be tested
// without a GL context; the viewport carries them out.
//
// Texture choice, the nearest layer first:
//   - a full texture painted at the layer's content version is drawn as it is;
//   - a layer that does not pass by has its full surface painted when its pictures are there and
//     the full painting budget allows (the first layer of a frame is always painted);
//   - otherwise a full texture painted with all its pictures is drawn though out of date (the old
//     picture until there is time), else an up-to-date reduced texture;
//   - else a reduced surface (a stand-in) is painted while the stand-in budget allows (the first
//     always); without time for that, the old reduced texture, or the layer's place in its plain
//     background colour: never left out.
// Work left for later (a surface whose pictures are there but whose turn has not come, a stand-in
// not painted) asks for another frame.

#include "scene3d/ScreenSpace.h"

#include <QSizeF>
#include <QtGlobal>

#include <chrono>
#include <functional>
#include <optional>

class FramePolicy {
public:
    // What the viewport has for a layer.
    struct Textures {
        bool full = false;            // a full texture exists...
        bool fullUpToDate = false;    // ...painted at the layer's content version...
        bool fullComplete = false;    // ...with every picture it shows
        bool reduced = false;         // a reduced texture exists...
        bool reducedUpToDate = false; // ...painted at the layer's content version
    };
    enum class Choice {
        DrawFull,      // the full texture as it is
        PaintFull,     // paint the full surface, then draw it
        DrawStaleFull, // the full texture although out of date
        DrawReduced,   // the reduced texture (up to date, or the old one when there is no time)
        PaintReduced,  // paint a stand-in, then draw it
        DrawPlain,     // the layer's place in its background colour
    };
    // Whether a layer passes by: the slide it moves along ends off screen. `slideEnd` is where the
    // layer stands at the end of its slide (none when it does not move).
    static bool isPassing(const std::optional<scene3d::Frame>& slideEnd, const QSizeF& layerSize,
                          const QSizeF& viewport);

    // ---- settings ----
    // See Viewport3D::setPaintBudget().
    void setPaintBudget(std::chrono::microseconds full, std::chrono::microseconds standIns) {
        fFullBudget = full;
        fStandInBudget = standIns;
    }
    std::chrono::microseconds paintBudget() const { return fFullBudget; }
    std::chrono::microseconds standInBudget() const { return fStandInBudget; }
    // See Viewport3D::setReadAhead().
    void setReadAhead(std::chrono::nanoseconds horizon, int maxLayers, int maxReducedLayers);
    qint64 readAheadHorizonNs() const { return fReadAheadNs; }
    int readAheadLayers() const { return fReadAheadLayers; }
    int reducedReadAheadLayers() const { return fReducedReadAheadLayers; }

    // ---- a frame ----
    // A new frame begins: nothing painted or read ahead yet, no work left.
    void beginFrame();
    // Painting begins at `nowNs` (the budgets run from here); readings on one clock.
    void beginPainting(qint64 nowNs) { fPaintStartNs = nowNs; }
    // The texture to draw a layer from, at `nowNs`. `picturesReady` asks for the layer's full
    // pictures and tells whether they are all there; it is called only for a layer that would be
    // painted at full detail. A Paint choice counts as painted.
    Choice chooseTexture(const Textures& textures, bool passing, const std::function<bool()>& picturesReady,
                         qint64 nowNs);
    int paintedFull() const { return fPaintedFull; }
    int paintedReduced() const { return fPaintedReduced; }
    // Whether something was left for the next frame.
    bool leftWork() const { return fLeftWork; }

    // Read-ahead: how many layers coming on screen to look at (a few more than are read ahead,
    // since some have their pictures already), then for each in the order they come, whether its
    // pictures are read ahead and at which detail (full unless it passes by); None once the
    // quota of that detail is spent, and for a layer whose content is still to be built once a
    // frame has built kReadAheadBuilds (the first frame of a long slide would otherwise build
    // every layer of the horizon; the soonest come first, the next frames build on).
    enum class ReadAhead { None, Full, Reduced };
    enum class Content { Built, ToBuild };
    static constexpr int kReadAheadBuilds = 24;
    bool readsAhead() const;
    int readAheadCandidates() const { return 2 * (fReadAheadLayers + fReducedReadAheadLayers); }
    ReadAhead readAhead(bool passing, Content content = Content::Built);
    // Whether both quotas are spent (nothing more to read ahead this frame).
    bool readAheadDone() const;
    int readAheadCount() const { return fReadAheadFull + fReadAheadReduced; }

private:
    std::chrono::microseconds fFullBudget{3000};
    std::chrono::microseconds fStandInBudget{2000};
    qint64 fReadAheadNs = 200'000'000;
    int fReadAheadLayers = 32;
    int fReducedReadAheadLayers = 128;

    qint64 fPaintStartNs = 0;
    int fPaintedFull = 0;
    int fPaintedReduced = 0;
    bool fLeftWork = false;
    int fReadAheadFull = 0;
    int fReadAheadReduced = 0;
    int fReadAheadBuilt = 0;
};
