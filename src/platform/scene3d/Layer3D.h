#pragma once
// A scene object whose surface is a small tree of 2D elements. The surface measures LayerWidth x
// LayerHeight pixels (width and height rounded), is mapped onto the rectangle unmirrored (surface
// (0,0) at the rectangle's top-left corner) and is painted into a picture that the viewport turns
// into a texture. It is painted again only when its content changes (an element changed, a picture
// arrived) or after the viewport evicted its texture; moving, turning or fading the layer does not
// repaint it.
//
// Pictures named by file are decoded only when the surface is needed (drawn, or near the viewport),
// in the background; the surface is drawn without them meanwhile and painted again on arrival.

#include "platform/scene3d/Object3D.h"

#include <QColor>
#include <QImage>
#include <QPointer>

#include <memory>

class TLayout2D;

class TLayer3D : public TObject3D {
    Q_OBJECT
public:
    explicit TLayer3D(QObject* owner = nullptr);
    ~TLayer3D() override;

    bool hasSurface() const override { return true; }

    int layerWidth() const;
    int layerHeight() const;
    // The root container: covers the whole surface and follows the layer's size. Elements added
    // under it make up the content.
    TLayout2D* root() const { return fRoot.get(); }

    // The fill under the content (transparent by default).
    QColor background() const { return fBackground; }
    void setBackground(const QColor& colour);

    // Marks the surface for painting before it is drawn next.
    void invalidateSurface();
    bool isSurfaceDirty() const { return fSurfaceDirty; }
    // Whether the last painting lacked a picture still being decoded.
    bool isSurfaceIncomplete() const { return fIncomplete; }
    // How often the surface has been painted (a changed content or an evicted texture paints it).
    int paintCount() const { return fPaintCount; }

    // Paints the surface now (premultiplied RGBA, LayerWidth x LayerHeight; null when empty).
    // Clears the dirty mark.
    QImage renderSurface(LoadMode mode);
    // Starts decoding the pictures the surface will need, without painting it.
    void prefetch();
    // Queues decoding of those pictures for the time the surface will be needed, behind pictures
    // needed sooner; both times on the animator's clock, `nowNs` being the time it is now.
    void prefetchAhead(qint64 neededAtNs, qint64 nowNs);

    // The topmost element of the surface that takes the mouse at a surface point.
    TElementHit elementAt(const QPointF& surfacePoint) const;

protected:
    void sizeChanged() override;

private:
    friend class Viewport3D;
    std::unique_ptr<TLayout2D> fRoot;
    QColor fBackground = Qt::transparent;
    bool fSurfaceDirty = true;
    bool fIncomplete = false;
    int fPaintCount = 0;
    QPointer<Viewport3D> fTextureHolder; // the viewport holding this layer's texture, if any
    quint64 fDrawnFrame = 0;             // the viewport frame that last drew this layer
    bool fDrawnComplete = false;         // whether that drawing had every picture
};
