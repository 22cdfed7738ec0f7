#pragma once
// What a surface being painted knows besides the painter: where pictures come from, and whether a
// picture was still missing because it is being decoded in the background.

#include "platform/scene3d/SceneTypes.h"

#include <QImage>
#include <QSize>
#include <QString>

class TLayer3D;

class TPaintContext {
public:
    TPaintContext(TLayer3D* layer, LoadMode mode) : fLayer(layer), fMode(mode) {}

    // The picture of `path` decoded at `size` (its own size when `size` is empty); a null image
    // when the file is missing or undecodable, or (Background) while it is still being decoded;
    // the layer is then told when it has arrived.
    QImage picture(const QString& path, QSize size);
    // Whether every picture asked for was there.
    bool isComplete() const { return fComplete; }

private:
    TLayer3D* fLayer = nullptr;
    LoadMode fMode = LoadMode::Background;
    bool fComplete = true;
};
