#include "platform/scene3d/PaintContext.h"

#include "platform/picturecache/PictureCache.h"
#include "platform/scene3d/Layer3D.h"

QImage TPaintContext::picture(const QString& path, QSize size) {
    PictureCache* cache = PictureCache::instance();
    if (fMode == LoadMode::Blocking)
        return cache->loadNow(path, size);
    TLayer3D* layer = fLayer;
    PictureCache::Lookup found = cache->fetch(path, size, {layer, [layer] { layer->invalidateSurface(); }});
    if (found.state == PictureCache::State::Pending)
        fComplete = false;
    return std::move(found.image);
}
