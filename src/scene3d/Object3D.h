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
// Setters are cheap (no signals): they tell the scene's host (the viewport) what changed, so that it
// looks again only at what moved. Animated properties are addressed by Channel (see Animator.h for
// the names).

#include "scene3d/Motion.h"
#include "scene3d/SceneTypes.h"
#include "scene3d/ScreenSpace.h"

#include <QObject>
#include <QSizeF>
#include <QStringView>
#include <QVector3D>

#include <memory>
#include <optional>
#include <vector>

namespace scene3d {
class RowSlide;
}
class SceneHost;
class TLayer3D;

class Object3D : public QObject {
    Q_OBJECT
public:
    // Numeric properties that animateFloat() can address.
    enum class Channel : quint8 { PositionX, PositionY, PositionZ, RotationY, Width, Height, Opacity, Count };
    // "Position.X", "Position.Y", "Position.Z", "RotationAngle.Y", "Width", "Height", "Opacity"
    // (letter case ignored, as property names of the original toolkit are).
    static std::optional<Channel> channelByName(QStringView name);
    // Whether a channel moves or turns the object (rather than sizing or fading it).
    static bool isPlaceChannel(Channel c);

    explicit Object3D(QObject* owner = nullptr);
    ~Object3D() override;

    float channel(Channel c) const;
    void setChannel(Channel c, float value);
    // For the animator: sets a channel to where its running animation has taken it, quietly. The
    // scene's host was told of a place's course when it began (placeCourseChanged) and follows it
    // itself, and the animator asks for the frames once per tick (AnimationTicks), however many
    // objects slide or fade. A size is told as it changes.
    void followCourse(Channel c, float value);
    // Tells the scene's host that the course of the object's place changed (an animation of it
    // began, or ended early).
    void placeCourseChanged() { placeChanged(); }

    // Where the object stands in its parent's frame: its own place, or in a row where the row puts
    // it at the moment the scene shows (Animator::shownTime()).
    QVector3D position() const;
    void setPosition(const QVector3D& position);
    float rotationY() const;
    void setRotationY(float degrees);
    float width() const { return fWidth; }
    float height() const { return fHeight; }
    QSizeF size() const { return {fWidth, fHeight}; }
    void setSize(float width, float height);
    // In a fade (fadeOpacity()), where the fade is at the moment the scene shows.
    float opacity() const;
    void setOpacity(float opacity); // clamped to [0, 1]; ends a fade
    // Fades the opacity from `from` to `to` over `durationNs` from `startNs` (the animator's clock)
    // along a course of its own, exactly as an animation of Opacity would, but without a record in
    // the animator, so that thousands of objects fading in at once cost nothing per tick. An
    // animation of Opacity started later first finishes it, as it would a running animation; with
    // the desktop's motion reduced it ends at once.
    void fadeOpacity(float from, float to, qint64 startNs, qint64 durationNs);
    // The fade's course, null when there is none or it belongs to a clock or a motion that no
    // longer runs (it may have ended by the clock).
    const scene3d::LinearCourse* fade() const;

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
    Object3D* parent3D() const { return fParent3D; }
    void setParent3D(Object3D* parent);
    const std::vector<Object3D*>& children3D() const { return fChildren; }
    int childCount() const { return int(fChildren.size()); }
    Object3D* child(int index) const;
    // The object's place among its scene parent's children (-1 without a parent).
    int indexInParent() const { return fIndexInParent; }

    // A row: the children stand where one record puts them (scene3d/RowSlide.h), not at places of
    // their own (kept, unused, while they stand in it), so that a move of thousands of children
    // costs one record. Setting it tells the scene once; the animator keeps the frames coming while
    // it slides. nullptr: the children stand at their own places again.
    void setRowSlide(std::shared_ptr<const scene3d::RowSlide> slide);
    const scene3d::RowSlide* rowSlide() const { return fRow.get(); }
    // The row this object stands in (its scene parent's), or nullptr.
    const scene3d::RowSlide* standsInRow() const { return fParent3D ? fParent3D->fRow.get() : nullptr; }

    // The top of a scene: `host` is told of every change under this object (the viewport makes
    // itself the host of its root); nullptr tells nobody any more.
    void setSceneHost(SceneHost* host) { fHost = host; }
    // The host of the scene this object is in (through its root), or nullptr.
    SceneHost* sceneHost() const;

    // Where the object stands when everything from `root` down to it shows: its frame composed of
    // the frames of its scene parents, `root`'s own place included (the whole-pixel rule not yet
    // applied). nullopt when the object is not under `root` or something on the way is hidden.
    std::optional<scene3d::Frame> shownFrameUnder(const Object3D& root) const;

    // The layer an object with a surface of its own is, or nullptr for a plain container.
    virtual TLayer3D* asLayer() { return nullptr; }
    virtual const TLayer3D* asLayer() const { return nullptr; }

protected:
    // Asks the scene's host for one more frame.
    void requestFrame() const;
    // Tells the scene's host that this object's place (or what depends on it) changed.
    void placeChanged();
    virtual void sizeChanged() {}

private:
    // Stores a channel of the place (position or turn) without telling anyone; false for the others.
    bool storePlaceChannel(Channel c, float value);
    void detachFromParent();

    QVector3D fPosition;
    float fRotationY = 0;
    float fWidth = 0;
    float fHeight = 0;
    float fOpacity = 1;
    // The fade and the animator's fade epoch it was started in.
    struct Fade {
        scene3d::LinearCourse course;
        quint64 epoch = 0;
    };
    std::optional<Fade> fFade;
    bool fVisible = true;
    int fTag = 0;
    MouseMode fMouseMode = MouseMode::Takes;
    DepthWrite fDepthWrite = DepthWrite::On;

    Object3D* fParent3D = nullptr;
    int fIndexInParent = -1;
    std::vector<Object3D*> fChildren;
    std::shared_ptr<const scene3d::RowSlide> fRow;
    SceneHost* fHost = nullptr; // set on a scene's root only
};
