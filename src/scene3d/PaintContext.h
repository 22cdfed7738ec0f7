#pragma once
// What a surface being painted knows besides the painter: where pictures come from (the caches the
// viewport was handed), at which detail
// the surface is painted, and whether a picture was still missing because it is being decoded in
// the background.
//
// A reduced surface (a stand-in) takes each picture's reduced version when there is one, else the
// picture at full size when that is there already (drawn smaller); when neither is, it asks for the
// reduced version and goes without meanwhile.

#include "scene3d/SceneTypes.h"

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

class PictureCaches;
class TLayer3D;

class PaintContext {
public:
    // `scale`: surface pixels per unit of the surface being painted; `fullScale`: the same at full
    // detail (1 x 1 unless the layer was fitted into the largest picture drawn).
    PaintContext(PictureCaches& pictures, TLayer3D* layer, LoadMode mode, SurfaceDetail detail, QSizeF scale,
                 QSizeF fullScale = QSizeF(1, 1))
        : fPictures(pictures), fLayer(layer), fMode(mode), fDetail(detail), fScale(scale),
          fFullScale(fullScale) {}

    // The size a picture drawn `size` large (in units of the surface) is asked for at `detail` of
    // a surface whose full detail has `fullScale`: `size` scaled (full), and the reduced size of
    // that (reduced). An empty size (the picture's own) stays empty.
    static QSize pictureSize(QSize size, SurfaceDetail detail, QSizeF fullScale);

    // The picture of `path` for an element drawn `size` large (the picture's own size when `size`
    // is empty); a null image when the file is missing or undecodable, or (Background) while it is
    // still being decoded; the layer is then told when it has arrived.
    // A reduced surface takes the reduced version of `standIn` instead when it is given.
    QImage picture(const QString& path, QSize size, const QString& standIn = QString());
    // Whether every picture asked for was there.
    bool isComplete() const { return fComplete; }
    SurfaceDetail detail() const { return fDetail; }
    // Surface pixels per unit of the surface's coordinates (1 x 1 at full detail).
    QSizeF scale() const { return fScale; }

private:
    PictureCaches& fPictures;
    TLayer3D* fLayer = nullptr;
    LoadMode fMode = LoadMode::Background;
    SurfaceDetail fDetail = SurfaceDetail::Full;
    QSizeF fScale{1, 1};
    QSizeF fFullScale{1, 1};
    bool fComplete = true;
};
