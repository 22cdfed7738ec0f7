#include "scene3d/PaintContext.h"

#include "picturecache/PictureCaches.h"
#include "picturecache/ReducedPictures.h"
#include "scene3d/Layer3D.h"

#include <cmath>

QSize PaintContext::pictureSize(QSize size, SurfaceDetail detail, QSizeF fullScale) {
    QSize full = size;
    if (!size.isEmpty() && fullScale != QSizeF(1, 1))
        full = QSize(std::max(1, int(std::lround(size.width() * fullScale.width()))),
                     std::max(1, int(std::lround(size.height() * fullScale.height()))));
    return detail == SurfaceDetail::Full ? full : ReducedPictures::sizeFor(full);
}

QImage PaintContext::picture(const QString& path, QSize drawn, const QString& standIn) {
    PictureCache* full = &fPictures.full();
    TLayer3D* layer = fLayer;
    const PictureCache::Waiter waiter{layer, [layer] { layer->invalidateSurface(); }};
    const QSize size = pictureSize(drawn, SurfaceDetail::Full, fFullScale);
    if (fDetail == SurfaceDetail::Full) {
        if (fMode == LoadMode::Blocking)
            return full->loadNow(path, size);
        PictureCache::Lookup found = full->fetch(path, size, waiter);
        if (found.state == PictureCache::State::Pending)
            fComplete = false;
        return std::move(found.image);
    }
    PictureCache* reduced = &fPictures.reduced();
    const QSize small = ReducedPictures::sizeFor(size);
    const QString& reducedPath = standIn.isEmpty() ? path : standIn;
    if (fMode == LoadMode::Blocking)
        return reduced->loadNow(reducedPath, small);
    if (PictureCache::Lookup found = reduced->peek(reducedPath, small);
        found.state != PictureCache::State::Pending)
        return std::move(found.image);
    if (PictureCache::Lookup found = full->peek(path, size); found.state != PictureCache::State::Pending)
        return std::move(found.image);
    PictureCache::Lookup found = reduced->fetch(reducedPath, small, waiter);
    if (found.state == PictureCache::State::Pending)
        fComplete = false;
    return std::move(found.image);
}
