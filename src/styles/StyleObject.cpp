#include "styles/StyleObject.h"

namespace styles {

QColor Fill::firstColour() const {
    if (kind == Kind::Gradient)
        return stops.empty() ? QColor() : stops.front().colour;
    return colour;
}

void Fill::setFirstColour(const QColor& value) {
    if (kind == Kind::Gradient) {
        if (!stops.empty())
            stops.front().colour = value;
        return;
    }
    colour = value;
    if (kind == Kind::None)
        kind = Kind::Solid;
}

namespace {

StyleObject make(ObjectKind kind, QString name) {
    StyleObject object;
    object.kind = kind;
    object.styleName = std::move(name);
    return object;
}

template <class Object> Object* partIn(Object& object, QStringView name) {
    for (auto& child : object.children) {
        if (child.styleName.compare(name, Qt::CaseInsensitive) == 0)
            return &child;
        if (child.kind == ObjectKind::Control)
            continue;
        if (auto* found = partIn(child, name))
            return found;
    }
    return nullptr;
}

template <class Object> Object* bindingIn(Object& object, QStringView name) {
    if (!object.bindingName.isEmpty() && object.bindingName.compare(name, Qt::CaseInsensitive) == 0)
        return &object;
    for (auto& child : object.children) {
        if (auto* found = bindingIn(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

StyleObject StyleObject::layout(QString name) {
    return make(ObjectKind::Layout, std::move(name));
}
StyleObject StyleObject::rectangle(QString name) {
    return make(ObjectKind::Rectangle, std::move(name));
}
StyleObject StyleObject::roundRect(QString name) {
    return make(ObjectKind::RoundRect, std::move(name));
}
StyleObject StyleObject::ellipse(QString name) {
    return make(ObjectKind::Ellipse, std::move(name));
}
StyleObject StyleObject::pathShape(QString name, QPolygonF unitPolygon) {
    auto object = make(ObjectKind::Path, std::move(name));
    object.path = std::move(unitPolygon);
    return object;
}
StyleObject StyleObject::text(QString name) {
    auto object = make(ObjectKind::Text, std::move(name));
    object.hitTest = false;
    return object;
}
StyleObject StyleObject::image(QString name) {
    return make(ObjectKind::Image, std::move(name));
}
StyleObject StyleObject::control(QString name, QString style) {
    auto object = make(ObjectKind::Control, std::move(name));
    object.controlStyle = std::move(style);
    return object;
}
StyleObject StyleObject::native(QString name) {
    auto object = make(ObjectKind::Native, std::move(name));
    object.align = Align::Contents;
    return object;
}

const StyleObject* StyleObject::part(QStringView name) const {
    return partIn(*this, name);
}
StyleObject* StyleObject::part(QStringView name) {
    return partIn(*this, name);
}
const StyleObject* StyleObject::binding(QStringView name) const {
    return bindingIn(*this, name);
}
StyleObject* StyleObject::binding(QStringView name) {
    return bindingIn(*this, name);
}

const StyleObject* StyleObject::findAnywhere(QStringView name) const {
    if (styleName.compare(name, Qt::CaseInsensitive) == 0)
        return this;
    for (const auto& child : children) {
        if (const auto* found = child.findAnywhere(name))
            return found;
    }
    return nullptr;
}

} // namespace styles
