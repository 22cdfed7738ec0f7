#include "platform/scene3d/Object3D.h"

#include "platform/scene3d/Animator.h"
#include "platform/scene3d/SceneHost.h"

#include <QVarLengthArray>

#include <algorithm>

std::optional<TObject3D::Channel> TObject3D::channelByName(QStringView name) {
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

bool TObject3D::isPlaceChannel(Channel c) {
    return c == Channel::PositionX || c == Channel::PositionY || c == Channel::PositionZ ||
           c == Channel::RotationY;
}

TObject3D::TObject3D(QObject* owner) : QObject(owner) {}

TObject3D::~TObject3D() {
    TAnimator::instance().forget(this);
    // Told while the subtree still hangs together, so that the host can let go of all of it.
    if (SceneHost* host = sceneHost())
        host->leavingScene(this);
    for (TObject3D* child : fChildren) {
        child->fParent3D = nullptr;
        child->fIndexInParent = -1;
    }
    fChildren.clear();
    detachFromParent();
}

float TObject3D::channel(Channel c) const {
    switch (c) {
    case Channel::PositionX:
        return fPosition.x();
    case Channel::PositionY:
        return fPosition.y();
    case Channel::PositionZ:
        return fPosition.z();
    case Channel::RotationY:
        return fRotationY;
    case Channel::Width:
        return fWidth;
    case Channel::Height:
        return fHeight;
    case Channel::Opacity:
        return fOpacity;
    case Channel::Count:
        break;
    }
    return 0;
}

void TObject3D::setChannel(Channel c, float value) {
    switch (c) {
    case Channel::PositionX:
        fPosition.setX(value);
        break;
    case Channel::PositionY:
        fPosition.setY(value);
        break;
    case Channel::PositionZ:
        fPosition.setZ(value);
        break;
    case Channel::RotationY:
        fRotationY = value;
        break;
    case Channel::Width:
        setSize(value, fHeight);
        return;
    case Channel::Height:
        setSize(fWidth, value);
        return;
    case Channel::Opacity:
        setOpacity(value);
        return;
    case Channel::Count:
        return;
    }
    placeChanged();
}

void TObject3D::followCourse(Channel c, float value) {
    switch (c) {
    case Channel::PositionX:
        fPosition.setX(value);
        break;
    case Channel::PositionY:
        fPosition.setY(value);
        break;
    case Channel::PositionZ:
        fPosition.setZ(value);
        break;
    case Channel::RotationY:
        fRotationY = value;
        break;
    case Channel::Opacity:
        fOpacity = std::clamp(value, 0.0f, 1.0f);
        break;
    default:
        setChannel(c, value);
        break;
    }
}

void TObject3D::setPosition(const QVector3D& position) {
    fPosition = position;
    placeChanged();
}

void TObject3D::setRotationY(float degrees) {
    fRotationY = degrees;
    placeChanged();
}

void TObject3D::setSize(float width, float height) {
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    if (width == fWidth && height == fHeight)
        return;
    fWidth = width;
    fHeight = height;
    sizeChanged();
    placeChanged();
}

void TObject3D::setOpacity(float opacity) {
    fOpacity = std::clamp(opacity, 0.0f, 1.0f);
    requestFrame();
}

void TObject3D::show() {
    fVisible = true;
    placeChanged();
}

void TObject3D::hide() {
    fVisible = false;
    placeChanged();
}

void TObject3D::setDepthWrite(DepthWrite mode) {
    fDepthWrite = mode;
    requestFrame();
}

void TObject3D::detachFromParent() {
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

void TObject3D::setParent3D(TObject3D* parent) {
    if (parent == fParent3D)
        return;
    // A parent cannot become its own descendant: the tree would turn into a loop.
    for (const TObject3D* p = parent; p != nullptr; p = p->fParent3D) {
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

TObject3D* TObject3D::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return fChildren[std::size_t(index)];
}

SceneHost* TObject3D::sceneHost() const {
    const TObject3D* p = this;
    while (p->fParent3D)
        p = p->fParent3D;
    return p->fHost;
}

std::optional<scene3d::Frame> TObject3D::shownFrameUnder(const TObject3D& root) const {
    QVarLengthArray<const TObject3D*, 8> chain;
    for (const TObject3D* p = this; p != &root; p = p->fParent3D) {
        if (!p || !p->fVisible)
            return std::nullopt;
        chain.append(p);
    }
    scene3d::Frame frame{root.fPosition, root.fRotationY, root.fOpacity};
    for (auto it = chain.crbegin(); it != chain.crend(); ++it)
        frame = scene3d::childFrame(frame, (*it)->fPosition, (*it)->fRotationY, (*it)->fOpacity);
    return frame;
}

void TObject3D::requestFrame() const {
    if (SceneHost* host = sceneHost())
        host->frameWanted();
}

void TObject3D::placeChanged() {
    if (SceneHost* host = sceneHost())
        host->placeChanged(this);
}
