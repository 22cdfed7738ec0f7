#include "platform/scene3d/Layer3D.h"

#include "platform/picturecache/PictureCache.h"
#include "platform/scene3d/Image2D.h"
#include "platform/scene3d/Layout2D.h"
#include "platform/scene3d/PaintContext.h"
#include "platform/scene3d/ScreenSpace.h"
#include "platform/scene3d/Viewport3D.h"

#include <QPainter>

TLayer3D::TLayer3D(QObject* owner) : TObject3D(owner), fRoot(std::make_unique<TLayout2D>()) {
    fRoot->fLayer = this;
}

TLayer3D::~TLayer3D() {
    if (fTextureHolder)
        fTextureHolder->releaseTexture(this);
    fRoot->fLayer = nullptr;
}

int TLayer3D::layerWidth() const {
    return scene3d::roundHalfEven(width());
}

int TLayer3D::layerHeight() const {
    return scene3d::roundHalfEven(height());
}

void TLayer3D::setBackground(const QColor& colour) {
    fBackground = colour;
    invalidateSurface();
}

void TLayer3D::invalidateSurface() {
    fSurfaceDirty = true;
    requestFrame();
}

void TLayer3D::sizeChanged() {
    fRoot->setGeometry(QRectF(0, 0, layerWidth(), layerHeight()));
    invalidateSurface();
}

QImage TLayer3D::renderSurface(LoadMode mode) {
    fSurfaceDirty = false;
    ++fPaintCount;
    const int w = layerWidth();
    const int h = layerHeight();
    if (w <= 0 || h <= 0) {
        fIncomplete = false;
        return {};
    }
    QImage surface(w, h, QImage::Format_RGBA8888_Premultiplied);
    surface.fill(fBackground);
    TPaintContext context(this, mode);
    {
        QPainter painter(&surface);
        fRoot->paintTree(painter, context);
    }
    fIncomplete = !context.isComplete();
    return surface;
}

namespace {

// Calls f(source, size) for every picture file the visible elements under `element` draw.
template <typename F> void forEachPicture(const TElement2D* element, const F& f) {
    if (!element->isVisible())
        return;
    if (const auto* image = dynamic_cast<const TImage2D*>(element); image && !image->source().isEmpty())
        f(image->source(), image->drawSize());
    for (const auto& child : element->children())
        forEachPicture(child.get(), f);
}

} // namespace

void TLayer3D::prefetch() {
    PictureCache* cache = PictureCache::instance();
    forEachPicture(fRoot.get(), [cache](const QString& source, QSize size) { cache->request(source, size); });
}

void TLayer3D::prefetchAhead(qint64 neededAtNs, qint64 nowNs) {
    PictureCache* cache = PictureCache::instance();
    const PictureCache::ReadAheadTime when{neededAtNs, nowNs};
    forEachPicture(fRoot.get(), [cache, when](const QString& source, QSize size) {
        cache->requestAhead(source, size, when);
    });
}

TElementHit TLayer3D::elementAt(const QPointF& surfacePoint) const {
    return fRoot->elementAt(surfacePoint);
}
