#include "scene3d/Layer3D.h"

#include "picturecache/PictureCaches.h"
#include "picturecache/ReducedPictures.h"
#include "scene3d/Layout2D.h"
#include "scene3d/PaintContext.h"
#include "scene3d/ScreenSpace.h"

#include <QPainter>

namespace {

PictureCache& cacheFor(PictureCaches& pictures, SurfaceDetail detail) {
    return detail == SurfaceDetail::Full ? pictures.full() : pictures.reduced();
}

} // namespace

TLayer3D::TLayer3D(QObject* owner) : Object3D(owner) {}

TLayer3D::~TLayer3D() {
    if (fRoot)
        fRoot->setSurfaceOwner(nullptr);
}

int TLayer3D::layerWidth() const {
    return scene3d::roundHalfEven(width());
}

int TLayer3D::layerHeight() const {
    return scene3d::roundHalfEven(height());
}

QSize TLayer3D::surfaceSize(SurfaceDetail detail, QSize limit) const {
    const QSize full = PictureCaches::fitWithin(QSize(layerWidth(), layerHeight()), limit);
    if (full.isEmpty())
        return {};
    return detail == SurfaceDetail::Full ? full : ReducedPictures::sizeFor(full);
}

QSizeF TLayer3D::fullScaleFor(QSize layerSize, QSize limit) {
    const QSize full = PictureCaches::fitWithin(layerSize, limit);
    if (layerSize.isEmpty() || full == layerSize)
        return {1, 1};
    return {double(full.width()) / layerSize.width(), double(full.height()) / layerSize.height()};
}

Layout2D* TLayer3D::root() {
    if (!fRoot) {
        fRoot = std::make_unique<Layout2D>();
        fRoot->setSurfaceOwner(this);
        fRoot->setGeometry(QRectF(0, 0, layerWidth(), layerHeight()));
    }
    return fRoot.get();
}

void TLayer3D::setBackground(const QColor& colour) {
    fBackground = colour;
    invalidateSurface();
}

void TLayer3D::invalidateSurface() {
    ++fVersion;
    requestFrame();
}

void TLayer3D::sizeChanged() {
    if (fRoot)
        fRoot->setGeometry(QRectF(0, 0, layerWidth(), layerHeight()));
    invalidateSurface();
}

QImage TLayer3D::renderSurface(PictureCaches& pictures, LoadMode mode, SurfaceDetail detail) {
    buildSurface();
    if (detail == SurfaceDetail::Full)
        fPaintedVersion = fVersion;
    ++fPaintCount;
    const QSize size = surfaceSize(detail, pictures.drawLimit());
    if (size.isEmpty()) {
        fIncomplete = false;
        return {};
    }
    QImage surface(size, QImage::Format_RGBA8888_Premultiplied);
    surface.fill(fBackground);
    const QSizeF scale =
        size == QSize(layerWidth(), layerHeight())
            ? QSizeF(1, 1)
            : QSizeF(double(size.width()) / layerWidth(), double(size.height()) / layerHeight());
    PaintContext context(pictures, this, mode, detail, scale, fullScale(pictures.drawLimit()));
    if (fRoot) {
        QPainter painter(&surface);
        if (scale != QSizeF(1, 1)) {
            painter.scale(scale.width(), scale.height());
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
        }
        fRoot->paintTree(painter, context);
    }
    fIncomplete = !context.isComplete();
    return surface;
}

std::vector<PictureRef> TLayer3D::pictures() {
    buildSurface();
    std::vector<PictureRef> found;
    if (fRoot)
        fRoot->collectPictures(found);
    return found;
}

bool TLayer3D::requestPictures(PictureCaches& caches) {
    PictureCache& cache = caches.full();
    const QSizeF scale = fullScale(caches.drawLimit());
    bool ready = true;
    for (const PictureRef& picture : pictures()) {
        const PictureCache::Lookup found =
            cache.fetch(picture.source, PaintContext::pictureSize(picture.size, SurfaceDetail::Full, scale),
                        {this, [this] { invalidateSurface(); }});
        if (found.state == PictureCache::State::Pending)
            ready = false;
    }
    return ready;
}

void TLayer3D::prefetch(PictureCaches& caches, SurfaceDetail detail) {
    PictureCache& cache = cacheFor(caches, detail);
    const QSizeF scale = fullScale(caches.drawLimit());
    for (const PictureRef& picture : pictures())
        cache.request(picture.sourceAt(detail == SurfaceDetail::Reduced),
                      PaintContext::pictureSize(picture.size, detail, scale));
}

void TLayer3D::prefetchAhead(PictureCaches& caches, qint64 neededAtNs, qint64 nowNs, SurfaceDetail detail) {
    PictureCache& cache = cacheFor(caches, detail);
    const PictureCache::ReadAheadTime when{neededAtNs, nowNs};
    const QSizeF scale = fullScale(caches.drawLimit());
    for (const PictureRef& picture : pictures())
        cache.requestAhead(picture.sourceAt(detail == SurfaceDetail::Reduced),
                           PaintContext::pictureSize(picture.size, detail, scale), when);
}

ElementHit TLayer3D::elementAt(const QPointF& surfacePoint) {
    buildSurface();
    return fRoot ? fRoot->elementAt(surfacePoint) : ElementHit{};
}
