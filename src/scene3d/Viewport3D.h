#pragma once
// The 3D viewport of the cover-flow window: an OpenGL widget that draws the screen-projected scene
// (ScreenSpace.h) and the 2D controls over it (ordinary child widgets, composed by Qt).
//
// Scene: objects are placed under root() with setParent3D(); each layer (TLayer3D) is drawn as one
// textured rectangle with depth testing and the exact projection, farthest first, so that fading
// objects blend over what lies behind them. A frame goes in steps: collect the layers on screen
// (kept up to date from what moved, so a frame costs what is on screen, not what is in the scene)
// and read ahead the pictures of those about to come on screen; upload the surfaces that need
// painting; draw.
//
// Every layer on screen is drawn in every frame. Its surface is painted at full detail when its
// pictures are there and the frame's painting budget allows (the nearest layers first); otherwise
// it is drawn with what it had (its last full surface, or a reduced stand-in painted quickly from
// the reduced versions of its pictures) until there is time. A layer that only passes by in a
// slide (it moves, and its slide ends off screen) is drawn from its reduced pictures, which are read
// ahead in the order the layers will come on screen. Textures are kept for the layers drawn most
// recently within byte budgets and painted again when they come back after eviction.
//
// Mouse: a press goes to the nearest layer under the pointer that takes the mouse, and within its
// surface to the topmost element that takes the mouse, whose OnMouseDown handler gets the point in
// its own coordinates. A double-click is a second press followed by the element's OnDblClick. A
// press that no element takes is ignored (it goes on to the parent widget).
//
// All GL resources belong to this widget: made in initializeGL, freed when the context goes away.

#include "scene3d/FramePolicy.h"
#include "scene3d/LayerTextures.h"
#include "scene3d/SceneHost.h"
#include "scene3d/SceneTypes.h"
#include "scene3d/ScreenSpace.h"

#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QVarLengthArray>

#include <chrono>
#include <memory>
#include <vector>

class OnScreenLayers;
class PictureCaches;
class QOpenGLShaderProgram;
class TLayer3D;
class TLayout3D;
class Object3D;

class Viewport3D : public QOpenGLWidget, protected QOpenGLFunctions, private SceneHost {
    Q_OBJECT
public:
    // `pictures` decode the pictures the layers' surfaces show; they outlive the viewport.
    explicit Viewport3D(PictureCaches& pictures, QWidget* parent = nullptr);
    ~Viewport3D() override;

    PictureCaches& pictures() const { return fPictures; }

    // The surface format every viewport asks for: OpenGL 2.1 (or ES 2.0) with a depth buffer, the
    // swap interval of the application's default format.
    static QSurfaceFormat viewportFormat();

    // The device test: whether a context with this viewport's format can be created and made
    // current, on a platform that can show an OpenGL widget. A QOpenGLWidget makes its own context
    // only when first painted, too late for the window choice, so the test uses a context of its
    // own on an offscreen surface.
    bool isContextValid() const;
    // Whether the platform plugin composes OpenGL widgets into its windows. The offscreen plugin
    // creates GL contexts (through GLX when DISPLAY is set) but cannot show an OpenGL widget.
    static bool platformShowsOpenGLWidgets(const QString& platformName);

    // The top of the scene: objects become visible once they are placed under it.
    TLayout3D* root() const { return fRoot.get(); }

    // The colour the scene is drawn on (opaque black unless set).
    QColor backgroundColor() const { return fBackground; }
    void setBackgroundColor(const QColor& colour);

    // The scene drawn smaller (or larger) than its units: a unit of the scene is `scale` pixels of
    // the viewport, and the scene's space is the viewport's size divided by it. 1 unless set: a
    // window too large for its screen is shown whole at a smaller scale rather than cut.
    void setSceneScale(double scale);
    double sceneScale() const { return fSceneScale; }
    // The viewport's size in scene units; points in scene units to and from the viewport's pixels.
    QSizeF sceneSize() const { return QSizeF(width() / fSceneScale, height() / fSceneScale); }
    QPointF toScene(const QPointF& pixel) const { return pixel / fSceneScale; }
    QPointF fromScene(const QPointF& point) const { return point * fSceneScale; }

    // Schedules one repaint; any number of calls before it is drawn cost one frame.
    void requestFrame();

    // How many layers the last look at what is on screen (by a frame or a hit test) looked at: the
    // ones on screen, the ones whose place or course changed, and sliding ones that may have come
    // on screen; not the rest of the scene.
    int layersLookedAt() const;

    // The nearest layer under a viewport point that takes the mouse, with the point on its
    // surface (surface pixels); object is null when there is none.
    SceneHit objectAt(const QPointF& point) const;
    // objectAt() followed by the surface's own hit test.
    ElementHit elementAt(const QPointF& point, SceneHit* sceneHit = nullptr) const;

    // What the full-detail layer textures kept between frames would take (default 64 MiB); reduced
    // ones want a quarter of it. What they keep is their share of the program's one budget for
    // pictures and textures (PictureCaches::budget()). The full textures a frame draws stay within
    // it (the nearest layer's always): the layers behind are drawn from their reduced textures,
    // which those drawn in a frame may exceed until the next.
    void setTextureBudget(qint64 bytes);
    qint64 textureBudget() const;

    // Time a frame may spend painting surfaces at full detail before it draws the rest with what
    // they have and leaves the painting to the next frames (the nearest layer is always painted),
    // and the time it may go on painting stand-ins after that (one is always painted; a layer
    // without even a stand-in is drawn plain in its background colour, never left out).
    void setPaintBudget(std::chrono::microseconds full, std::chrono::microseconds standIns = kStandInBudget) {
        fPolicy.setPaintBudget(full, standIns);
    }
    std::chrono::microseconds paintBudget() const { return fPolicy.paintBudget(); }
    static constexpr std::chrono::microseconds kStandInBudget{2000};

    // Read-ahead while objects move: every frame, the pictures of layers that will come on screen
    // within `horizon` (from where their running animations take them) are queued for decoding in
    // the order the layers will appear, at most `maxLayers` of them at full detail (keep it within
    // the picture cache's budget, or pictures read ahead push out each other before they are
    // drawn) and `maxReducedLayers` reduced (for layers that only pass by).
    void setReadAhead(std::chrono::milliseconds horizon, int maxLayers, int maxReducedLayers) {
        fPolicy.setReadAhead(horizon, maxLayers, maxReducedLayers);
    }
    void setReadAhead(std::chrono::milliseconds horizon, int maxLayers) {
        setReadAhead(horizon, maxLayers, 4 * maxLayers);
    }
    std::chrono::milliseconds readAheadHorizon() const;
    int readAheadLayers() const { return fPolicy.readAheadLayers(); }
    int reducedReadAheadLayers() const { return fPolicy.reducedReadAheadLayers(); }

    // What the last frame did, for benchmarks and tests.
    struct FrameStats {
        quint64 frame = 0;       // frames drawn so far
        int drawn = 0;           // layers drawn
        int painted = 0;         // surfaces painted at full detail (new content or evicted texture)
        int paintedReduced = 0;  // reduced surfaces painted
        int reduced = 0;         // layers drawn from a reduced surface
        int textures = 0;        // textures held after the frame
        qint64 textureBytes = 0; // their size
        bool incomplete = false; // a layer was drawn without its up-to-date full surface
        qint64 paintNs = 0;      // from the start of the paint to its end (to glFinish when timed)
        int lacking = 0;         // layers drawn without all their pictures (full or reduced)
        int readAhead = 0;       // layers whose pictures were queued for their coming on screen
        int looked = 0;          // layers whose place was looked at (see layersLookedAt)
    };
    FrameStats lastFrame() const { return fStats; }

    // How a layer was drawn in the last frame.
    struct LayerDrawing {
        bool drawn = false;
        SurfaceDetail detail = SurfaceDetail::Full;
        bool complete = false; // with every picture its surface shows (at that detail)
    };
    LayerDrawing drawing(const TLayer3D* layer) const;
    // Whether the layer was drawn in the last frame at full detail with every picture its surface
    // shows.
    bool wasDrawnComplete(const TLayer3D* layer) const;

    // Frame timing for benchmarks: with Finish, every frame ends with glFinish, so that paintNs
    // covers the finished picture rather than the queued commands.
    enum class FrameTiming { Queued, Finish };
    void setFrameTiming(FrameTiming timing) { fTiming = timing; }

Q_SIGNALS:
    // A frame has been drawn (lastFrame() describes it).
    void frameDrawn();

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct DrawItem {
        TLayer3D* layer = nullptr;
        scene3d::Frame frame;
        QVarLengthArray<int, 4> order; // tree order, for layers at the same depth
        GLuint texture = 0;
        SurfaceDetail detail = SurfaceDetail::Full;
        bool complete = false;
        bool exact = false;
    };

    // SceneHost
    void frameWanted() override { requestFrame(); }
    void placeChanged(Object3D* object) override;
    void leavingScene(Object3D* object) override;

    void cleanupGL();
    void deleteReleasedTextures();
    // The steps of a frame.
    void collect();
    void readAhead();
    void upload();
    void draw();
    void finishFrame();

    // Whether the layer moves and its slide ends off screen (it only passes by).
    bool isPassing(const TLayer3D& layer) const;
    // Draws the item from the texture the frame policy chooses, painted first when it says so.
    void chooseTexture(DrawItem& item);
    // Paints the layer's surface at `detail` into `texture` (made when missing).
    void uploadSurface(TLayer3D& layer, SurfaceDetail detail, LayerTextures::Texture& texture);
    // A texture of one texel in `colour`, for a layer not painted yet.
    GLuint plainTexture(const QColor& colour);
    bool deliverPress(QMouseEvent* event);

    PictureCaches& fPictures;
    std::unique_ptr<TLayout3D> fRoot;
    QColor fBackground = Qt::black;
    double fSceneScale = 1;
    bool fFramePending = false;
    // The layers on screen and the renderer's state per layer: caches kept up to date on use, also
    // by the hit test (hence reached through pointers from const members).
    std::unique_ptr<OnScreenLayers> fOnScreen;
    std::unique_ptr<LayerTextures> fTextures;

    std::unique_ptr<QOpenGLShaderProgram> fProgram;
    QOpenGLBuffer fVertices{QOpenGLBuffer::VertexBuffer};
    int fProjectionLocation = -1;
    int fOpacityLocation = -1;
    int fSurfaceLocation = -1;
    qint64 fTextureBudget = 64ll * 1024 * 1024;
    FramePolicy fPolicy;
    // Bytes of the full textures the frame draws so far (the nearest layers first).
    qint64 fFullTexturesDrawn = 0;
    quint64 fFrame = 0;
    QElapsedTimer fFrameClock;
    FrameStats fStats;
    FrameTiming fTiming = FrameTiming::Queued;
    QHash<QRgb, GLuint> fPlainTextures;
    std::vector<DrawItem> fDrawList;
    std::vector<float> fVertexData;
    Qt::CursorShape fCursor = Qt::ArrowCursor;
};
