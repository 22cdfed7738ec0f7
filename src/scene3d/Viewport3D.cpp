#include "scene3d/Viewport3D.h"

#include "picturecache/PictureCaches.h"
#include "scene3d/Animator.h"
#include "scene3d/Element2D.h"
#include "scene3d/Layer3D.h"
#include "scene3d/LayerTextures.h"
#include "scene3d/Layout3D.h"
#include "scene3d/Motion.h"
#include "scene3d/OnScreenLayers.h"
#include "scene3d/SceneLog.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <optional>

Viewport3D::Viewport3D(PictureCaches& pictures, QWidget* parent)
    : QOpenGLWidget(parent), fPictures(pictures), fRoot(std::make_unique<TLayout3D>()),
      fOnScreen(std::make_unique<OnScreenLayers>()), fTextures(std::make_unique<LayerTextures>()) {
    setFormat(viewportFormat());
    setTextureBudget(fTextureBudget);
    fRoot->setSceneHost(this);
    setMouseTracking(true);
    connect(Animator::instance().ticks(), &AnimationTicks::ticked, this, &Viewport3D::requestFrame);
}

Viewport3D::~Viewport3D() {
    // The base class destroys the context after this destructor; by then this is no Viewport3D.
    if (context())
        disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &Viewport3D::cleanupGL);
    cleanupGL();
    fRoot->setSceneHost(nullptr);
    fRoot.reset();
    // The caches outlive the viewport: its textures want nothing any more.
    fPictures.want(PictureBudget::Holder::Textures, 0);
    fPictures.want(PictureBudget::Holder::ReducedTextures, 0);
}

void Viewport3D::setTextureBudget(qint64 bytes) {
    fTextureBudget = bytes;
    fPictures.want(PictureBudget::Holder::Textures, bytes);
    fPictures.want(PictureBudget::Holder::ReducedTextures, bytes / 4);
}

qint64 Viewport3D::textureBudget() const {
    return fPictures.share(PictureBudget::Holder::Textures);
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

Viewport3D::LayerDrawing Viewport3D::drawing(const TLayer3D* layer) const {
    const LayerTextures::Record* record = layer ? fTextures->find(layer) : nullptr;
    if (!record || fFrame == 0 || record->drawnFrame != fFrame)
        return {};
    return {true, record->drawnDetail, record->drawnComplete};
}

int Viewport3D::layersLookedAt() const {
    return fOnScreen->lookedAt();
}

bool Viewport3D::wasDrawnComplete(const TLayer3D* layer) const {
    const LayerDrawing d = drawing(layer);
    return d.drawn && d.detail == SurfaceDetail::Full && d.complete;
}

std::chrono::milliseconds Viewport3D::readAheadHorizon() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::nanoseconds(fPolicy.readAheadHorizonNs()));
}

void Viewport3D::setSceneScale(double scale) {
    if (!(scale > 0) || scale == fSceneScale)
        return;
    fSceneScale = scale;
    requestFrame();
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
    // The scene's frame grid follows the screen this is shown on: no finer than the frames it shows.
    if (const QScreen* shownOn = screen(); shownOn && shownOn->refreshRate() >= 1)
        Animator::instance().setFrameInterval(
            std::llround(1e9 / std::clamp(shownOn->refreshRate(), 24.0, 480.0)));
}

void Viewport3D::cleanupGL() {
    if (!fProgram && fTextures->textureCount() == 0 && fPlainTextures.isEmpty() && !fVertices.isCreated())
        return;
    if (!context())
        return;
    makeCurrent();
    fTextures->clear();
    deleteReleasedTextures();
    for (const GLuint id : std::as_const(fPlainTextures))
        glDeleteTextures(1, &id);
    fPlainTextures.clear();
    fVertices.destroy();
    fProgram.reset();
    doneCurrent();
}

void Viewport3D::deleteReleasedTextures() {
    const std::vector<GLuint> released = fTextures->takeReleased();
    if (!released.empty())
        glDeleteTextures(GLsizei(released.size()), released.data());
}

// ---- the scene's changes -----------------------------------------------------------------------

void Viewport3D::placeChanged(Object3D* object) {
    fOnScreen->changed(object);
    requestFrame();
}

void Viewport3D::leavingScene(Object3D* object) {
    fOnScreen->leaving(object);
    // The textures go with the layers (deleted at the next frame, with the context current).
    const auto forget = [this](const auto& self, Object3D* o) -> void {
        fTextures->forget(o);
        for (Object3D* child : o->children3D())
            self(self, child);
    };
    forget(forget, object);
    requestFrame();
}

// ---- a frame -----------------------------------------------------------------------------------

void Viewport3D::paintGL() {
    // The frame shows the scene as it stands now, not at the animation timer's last tick: the very
    // first frame, drawn as the window is shown, would otherwise find every slide where it began.
    Animator::instance().advance();
    fFramePending = false;
    fFrameClock.start();
    ++fFrame;
    fPolicy.beginFrame();
    fStats.incomplete = false;

    glClearColor(float(fBackground.redF()), float(fBackground.greenF()), float(fBackground.blueF()),
                 float(fBackground.alphaF()));
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!fProgram)
        return;
    deleteReleasedTextures();

    collect();
    upload();
    draw();
    finishFrame();
}

void Viewport3D::collect() {
    const QSizeF viewport = sceneSize();
    std::vector<TLayer3D*> nearby;
    fOnScreen->update(*fRoot, viewport, Animator::instance().sceneTime(), &nearby);
    // Standing still near the screen: likely on screen soon.
    for (TLayer3D* layer : nearby) {
        const LayerTextures::Record* record = fTextures->find(layer);
        if (!record || record->of(SurfaceDetail::Full).id == 0)
            layer->prefetch(fPictures);
    }
    readAhead();

    fDrawList.clear();
    for (const OnScreenLayers::Entry& entry : fOnScreen->entries()) {
        if (entry.frame.opacity > 0)
            fDrawList.push_back(DrawItem{entry.layer, entry.frame, entry.order});
    }
    // Farthest first, so that translucent layers blend over what lies behind them; at the same
    // depth in tree order.
    std::sort(fDrawList.begin(), fDrawList.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.frame.position.z() != b.frame.position.z())
            return a.frame.position.z() > b.frame.position.z();
        return OnScreenLayers::isBefore(a.order, b.order);
    });
}

void Viewport3D::readAhead() {
    if (!fPolicy.readsAhead())
        return;
    const qint64 now = Animator::instance().now();
    // The sliding layers that come on screen within the horizon, soonest first, each with the
    // moment a frame first draws it (with the frame grid; without, the earliest it may). A layer
    // that slides past the screen between two frames is not among them: no frame shows it.
    const std::vector<OnScreenLayers::Coming> coming =
        fOnScreen->comingBy(now + fPolicy.readAheadHorizonNs(), fPolicy.readAheadCandidates());
    for (const OnScreenLayers::Coming& next : coming) {
        TLayer3D* layer = next.layer;
        if (const LayerTextures::Record* record = fTextures->find(layer)) {
            const LayerTextures::Texture& texture = record->of(SurfaceDetail::Full);
            if (texture.id != 0 && texture.version == layer->contentVersion())
                continue; // its picture is on its texture already
        }
        const qint64 neededAt = std::max(next.atNs, now);
        switch (fPolicy.readAhead(isPassing(*layer), layer->isSurfaceBuilt() ? FramePolicy::Content::Built
                                                                              : FramePolicy::Content::ToBuild)) {
        case FramePolicy::ReadAhead::Full:
            layer->prefetchAhead(fPictures, neededAt, now, SurfaceDetail::Full);
            break;
        case FramePolicy::ReadAhead::Reduced:
            layer->prefetchAhead(fPictures, neededAt, now, SurfaceDetail::Reduced);
            break;
        case FramePolicy::ReadAhead::None:
            break;
        }
        if (fPolicy.readAheadDone())
            break;
    }
}

bool Viewport3D::isPassing(const TLayer3D& layer) const {
    const Animator& animator = Animator::instance();
    if (!animator.isMovingInScene(layer))
        return false;
    return FramePolicy::isPassing(animator.frameUnderAt(layer, *fRoot, animator.placeCourseEnd(layer)),
                                  layer.size(), sceneSize());
}

void Viewport3D::upload() {
    fPolicy.beginPainting(fFrameClock.nsecsElapsed());
    fFullTexturesDrawn = 0;
    // The nearest first: when the budget is spent, it is the layers behind that wait. At the same
    // depth the one drawn first shows (depth test), so it goes first as well.
    std::vector<std::size_t> byNearness(fDrawList.size());
    for (std::size_t i = 0; i < byNearness.size(); ++i)
        byNearness[i] = byNearness.size() - 1 - i;
    std::stable_sort(byNearness.begin(), byNearness.end(), [this](std::size_t a, std::size_t b) {
        const DrawItem& x = fDrawList[a];
        const DrawItem& y = fDrawList[b];
        if (x.frame.position.z() != y.frame.position.z())
            return x.frame.position.z() < y.frame.position.z();
        return OnScreenLayers::isBefore(x.order, y.order);
    });
    for (const std::size_t i : byNearness)
        chooseTexture(fDrawList[i]);
}

void Viewport3D::chooseTexture(DrawItem& item) {
    TLayer3D& layer = *item.layer;
    LayerTextures::Record& record = fTextures->at(&layer);
    const quint64 version = layer.contentVersion();
    LayerTextures::Texture& full = record.of(SurfaceDetail::Full);
    LayerTextures::Texture& reduced = record.of(SurfaceDetail::Reduced);
    // Full textures for the nearest layers while their share of the picture budget lasts (the
    // nearest always); the layers behind are drawn from their reduced ones, so that many large
    // covers on screen at once cannot hold more than the share. Those full textures not drawn
    // are given up at the end of the frame.
    const QSize fullSize = layer.surfaceSize(SurfaceDetail::Full, fPictures.drawLimit());
    const qint64 fullBytes = qint64(fullSize.width()) * fullSize.height() * 4;
    const bool fullFits = fFullTexturesDrawn == 0 ||
                          fFullTexturesDrawn + fullBytes <= fPictures.share(PictureBudget::Holder::Textures);
    const auto use = [&](SurfaceDetail detail) {
        LayerTextures::Texture& t = record.of(detail);
        t.lastUsed = fFrame;
        item.texture = t.id;
        item.detail = detail;
        item.complete = t.complete;
        if (t.id != 0) {
            record.drawnFrame = fFrame;
            record.drawnDetail = detail;
            record.drawnComplete = t.complete;
        }
        if (t.id != 0 && (detail != SurfaceDetail::Full || t.version != version))
            fStats.incomplete = true;
        if (detail == SurfaceDetail::Full)
            fFullTexturesDrawn += fullBytes;
    };
    const FramePolicy::Textures textures =
        fullFits ? FramePolicy::Textures{full.id != 0, full.version == version, full.complete,
                                         reduced.id != 0, reduced.version == version}
                 : FramePolicy::Textures{false, false, false, reduced.id != 0, reduced.version == version};
    // Beyond the share a layer is drawn as one passing by is: from its reduced texture.
    const bool passing = !fullFits || (textures.full && textures.fullUpToDate ? false : isPassing(layer));
    switch (fPolicy.chooseTexture(
        textures, passing, [&] { return layer.requestPictures(fPictures); }, fFrameClock.nsecsElapsed())) {
    case FramePolicy::Choice::PaintFull:
        uploadSurface(layer, SurfaceDetail::Full, full);
        [[fallthrough]];
    case FramePolicy::Choice::DrawFull:
    case FramePolicy::Choice::DrawStaleFull:
        use(SurfaceDetail::Full);
        return;
    case FramePolicy::Choice::PaintReduced:
        uploadSurface(layer, SurfaceDetail::Reduced, reduced);
        [[fallthrough]];
    case FramePolicy::Choice::DrawReduced:
        use(SurfaceDetail::Reduced);
        return;
    case FramePolicy::Choice::DrawPlain:
        break;
    }
    // Its place in its background colour: drawn, without anything on it yet.
    item.texture = plainTexture(layer.background());
    item.detail = SurfaceDetail::Reduced;
    item.complete = false;
    record.drawnFrame = fFrame;
    record.drawnDetail = SurfaceDetail::Reduced;
    record.drawnComplete = false;
    fStats.incomplete = true;
}

GLuint Viewport3D::plainTexture(const QColor& colour) {
    const QRgb premultiplied = colour.rgba64().premultiplied().toArgb32();
    const auto found = fPlainTextures.constFind(premultiplied);
    if (found != fPlainTextures.cend())
        return *found;
    const uchar texel[4] = {uchar(qRed(premultiplied)), uchar(qGreen(premultiplied)),
                            uchar(qBlue(premultiplied)), uchar(qAlpha(premultiplied))};
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    fPlainTextures.insert(premultiplied, id);
    return id;
}

void Viewport3D::uploadSurface(TLayer3D& layer, SurfaceDetail detail, LayerTextures::Texture& texture) {
    // The version before painting: a change while it paints leaves the texture out of date.
    const quint64 version = layer.contentVersion();
    const QImage surface = layer.renderSurface(fPictures, LoadMode::Background, detail);
    if (surface.isNull()) {
        // Nothing to show (an empty layer): no texture.
        if (texture.id != 0) {
            fTextures->resized(detail, texture.size, QSize());
            glDeleteTextures(1, &texture.id);
            texture = LayerTextures::Texture{};
        }
        return;
    }
    if (texture.id == 0) {
        glGenTextures(1, &texture.id);
        glBindTexture(GL_TEXTURE_2D, texture.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture.id);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (texture.size == surface.size()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, surface.width(), surface.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        surface.constBits());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface.width(), surface.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, surface.constBits());
        fTextures->resized(detail, texture.size, surface.size());
        texture.size = surface.size();
    }
    texture.version = version;
    texture.complete = !layer.isSurfaceIncomplete();
}

void Viewport3D::draw() {
    const QSizeF viewport = sceneSize();
    fVertexData.clear();
    for (DrawItem& item : fDrawList) {
        // Texel for pixel where the layer is unturned and drawn at its own size: sample exactly.
        const double k = scene3d::perspectiveScale(item.frame.position.z(), viewport.height());
        const double largest = std::max(item.layer->width(), item.layer->height());
        item.exact = fSceneScale == 1 && item.detail == SurfaceDetail::Full &&
                     std::abs(item.frame.angleY) < 1e-4 && std::abs(k - 1.0) * largest < 0.25 &&
                     item.layer->surfaceSize(SurfaceDetail::Full, fPictures.drawLimit()) ==
                         QSize(item.layer->layerWidth(), item.layer->layerHeight());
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
    int reduced = 0;
    for (std::size_t i = 0; i < fDrawList.size(); ++i) {
        const DrawItem& item = fDrawList[i];
        if (item.texture == 0)
            continue; // an empty surface: no pixel to draw
        if (!item.complete)
            ++lacking;
        if (item.detail == SurfaceDetail::Reduced)
            ++reduced;
        glBindTexture(GL_TEXTURE_2D, item.texture);
        const GLint filter = item.exact ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glDepthMask(item.layer->depthWrite() == DepthWrite::On ? GL_TRUE : GL_FALSE);
        fProgram->setUniformValue(fOpacityLocation, float(item.frame.opacity));
        glDrawArrays(GL_TRIANGLE_FAN, GLint(i * 4), 4);
        ++drawn;
    }
    fProgram->disableAttributeArray(0);
    fProgram->disableAttributeArray(1);
    fVertices.release();
    fProgram->release();
    glDepthMask(GL_TRUE);

    fStats.drawn = drawn;
    fStats.lacking = lacking;
    fStats.reduced = reduced;
}

void Viewport3D::finishFrame() {
    fTextures->evict(SurfaceDetail::Full, fPictures.share(PictureBudget::Holder::Textures), fFrame);
    fTextures->evict(SurfaceDetail::Reduced, fPictures.share(PictureBudget::Holder::ReducedTextures), fFrame);
    deleteReleasedTextures();

    fStats.frame = fFrame;
    fStats.readAhead = fPolicy.readAheadCount();
    fStats.looked = fOnScreen->lookedAt();
    fStats.painted = fPolicy.paintedFull();
    fStats.paintedReduced = fPolicy.paintedReduced();
    fStats.textures = fTextures->textureCount();
    fStats.textureBytes = fTextures->bytes(SurfaceDetail::Full) + fTextures->bytes(SurfaceDetail::Reduced);
    if (fTiming == FrameTiming::Finish)
        glFinish();
    fStats.paintNs = fFrameClock.nsecsElapsed();
    if (fPolicy.leftWork())
        QMetaObject::invokeMethod(this, &Viewport3D::requestFrame, Qt::QueuedConnection);
    Q_EMIT frameDrawn();
}

// ---- hit testing and the mouse ---------------------------------------------------------------

SceneHit Viewport3D::objectAt(const QPointF& point) const {
    const QSizeF viewport = sceneSize();
    fOnScreen->update(*fRoot, viewport, Animator::instance().sceneTime(), nullptr);
    SceneHit best;
    const QVarLengthArray<int, 4>* bestOrder = nullptr;
    for (const OnScreenLayers::Entry& entry : fOnScreen->entries()) {
        TLayer3D* layer = entry.layer;
        if (layer->mouseMode() != MouseMode::Takes || layer->width() <= 0 || layer->height() <= 0)
            continue;
        const std::optional<scene3d::QuadHit> hit =
            scene3d::hitQuad(toScene(point), viewport, entry.frame, layer->size());
        if (!hit)
            continue;
        // Equal depth: the one later in the tree lies on top.
        if (best.object &&
            (hit->z > best.z || (hit->z == best.z && OnScreenLayers::isBefore(entry.order, *bestOrder))))
            continue;
        best.object = layer;
        best.z = hit->z;
        best.surfacePoint = QPointF(hit->local.x() * layer->layerWidth() / layer->width(),
                                    hit->local.y() * layer->layerHeight() / layer->height());
        bestOrder = &entry.order;
    }
    return best;
}

ElementHit Viewport3D::elementAt(const QPointF& point, SceneHit* sceneHit) const {
    const SceneHit hit = objectAt(point);
    if (sceneHit)
        *sceneHit = hit;
    TLayer3D* layer = hit.object ? hit.object->asLayer() : nullptr;
    if (!layer)
        return {};
    return layer->elementAt(hit.surfacePoint);
}

bool Viewport3D::deliverPress(QMouseEvent* event) {
    const ElementHit hit = elementAt(event->position());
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
    const ElementHit hit = elementAt(event->position());
    if (!hit.element)
        return;
    const NotifyHandler handler = hit.element->onDblClick();
    if (handler)
        handler(hit.element);
}

void Viewport3D::mouseMoveEvent(QMouseEvent* event) {
    const ElementHit hit = elementAt(event->position());
    const Qt::CursorShape shape = hit.element ? hit.element->cursor() : Qt::ArrowCursor;
    if (shape != fCursor) {
        fCursor = shape;
        setCursor(shape);
    }
    event->ignore();
}
