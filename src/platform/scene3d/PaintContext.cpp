#include "platform/scene3d/PaintContext.h"

#include "platform/scene3d/ImageStore.h"

QImage TPaintContext::picture(const QString& path, QSize size) {
    TImageStore* store = TImageStore::instance();
    if (fMode == LoadMode::Blocking)
        return store->loadNow(path, size);
    QImage image;
    if (store->fetch(path, size, fLayer, &image) == TImageStore::State::Pending)
        fComplete = false;
    return image;
}
