#pragma once
// A scene object whose surface is a small tree of 2D elements. The surface measures LayerWidth x
// LayerHeight pixels (width and height rounded), is mapped onto the rectangle unmirrored (surface
// (0,0) at the rectangle's top-left corner) and is painted into a picture that the viewport turns
// into a texture. It is painted again only when its content changes (an element changed, a picture
// arrived) or after the viewport evicted its texture; moving, turning or fading the layer does not
// repaint it.
//
// A surface larger than the largest picture any window draws (PictureCaches::drawLimit(), the
// largest screen) is painted scaled down to fit into it, with its pictures asked for at that scale:
// no layer costs more than a screen of pixels, whatever its size in the scene.
//
// A surface can also be painted reduced, a quarter as wide and as high, from the reduced versions
// of its pictures: the stand-in the viewport draws, stretched, while the full pictures are not
// ready or there is no time to paint the full surface.
//
// Pictures named by file are decoded only when the surface is needed (drawn, or near the viewport),
// in the background, by the picture caches the caller hands in (the viewport's); the surface is drawn without
// them meanwhile and painted again on arrival. A layer may even build its content only then (buildSurface),
// so that many layers cost little until they come near the screen.

#include "scene3d/Element2D.h"
#include "scene3d/Object3D.h"

#include <QColor>
#include <QImage>

#include <memory>
#include <vector>

class Layout2D;
class PictureCaches;

class TLayer3D : public Object3D, private SurfaceOwner {
    Q_OBJECT
public:
    explicit TLayer3D(QObject* owner = nullptr);
    ~TLayer3D() override;

    TLayer3D* asLayer() override { return this; }
    const TLayer3D* asLayer() const override { return this; }

    int layerWidth() const;
    int layerHeight() const;
    // The pixels the surface is painted in: LayerWidth x LayerHeight at full detail, fitted into
    // `limit` when larger (an empty limit leaves it); each side a quarter of that, rounded up,
    // reduced (empty when the layer is).
    QSize surfaceSize(SurfaceDetail detail, QSize limit = QSize()) const;
    // The same for any layer of `layerSize` pixels: surface pixels per unit at full detail.
    static QSizeF fullScaleFor(QSize layerSize, QSize limit);
    // The root container: covers the whole surface and follows the layer's size. Elements added
    // under it make up the content.
    Layout2D* root();

    // The fill under the content (transparent by default).
    QColor background() const { return fBackground; }
    void setBackground(const QColor& colour);

    // Marks the surface for painting before it is drawn next (its content changed).
    void invalidateSurface();
    // Counts the changes of content: a texture painted at another version is out of date.
    quint64 contentVersion() const { return fVersion; }
    // Whether the content changed since the surface was last painted at full detail.
    bool isSurfaceDirty() const { return fPaintedVersion != fVersion; }
    // Whether the last painting lacked a picture still being decoded.
    bool isSurfaceIncomplete() const { return fIncomplete; }
    // How often the surface has been painted (a changed content or an evicted texture paints it).
    int paintCount() const { return fPaintCount; }

    // Paints the surface now at `detail` with the pictures of `pictures` (premultiplied RGBA of
    // surfaceSize(detail); null when empty).
    QImage renderSurface(PictureCaches& pictures, LoadMode mode, SurfaceDetail detail = SurfaceDetail::Full);
    // Asks for the full pictures the surface shows that are not decoded yet, with the layer told on
    // their arrival; true when none is missing (each is decoded or cannot be read).
    bool requestPictures(PictureCaches& pictures);
    // Starts decoding the pictures the surface will need at `detail`, without painting it.
    void prefetch(PictureCaches& pictures, SurfaceDetail detail = SurfaceDetail::Full);
    // Whether the content under root() is there (a layer that builds it lazily says whether it has
    // yet): asking for the pictures of a layer not built builds it first.
    virtual bool isSurfaceBuilt() const { return true; }
    // Queues decoding of those pictures for the time the surface will be needed, behind pictures
    // needed sooner; both times on the animator's clock, `nowNs` being the time it is now.
    void prefetchAhead(PictureCaches& pictures, qint64 neededAtNs, qint64 nowNs,
                       SurfaceDetail detail = SurfaceDetail::Full);

    // The topmost element of the surface that takes the mouse at a surface point.
    ElementHit elementAt(const QPointF& surfacePoint);

protected:
    void sizeChanged() override;
    // Builds the content under root() when the surface is first needed (painted, hit, its pictures
    // asked for); called every time, so a layer that builds lazily remembers that it has.
    virtual void buildSurface() {}

private:
    void surfaceChanged() override { invalidateSurface(); }
    std::vector<PictureRef> pictures();
    // Surface pixels per unit of the layer at full detail: 1 x 1 unless fitted into `limit`.
    QSizeF fullScale(QSize limit) const { return fullScaleFor(QSize(layerWidth(), layerHeight()), limit); }

    std::unique_ptr<Layout2D> fRoot; // made on first use
    QColor fBackground = Qt::transparent;
    quint64 fVersion = 1;
    quint64 fPaintedVersion = 0;
    bool fIncomplete = false;
    int fPaintCount = 0;
};
