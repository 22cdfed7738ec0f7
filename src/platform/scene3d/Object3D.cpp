#include "platform/scene3d/Object3D.h"

#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Viewport3D.h"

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

TObject3D::TObject3D(QObject* owner) : QObject(owner) {
    fAnimationSlots.fill(-1);
}

TObject3D::~TObject3D() {
    TAnimator::instance().forget(this);
    for (TObject3D* child : fChildren)
        child->fParent3D = nullptr;
    fChildren.clear();
    setParent3D(nullptr);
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
    requestFrame();
}

void TObject3D::setPosition(const QVector3D& position) {
    fPosition = position;
    requestFrame();
}

void TObject3D::setRotationY(float degrees) {
    fRotationY = degrees;
    requestFrame();
}

void TObject3D::setSize(float width, float height) {
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    if (width == fWidth && height == fHeight)
        return;
    fWidth = width;
    fHeight = height;
    sizeChanged();
    requestFrame();
}

void TObject3D::setOpacity(float opacity) {
    fOpacity = std::clamp(opacity, 0.0f, 1.0f);
    requestFrame();
}

void TObject3D::show() {
    fVisible = true;
    requestFrame();
}

void TObject3D::hide() {
    fVisible = false;
    requestFrame();
}

void TObject3D::setDepthWrite(DepthWrite mode) {
    fDepthWrite = mode;
    requestFrame();
}

void TObject3D::setParent3D(TObject3D* parent) {
    if (parent == fParent3D)
        return;
    // A parent cannot become its own descendant: the tree would turn into a loop.
    for (const TObject3D* p = parent; p != nullptr; p = p->fParent3D) {
        if (p == this)
            return;
    }
    requestFrame();
    if (fParent3D) {
        // Searched from the end: freeing a container's children last to first then costs
        // nothing per child, however many there are.
        auto& siblings = fParent3D->fChildren;
        siblings.erase(std::next(std::find(siblings.rbegin(), siblings.rend(), this)).base());
    }
    fParent3D = parent;
    if (parent)
        parent->fChildren.push_back(this);
    requestFrame();
}

TObject3D* TObject3D::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return fChildren[std::size_t(index)];
}

Viewport3D* TObject3D::viewport() const {
    const TObject3D* p = this;
    while (p->fParent3D)
        p = p->fParent3D;
    return p->fRootOf;
}

void TObject3D::requestFrame() const {
    if (Viewport3D* v = viewport())
        v->requestFrame();
}
