#pragma once
// The 3D viewport of the cover-flow window: an OpenGL widget that draws the screen-projected scene
// (ScreenSpace.h) and the 2D controls over it (ordinary child widgets, composed by Qt).
//
// Scene: objects are placed under root() with setParent3D(); each layer (TLayer3D) is drawn as one
// textured rectangle with depth testing and the exact projection, farthest first, so that fading
// objects blend over what lies behind them. Only layers whose projected rectangle meets the viewport
// are drawn; layers near it have their pictures decoded ahead. Textures are kept for the layers
// drawn most recently within a byte budget and painted again when they come back after eviction.
//
// Mouse: a press goes to the nearest layer under the pointer that takes the mouse, and within its
// surface to the topmost element that takes the mouse, whose OnMouseDown handler gets the point in
// its own coordinates. A double-click is a second press followed by the element's OnDblClick. A
// press that no element takes is ignored (it goes on to the parent widget).
//
// All GL resources belong to this widget: made in initializeGL, freed when the context goes away.

#include "platform/scene3d/SceneTypes.h"
#include "platform/scene3d/ScreenSpace.h"

#include <QColor>
#include <QHash>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include <chrono>
#include <memory>
#include <vector>

class QOpenGLShaderProgram;
class TLayer3D;
class TLayout3D;
class TObject3D;

class Viewport3D : public QOpenGLWidget, protected QOpenGLFunctions {
    Q_OBJECT
public:
    explicit Viewport3D(QWidget* parent = nullptr);
    ~Viewport3D() override;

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

    // Schedules one repaint; any number of calls before it is drawn cost one frame.
    void requestFrame();

    // The nearest layer under a viewport point that takes the mouse, with the point on its
    // surface (surface pixels); object is null when there is none.
    TSceneHit objectAt(const QPointF& point) const;
    // objectAt() followed by the surface's own hit test.
    TElementHit elementAt(const QPointF& point, TSceneHit* sceneHit = nullptr) const;

    // Byte budget of the layer textures kept between frames (default 64 MiB).
    void setTextureBudget(qint64 bytes) { fTextureBudget = bytes; }
    qint64 textureBudget() const { return fTextureBudget; }

    // Read-ahead while objects move: every frame, the pictures of layers that will come on screen
    // within `horizon` (from where their running animations take them) are queued for decoding in
    // the order the layers will appear, at most `maxLayers` of them (keep it within the picture
    // cache's budget, or pictures read ahead push out each other before they are drawn).
    void setReadAhead(std::chrono::milliseconds horizon, int maxLayers);
    std::chrono::milliseconds readAheadHorizon() const;
    int readAheadLayers() const { return fReadAheadLayers; }

    // What the last frame did, for benchmarks and tests.
    struct FrameStats {
        quint64 frame = 0;       // frames drawn so far
        int drawn = 0;           // layers drawn
        int painted = 0;         // surfaces painted (new content or evicted texture)
        int textures = 0;        // textures held after the frame
        qint64 textureBytes = 0; // their size
        bool incomplete = false; // something was left for the next frame
        qint64 paintNs = 0;      // from the start of the paint to its end (to glFinish when timed)
        int lacking = 0;         // layers on screen drawn without all their pictures, or not drawn
        int readAhead = 0;       // layers whose pictures were queued for their coming on screen
    };
    FrameStats lastFrame() const { return fStats; }

    // Frame timing for benchmarks: with Finish, every frame ends with glFinish, so that paintNs
    // covers the finished picture rather than the queued commands.
    enum class FrameTiming { Queued, Finish };
    void setFrameTiming(FrameTiming timing) { fTiming = timing; }

    // Whether the layer was drawn in the last frame with every picture its surface shows.
    bool wasDrawnComplete(const TLayer3D* layer) const;

Q_SIGNALS:
    // A frame has been drawn (lastFrame() describes it).
    void frameDrawn();

public:
    // A layer going away gives up its texture (freed at the next frame with the context current).
    void releaseTexture(TLayer3D* layer);

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Texture {
        GLuint id = 0;
        QSize size;
        quint64 lastUsed = 0;
    };
    struct DrawItem {
        TLayer3D* layer = nullptr;
        scene3d::Frame frame;
        GLuint texture = 0;
        bool exact = false;
    };
    void cleanupGL();
    GLuint textureFor(TLayer3D* layer, qint64 paintStartedMs, const class QElapsedTimer& clock);
    void evictTextures();
    bool deliverPress(QMouseEvent* event);

    std::unique_ptr<TLayout3D> fRoot;
    QColor fBackground = Qt::black;
    bool fFramePending = false;

    std::unique_ptr<QOpenGLShaderProgram> fProgram;
    QOpenGLBuffer fVertices{QOpenGLBuffer::VertexBuffer};
    int fProjectionLocation = -1;
    int fOpacityLocation = -1;
    int fSurfaceLocation = -1;
    QHash<const TLayer3D*, Texture> fTextures;
    std::vector<GLuint> fDeadTextures;
    qint64 fTextureBudget = 64ll * 1024 * 1024;
    qint64 fTextureBytes = 0;
    quint64 fFrame = 0;
    int fPaintedThisFrame = 0;
    bool fLeftWork = false;
    FrameStats fStats;
    FrameTiming fTiming = FrameTiming::Queued;
    std::vector<DrawItem> fDrawList;
    struct Coming {
        double fraction = 0; // of the read-ahead horizon, when the layer comes on screen
        TLayer3D* layer = nullptr;
    };
    std::vector<Coming> fComing;
    qint64 fReadAheadNs = 200'000'000;
    int fReadAheadLayers = 32;
    std::vector<float> fVertexData;
    Qt::CursorShape fCursor = Qt::ArrowCursor;
};
