#include "scene3d/Object3D.h"

#include "scene3d/Animator.h"
#include "scene3d/RowSlide.h"
#include "scene3d/SceneHost.h"

#include <QVarLengthArray>

#include <algorithm>

std::optional<Object3D::Channel> Object3D::channelByName(QStringView name) {
    static const std::array<std::pair<QStringView, Channel>, 7> names{{
        {u"Position.X", Channel::PositionX},
        {u"Position.Y", Channel::PositionY},
        {u"Position.Z", Channel::PositionZ},
        {u"RotationAngle.Y", Channel::RotationY},
        {u"Width", Channel::Width},
        {u"Height", Channel::Height},
        {u"Opacity", Channel::Opacity},
    }};
    for (const auto& [text, channel] : names) {
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return channel;
    }
    return std::nullopt;
}

bool Object3D::isPlaceChannel(Channel c) {
    return c == Channel::PositionX || c == Channel::PositionY || c == Channel::PositionZ ||
           c == Channel::RotationY;
}

Object3D::Object3D(QObject* owner) : QObject(owner) {}

Object3D::~Object3D() {
    Animator::instance().forget(this);
    // Told while the subtree still hangs together, so that the host can let go of all of it.
    if (SceneHost* host = sceneHost())
        host->leavingScene(this);
    for (Object3D* child : fChildren) {
        child->fParent3D = nullptr;
        child->fIndexInParent = -1;
    }
    fChildren.clear();
    detachFromParent();
}

QVector3D Object3D::position() const {
    if (const scene3d::RowSlide* row = standsInRow()) {
        const scene3d::RowPlace at = row->placeAt(fIndexInParent, Animator::instance().shownTime());
        return {at.x, at.y, at.z};
    }
    return fPosition;
}

float Object3D::rotationY() const {
    if (const scene3d::RowSlide* row = standsInRow())
        return row->placeAt(fIndexInParent, Animator::instance().shownTime()).angleY;
    return fRotationY;
}

void Object3D::setRowSlide(std::shared_ptr<const scene3d::RowSlide> slide) {
    fRow = std::move(slide);
    Animator::instance().rowSlideStarted(this);
    placeChanged();
}

float Object3D::channel(Channel c) const {
    switch (c) {
    case Channel::PositionX:
        return position().x();
    case Channel::PositionY:
        return position().y();
    case Channel::PositionZ:
        return position().z();
    case Channel::RotationY:
        return rotationY();
    case Channel::Width:
        return fWidth;
    case Channel::Height:
        return fHeight;
    case Channel::Opacity:
        return opacity();
    case Channel::Count:
        break;
    }
    return 0;
}

bool Object3D::storePlaceChannel(Channel c, float value) {
    switch (c) {
    case Channel::PositionX:
        fPosition.setX(value);
        return true;
    case Channel::PositionY:
        fPosition.setY(value);
        return true;
    case Channel::PositionZ:
        fPosition.setZ(value);
        return true;
    case Channel::RotationY:
        fRotationY = value;
        return true;
    default:
        return false;
    }
}

void Object3D::setChannel(Channel c, float value) {
    if (storePlaceChannel(c, value)) {
        placeChanged();
        return;
    }
    switch (c) {
    case Channel::Width:
        setSize(value, fHeight);
        break;
    case Channel::Height:
        setSize(fWidth, value);
        break;
    case Channel::Opacity:
        setOpacity(value);
        break;
    default:
        break;
    }
}

void Object3D::followCourse(Channel c, float value) {
    if (storePlaceChannel(c, value))
        return;
    if (c == Channel::Opacity) {
        fFade.reset();
        fOpacity = std::clamp(value, 0.0f, 1.0f);
    } else
        setChannel(c, value);
}

void Object3D::setPosition(const QVector3D& position) {
    fPosition = position;
    placeChanged();
}

void Object3D::setRotationY(float degrees) {
    fRotationY = degrees;
    placeChanged();
}

void Object3D::setSize(float width, float height) {
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    if (width == fWidth && height == fHeight)
        return;
    fWidth = width;
    fHeight = height;
    sizeChanged();
    placeChanged();
}

float Object3D::opacity() const {
    if (const scene3d::LinearCourse* course = fade())
        return std::clamp(float(scene3d::valueAt(*course, Animator::instance().shownTime())), 0.0f, 1.0f);
    return fOpacity;
}

const scene3d::LinearCourse* Object3D::fade() const {
    return fFade && fFade->epoch == Animator::instance().fadeEpoch() ? &fFade->course : nullptr;
}

void Object3D::setOpacity(float opacity) {
    fFade.reset();
    fOpacity = std::clamp(opacity, 0.0f, 1.0f);
    requestFrame();
}

void Object3D::fadeOpacity(float from, float to, qint64 startNs, qint64 durationNs) {
    Animator& animator = Animator::instance();
    if (durationNs <= 0 || animator.motion() != desktop::Motion::Full) {
        setOpacity(to);
        return;
    }
    // Where it is going, for when the fade is over (or no longer counts).
    fOpacity = std::clamp(to, 0.0f, 1.0f);
    fFade = Fade{scene3d::LinearCourse{from, to, startNs, durationNs}, animator.fadeEpoch()};
    animator.fadeStarted(startNs + durationNs);
    requestFrame();
}

void Object3D::show() {
    fVisible = true;
    placeChanged();
}

void Object3D::hide() {
    fVisible = false;
    placeChanged();
}

void Object3D::setDepthWrite(DepthWrite mode) {
    fDepthWrite = mode;
    requestFrame();
}

void Object3D::detachFromParent() {
    if (!fParent3D)
        return;
    auto& siblings = fParent3D->fChildren;
    const auto index = std::size_t(fIndexInParent);
    siblings.erase(siblings.begin() + std::ptrdiff_t(index));
    // Freeing a container's children last to first costs nothing per child, however many there are.
    for (std::size_t i = index; i < siblings.size(); ++i)
        siblings[i]->fIndexInParent = int(i);
    fParent3D = nullptr;
    fIndexInParent = -1;
}

void Object3D::setParent3D(Object3D* parent) {
    if (parent == fParent3D)
        return;
    // A parent cannot become its own descendant: the tree would turn into a loop.
    for (const Object3D* p = parent; p != nullptr; p = p->fParent3D) {
        if (p == this)
            return;
    }
    if (fParent3D) {
        if (SceneHost* host = sceneHost())
            host->leavingScene(this);
        detachFromParent();
    }
    if (parent) {
        fParent3D = parent;
        fIndexInParent = int(parent->fChildren.size());
        parent->fChildren.push_back(this);
        placeChanged();
    }
}

Object3D* Object3D::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return fChildren[std::size_t(index)];
}

SceneHost* Object3D::sceneHost() const {
    const Object3D* p = this;
    while (p->fParent3D)
        p = p->fParent3D;
    return p->fHost;
}

std::optional<scene3d::Frame> Object3D::shownFrameUnder(const Object3D& root) const {
    QVarLengthArray<const Object3D*, 8> chain;
    for (const Object3D* p = this; p != &root; p = p->fParent3D) {
        if (!p || !p->fVisible)
            return std::nullopt;
        chain.append(p);
    }
    scene3d::Frame frame{root.position(), root.rotationY(), root.opacity()};
    for (auto it = chain.crbegin(); it != chain.crend(); ++it)
        frame = scene3d::childFrame(frame, (*it)->position(), (*it)->rotationY(), (*it)->opacity());
    return frame;
}

void Object3D::requestFrame() const {
    if (SceneHost* host = sceneHost())
        host->frameWanted();
}

void Object3D::placeChanged() {
    if (SceneHost* host = sceneHost())
        host->placeChanged(this);
}
