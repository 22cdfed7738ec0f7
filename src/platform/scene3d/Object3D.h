#pragma once
// The base of every object in the viewport's scene: a rectangle of Width x Height centred on its
// Position, turned by RotationAngle.Y about the vertical axis, with an opacity that multiplies down
// the scene tree. Position and rotation are relative to the scene parent (the parent's frame places
// the child's); a child of no parent is not drawn.
//
// Ownership and scene parent are separate, as in the cover flow: the QObject parent (`owner`) frees
// the object, setParent3D() places it in the scene. A scene parent that goes away detaches its
// children; it does not free them.
//
// Setters are cheap (no signals): they only ask the viewport for one more frame. Animated
// properties are addressed by Channel (see Animator.h for the names).

#include "platform/scene3d/SceneTypes.h"

#include <QObject>
#include <QSizeF>
#include <QStringView>
#include <QVector3D>

#include <array>
#include <optional>
#include <vector>

class Viewport3D;
class TAnimator;

class TObject3D : public QObject {
    Q_OBJECT
public:
    // Numeric properties that animateFloat() can address.
    enum class Channel : quint8 { PositionX, PositionY, PositionZ, RotationY, Width, Height, Opacity, Count };
    // "Position.X", "Position.Y", "Position.Z", "RotationAngle.Y", "Width", "Height", "Opacity"
    // (letter case ignored, as property names of the original toolkit are).
    static std::optional<Channel> channelByName(QStringView name);

    explicit TObject3D(QObject* owner = nullptr);
    ~TObject3D() override;

    float channel(Channel c) const;
    void setChannel(Channel c, float value);

    QVector3D position() const { return fPosition; }
    void setPosition(const QVector3D& position);
    float rotationY() const { return fRotationY; }
    void setRotationY(float degrees);
    float width() const { return fWidth; }
    float height() const { return fHeight; }
    QSizeF size() const { return {fWidth, fHeight}; }
    void setSize(float width, float height);
    float opacity() const { return fOpacity; }
    void setOpacity(float opacity); // clamped to [0, 1]

    bool isVisible() const { return fVisible; }
    void show();
    void hide();
    int tag() const { return fTag; }
    void setTag(int tag) { fTag = tag; }
    MouseMode mouseMode() const { return fMouseMode; }
    void setMouseMode(MouseMode mode) { fMouseMode = mode; }
    DepthWrite depthWrite() const { return fDepthWrite; }
    void setDepthWrite(DepthWrite mode);

    // Scene tree. setParent3D appends the object as the last child; nullptr detaches it.
    TObject3D* parent3D() const { return fParent3D; }
    void setParent3D(TObject3D* parent);
    const std::vector<TObject3D*>& children3D() const { return fChildren; }
    int childCount() const { return int(fChildren.size()); }
    TObject3D* child(int index) const;
    // The viewport whose scene holds this object (through its root), or nullptr.
    Viewport3D* viewport() const;

    // Whether the object has a surface to draw and hit (a layer) or is a plain container.
    virtual bool hasSurface() const { return false; }

protected:
    // Asks the viewport (if any) for one more frame.
    void requestFrame() const;
    virtual void sizeChanged() {}

private:
    friend class TAnimator;
    friend class Viewport3D;

    QVector3D fPosition;
    float fRotationY = 0;
    float fWidth = 0;
    float fHeight = 0;
    float fOpacity = 1;
    bool fVisible = true;
    int fTag = 0;
    MouseMode fMouseMode = MouseMode::Takes;
    DepthWrite fDepthWrite = DepthWrite::On;

    TObject3D* fParent3D = nullptr;
    std::vector<TObject3D*> fChildren;
    Viewport3D* fRootOf = nullptr; // set on the viewport's root object only

    // Index of the running animation of each channel in the animator, -1 when none.
    std::array<qint32, std::size_t(Channel::Count)> fAnimationSlots;
};
