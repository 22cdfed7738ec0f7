#include "platform/scene3d/Viewport3D.h"

#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Element2D.h"
#include "platform/scene3d/Layer3D.h"
#include "platform/scene3d/Layout3D.h"
#include "platform/scene3d/Motion.h"
#include "platform/scene3d/SceneLog.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Time a frame may spend painting surfaces before it leaves the rest to the next frame (at least
// one is always painted), so a burst of covers coming on screen never stalls the event loop.
constexpr qint64 kPaintBudgetMs = 6;

// Calls f(layer, frame) for every visible layer under `object`, in tree order, with the frame the
// layer is drawn in (whole-pixel rule applied). Containers pass their frame on to their children.
template <typename F> void visitLayers(const TObject3D* object, const scene3d::Frame& frame, F& f) {
    for (TObject3D* child : object->children3D()) {
        if (!child->isVisible())
            continue;
        const scene3d::Frame childFrame =
            scene3d::childFrame(frame, child->position(), child->rotationY(), child->opacity());
        if (child->hasSurface()) {
            scene3d::Frame drawn = childFrame;
            drawn.position = scene3d::snapToPixels(childFrame.position, child->size());
            f(static_cast<TLayer3D*>(child), drawn);
        }
        visitLayers(child, childFrame, f);
    }
}

// Where a layer is now and, when it or one of its scene parents moves, where its animations take
// it at the read-ahead time.
struct Place {
    scene3d::Frame now;
    scene3d::Frame later;
    bool moving = false;
};

// Like visitLayers, with each layer's later place as well: f(layer, drawnFrame, place).
template <typename F>
void visitLayersAhead(const TObject3D* object, const Place& parent, qint64 laterNs, const TAnimator& animator,
                      F& f) {
    for (TObject3D* child : object->children3D()) {
        if (!child->isVisible())
            continue;
        Place place;
        place.now = scene3d::childFrame(parent.now, child->position(), child->rotationY(), child->opacity());
        place.moving = parent.moving || animator.isMoving(child);
        place.later = place.moving ? scene3d::frameAt(parent.later, animator.placeCourse(child),
                                                      child->opacity(), laterNs)
                                   : place.now;
        if (child->hasSurface()) {
            scene3d::Frame drawn = place.now;
            drawn.position = scene3d::snapToPixels(place.now.position, child->size());
            f(static_cast<TLayer3D*>(child), drawn, place);
        }
        visitLayersAhead(child, place, laterNs, animator, f);
    }
}

scene3d::Frame rootFrame(const TObject3D* root) {
    return scene3d::Frame{root->position(), root->rotationY(), root->opacity()};
}

} // namespace

Viewport3D::Viewport3D(QWidget* parent) : QOpenGLWidget(parent), fRoot(std::make_unique<TLayout3D>()) {
    setFormat(viewportFormat());
    fRoot->fRootOf = this;
    setMouseTracking(true);
}

Viewport3D::~Viewport3D() {
    // The base class destroys the context after this destructor; by then this is no Viewport3D.
    if (context())
        disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &Viewport3D::cleanupGL);
    cleanupGL();
    fRoot->fRootOf = nullptr;
    fRoot.reset();
}

QSurfaceFormat Viewport3D::viewportFormat() {
    QSurfaceFormat format;
    format.setSwapInterval(QSurfaceFormat::defaultFormat().swapInterval());
    format.setRenderableType(QSurfaceFormat::DefaultRenderableType);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::NoProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(0);
    return format;
}

bool Viewport3D::isContextValid() const {
    // The answer does not change while the process runs.
    static std::optional<bool> cached;
    if (cached)
        return *cached;

    if (!platformShowsOpenGLWidgets(QGuiApplication::platformName())) {
        qCInfo(lcScene) << "device test: the platform" << QGuiApplication::platformName()
                        << "cannot show an OpenGL widget";
        cached = false;
        return false;
    }

    bool valid = false;
    QOpenGLContext context;
    context.setFormat(format());
    if (context.create()) {
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        if (surface.isValid() && context.makeCurrent(&surface)) {
            const QSurfaceFormat actual = context.format();
            const bool es = context.isOpenGLES();
            valid = es ? actual.majorVersion() >= 2
                       : (actual.majorVersion() > 2 ||
                          (actual.majorVersion() == 2 && actual.minorVersion() >= 1));
            qCInfo(lcScene) << "device test:" << (es ? "OpenGL ES" : "OpenGL") << actual.majorVersion()
                            << actual.minorVersion()
                            << reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
            context.doneCurrent();
        }
    }
    if (!valid)
        qCInfo(lcScene) << "device test: no usable OpenGL context";
    cached = valid;
    return valid;
}

bool Viewport3D::platformShowsOpenGLWidgets(const QString& platformName) {
    // Qt says so only through its private platform interface (the capability to render widgets
    // through its hardware interface); of the plugins that create GL contexts, offscreen is the
    // one without it, and showing an OpenGL widget there crashes.
    return platformName.compare(QLatin1String("offscreen"), Qt::CaseInsensitive) != 0;
}

bool Viewport3D::wasDrawnComplete(const TLayer3D* layer) const {
    return layer && fFrame > 0 && layer->fDrawnFrame == fFrame && layer->fDrawnComplete;
}

void Viewport3D::setReadAhead(std::chrono::milliseconds horizon, int maxLayers) {
    fReadAheadNs = std::max<qint64>(0, std::chrono::nanoseconds(horizon).count());
    fReadAheadLayers = std::max(0, maxLayers);
}

std::chrono::milliseconds Viewport3D::readAheadHorizon() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(fReadAheadNs));
}

void Viewport3D::setBackgroundColor(const QColor& colour) {
    fBackground = colour;
    requestFrame();
}

void Viewport3D::requestFrame() {
    if (fFramePending)
        return;
    fFramePending = true;
    update();
}

// ---- GL resources ----------------------------------------------------------------------------

void Viewport3D::initializeGL() {
    initializeOpenGLFunctions();
    // A widget moved to another window gets a new context; everything made for the old one goes.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &Viewport3D::cleanupGL,
            Qt::UniqueConnection);

    fProgram = std::make_unique<QOpenGLShaderProgram>();
    if (!fProgram->addShaderFromSourceFile(QOpenGLShader::Vertex, QStringLiteral(":/scene3d/layer.vert")) ||
        !fProgram->addShaderFromSourceFile(QOpenGLShader::Fragment, QStringLiteral(":/scene3d/layer.frag"))) {
        qCWarning(lcScene) << "layer shaders do not compile:" << fProgram->log();
        fProgram.reset();
        return;
    }
    fProgram->bindAttributeLocation("position", 0);
    fProgram->bindAttributeLocation("texCoord", 1);
    if (!fProgram->link()) {
        qCWarning(lcScene) << "layer shaders do not link:" << fProgram->log();
        fProgram.reset();
        return;
    }
    fProjectionLocation = fProgram->uniformLocation("projection");
    fOpacityLocation = fProgram->uniformLocation("opacity");
    fSurfaceLocation = fProgram->uniformLocation("surface");
    fVertices.create();
    fVertices.setUsagePattern(QOpenGLBuffer::StreamDraw);
}

void Viewport3D::cleanupGL() {
    if (!fProgram && fTextures.isEmpty() && fDeadTextures.empty() && !fVertices.isCreated())
        return;
    if (!context())
        return;
    makeCurrent();
    for (const Texture& t : std::as_const(fTextures))
        glDeleteTextures(1, &t.id);
    for (auto it = fTextures.cbegin(); it != fTextures.cend(); ++it)
        const_cast<TLayer3D*>(it.key())->fTextureHolder = nullptr;
    fTextures.clear();
    fTextureBytes = 0;
    if (!fDeadTextures.empty())
        glDeleteTextures(GLsizei(fDeadTextures.size()), fDeadTextures.data());
    fDeadTextures.clear();
    fVertices.destroy();
    fProgram.reset();
    doneCurrent();
}

void Viewport3D::releaseTexture(TLayer3D* layer) {
    auto it = fTextures.find(layer);
    if (it == fTextures.end())
        return;
    fDeadTextures.push_back(it->id);
    fTextureBytes -= qint64(it->size.width()) * it->size.height() * 4;
    fTextures.erase(it);
}

GLuint Viewport3D::textureFor(TLayer3D* layer, qint64 paintStartedMs, const QElapsedTimer& clock) {
    auto it = fTextures.find(layer);
    const bool resident = it != fTextures.end();
    if (resident && !layer->isSurfaceDirty()) {
        it->lastUsed = fFrame;
        return it->id;
    }
    if (fPaintedThisFrame > 0 && clock.elapsed() - paintStartedMs >= kPaintBudgetMs) {
        fLeftWork = true;
        if (resident) {
            it->lastUsed = fFrame;
            return it->id; // the old picture until there is time to paint the new one
        }
        return 0;
    }
    ++fPaintedThisFrame;
    const QImage surface = layer->renderSurface(LoadMode::Background);
    if (surface.isNull()) {
        if (resident)
            releaseTexture(layer);
        return 0;
    }
    if (!resident) {
        Texture t;
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        it = fTextures.insert(layer, t);
        layer->fTextureHolder = this;
    } else {
        glBindTexture(GL_TEXTURE_2D, it->id);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (it->size == surface.size()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, surface.width(), surface.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        surface.constBits());
    } else {
        fTextureBytes -= qint64(it->size.width()) * it->size.height() * 4;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface.width(), surface.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, surface.constBits());
        it->size = surface.size();
        fTextureBytes += qint64(surface.width()) * surface.height() * 4;
    }
    it->lastUsed = fFrame;
    return it->id;
}

void Viewport3D::evictTextures() {
    if (fTextureBytes <= fTextureBudget)
        return;
    std::vector<std::pair<quint64, const TLayer3D*>> candidates;
    for (auto it = fTextures.cbegin(); it != fTextures.cend(); ++it) {
        if (it->lastUsed != fFrame)
            candidates.emplace_back(it->lastUsed, it.key());
    }
    std::sort(candidates.begin(), candidates.end());
    for (const auto& [lastUsed, layer] : candidates) {
        if (fTextureBytes <= fTextureBudget)
            break;
        auto* l = const_cast<TLayer3D*>(layer);
        releaseTexture(l);
        l->fTextureHolder = nullptr;
    }
    if (!fDeadTextures.empty()) {
        glDeleteTextures(GLsizei(fDeadTextures.size()), fDeadTextures.data());
        fDeadTextures.clear();
    }
}

// ---- drawing ---------------------------------------------------------------------------------

void Viewport3D::paintGL() {
    fFramePending = false;
    QElapsedTimer clock;
    clock.start();
    ++fFrame;
    fPaintedThisFrame = 0;
    fLeftWork = false;

    glClearColor(float(fBackground.redF()), float(fBackground.greenF()), float(fBackground.blueF()),
                 float(fBackground.alphaF()));
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!fProgram)
        return;
    if (!fDeadTextures.empty()) {
        glDeleteTextures(GLsizei(fDeadTextures.size()), fDeadTextures.data());
        fDeadTextures.clear();
    }

    const QSizeF viewport(width(), height());
    const QRectF view(QPointF(0, 0), viewport);
    // Layers this close to the viewport are likely on screen soon: their pictures are read ahead.
    const QRectF nearby =
        view.adjusted(-viewport.width(), -viewport.height() / 2, viewport.width(), viewport.height() / 2);

    fDrawList.clear();
    fComing.clear();
    const TAnimator& animator = TAnimator::instance();
    const qint64 now = animator.now();
    auto collect = [&](TLayer3D* layer, const scene3d::Frame& frame, const Place& place) {
        if (layer->width() <= 0 || layer->height() <= 0 || frame.opacity <= 0)
            return;
        const std::optional<QRectF> bounds = scene3d::projectedBounds(frame, layer->size(), viewport);
        if (!bounds || bounds->intersects(view)) {
            fDrawList.push_back(DrawItem{layer, frame, 0, false});
            return;
        }
        const auto texture = fTextures.constFind(layer);
        if (texture != fTextures.cend() && !layer->isSurfaceDirty())
            return; // its picture is on its texture already
        if (place.moving) {
            // Moving layers look ahead along their way rather than around where they are: one
            // that has passed the screen is not read again, one that will cross it soon is read
            // in time even when it crosses faster than a viewport's width per frame.
            const std::optional<QRectF> later =
                scene3d::projectedBounds(place.later, layer->size(), viewport);
            if (const std::optional<double> f =
                    later ? scene3d::entryFraction(*bounds, *later, view) : std::nullopt)
                fComing.push_back(Coming{*f, layer});
        } else if (bounds->intersects(nearby) && texture == fTextures.cend()) {
            layer->prefetch();
        }
    };
    const Place rootPlace{rootFrame(fRoot.get()), rootFrame(fRoot.get()), animator.isMoving(fRoot.get())};
    if (animator.runningCount() > 0 && fReadAheadNs > 0 && fReadAheadLayers > 0) {
        visitLayersAhead(fRoot.get(), rootPlace, now + fReadAheadNs, animator, collect);
    } else {
        auto still = [&](TLayer3D* layer, const scene3d::Frame& frame) { collect(layer, frame, Place{}); };
        visitLayers(fRoot.get(), rootPlace.now, still);
    }
    // Soonest first; the decoders take them in this order.
    const std::size_t ahead = std::min(fComing.size(), std::size_t(fReadAheadLayers));
    std::partial_sort(fComing.begin(), fComing.begin() + std::ptrdiff_t(ahead), fComing.end(),
                      [](const Coming& a, const Coming& b) { return a.fraction < b.fraction; });
    for (std::size_t i = 0; i < ahead; ++i)
        fComing[i].layer->prefetchAhead(now + qint64(fComing[i].fraction * double(fReadAheadNs)), now);

    // Farthest first, so that translucent layers blend over what lies behind them.
    std::stable_sort(fDrawList.begin(), fDrawList.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.frame.position.z() > b.frame.position.z();
    });

    fVertexData.clear();
    const qint64 paintStart = clock.elapsed();
    for (DrawItem& item : fDrawList) {
        item.texture = textureFor(item.layer, paintStart, clock);
        // Texel for pixel where the layer is unturned and drawn at its own size: sample exactly.
        const double k = scene3d::perspectiveScale(item.frame.position.z(), viewport.height());
        const double largest = std::max(item.layer->width(), item.layer->height());
        item.exact = std::abs(item.frame.angleY) < 1e-4 && std::abs(k - 1.0) * largest < 0.25;
        const auto corners = scene3d::quadCorners(item.frame, item.layer->size());
        static constexpr float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            fVertexData.insert(fVertexData.end(), {corners[std::size_t(i)].x(), corners[std::size_t(i)].y(),
                                                   corners[std::size_t(i)].z(), uv[i][0], uv[i][1]});
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // surfaces are premultiplied
    glDisable(GL_CULL_FACE);

    fProgram->bind();
    fProgram->setUniformValue(fProjectionLocation, scene3d::projectionMatrix(viewport));
    fProgram->setUniformValue(fSurfaceLocation, 0);
    glActiveTexture(GL_TEXTURE0);
    fVertices.bind();
    fVertices.allocate(fVertexData.data(), int(fVertexData.size() * sizeof(float)));
    fProgram->enableAttributeArray(0);
    fProgram->enableAttributeArray(1);
    fProgram->setAttributeBuffer(0, GL_FLOAT, 0, 3, 5 * sizeof(float));
    fProgram->setAttributeBuffer(1, GL_FLOAT, 3 * sizeof(float), 2, 5 * sizeof(float));

    int drawn = 0;
    int lacking = 0;
    for (std::size_t i = 0; i < fDrawList.size(); ++i) {
        const DrawItem& item = fDrawList[i];
        if (item.texture == 0) {
            ++lacking;
            continue;
        }
        if (item.layer->isSurfaceIncomplete())
            ++lacking;
        glBindTexture(GL_TEXTURE_2D, item.texture);
        const GLint filter = item.exact ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glDepthMask(item.layer->depthWrite() == DepthWrite::On ? GL_TRUE : GL_FALSE);
        fProgram->setUniformValue(fOpacityLocation, float(item.frame.opacity));
        glDrawArrays(GL_TRIANGLE_FAN, GLint(i * 4), 4);
        item.layer->fDrawnFrame = fFrame;
        item.layer->fDrawnComplete = !item.layer->isSurfaceIncomplete();
        ++drawn;
    }
    fProgram->disableAttributeArray(0);
    fProgram->disableAttributeArray(1);
    fVertices.release();
    fProgram->release();
    glDepthMask(GL_TRUE);

    evictTextures();

    fStats.frame = fFrame;
    fStats.drawn = drawn;
    fStats.lacking = lacking;
    fStats.readAhead = int(ahead);
    fStats.painted = fPaintedThisFrame;
    fStats.textures = int(fTextures.size());
    fStats.textureBytes = fTextureBytes;
    fStats.incomplete = fLeftWork;
    if (fTiming == FrameTiming::Finish)
        glFinish();
    fStats.paintNs = clock.nsecsElapsed();
    if (fLeftWork)
        QMetaObject::invokeMethod(this, &Viewport3D::requestFrame, Qt::QueuedConnection);
    Q_EMIT frameDrawn();
}

// ---- hit testing and the mouse ---------------------------------------------------------------

TSceneHit Viewport3D::objectAt(const QPointF& point) const {
    const QSizeF viewport(width(), height());
    TSceneHit best;
    bool found = false;
    auto test = [&](TLayer3D* layer, const scene3d::Frame& frame) {
        if (layer->mouseMode() != MouseMode::Takes || layer->width() <= 0 || layer->height() <= 0)
            return;
        const std::optional<scene3d::QuadHit> hit = scene3d::hitQuad(point, viewport, frame, layer->size());
        // Equal depth: the one drawn later lies on top.
        if (!hit || (found && hit->z > best.z))
            return;
        found = true;
        best.object = layer;
        best.z = hit->z;
        best.surfacePoint = QPointF(hit->local.x() * layer->layerWidth() / layer->width(),
                                    hit->local.y() * layer->layerHeight() / layer->height());
    };
    visitLayers(fRoot.get(), rootFrame(fRoot.get()), test);
    return best;
}

TElementHit Viewport3D::elementAt(const QPointF& point, TSceneHit* sceneHit) const {
    const TSceneHit hit = objectAt(point);
    if (sceneHit)
        *sceneHit = hit;
    if (!hit.object)
        return {};
    return static_cast<TLayer3D*>(hit.object)->elementAt(hit.surfacePoint);
}

bool Viewport3D::deliverPress(QMouseEvent* event) {
    const TElementHit hit = elementAt(event->position());
    if (!hit.element)
        return false;
    // A copy: the handler may rebuild the scene and free the element it was called for.
    const MouseDownHandler handler = hit.element->onMouseDown();
    if (handler)
        handler(hit.element, event->button(), event->modifiers(), float(hit.localPoint.x()),
                float(hit.localPoint.y()));
    return true;
}

void Viewport3D::mousePressEvent(QMouseEvent* event) {
    if (deliverPress(event))
        event->accept();
    else
        event->ignore();
}

void Viewport3D::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click is a press like the first, then the double-click itself
    // goes to whatever element is under the pointer now.
    if (!deliverPress(event)) {
        event->ignore();
        return;
    }
    event->accept();
    const TElementHit hit = elementAt(event->position());
    if (!hit.element)
        return;
    const NotifyHandler handler = hit.element->onDblClick();
    if (handler)
        handler(hit.element);
}

void Viewport3D::mouseMoveEvent(QMouseEvent* event) {
    const TElementHit hit = elementAt(event->position());
    const Qt::CursorShape shape = hit.element ? hit.element->cursor() : Qt::ArrowCursor;
    if (shape != fCursor) {
        fCursor = shape;
        setCursor(shape);
    }
    event->ignore();
}
