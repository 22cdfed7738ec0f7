// Translating a window: the walk over everything it owns and the property access by name.

#include "translations/Translations.h"

#include "translations/TranslationsLog.h"

#include <QMetaProperty>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace {

constexpr QLatin1String kCaption("Caption");

// Qt names the parts it builds inside its own widgets (a spin box's line edit, a scroll area's
// viewport) "qt_...". They belong to the widget, not to the window's layout, and their texts are
// data, not layout texts.
bool isQtInternal(const QObject* obj) {
    return obj->objectName().startsWith(QLatin1String("qt_"));
}

// The string property named `name` (letter case ignored) that can be read and written, searched in
// the object's own class first, then in its ancestors'.
std::optional<QMetaProperty> stringProperty(const QObject* obj, const QString& name) {
    for (const QMetaObject* meta = obj->metaObject(); meta; meta = meta->superClass()) {
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (QLatin1String(property.name()).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (property.isReadable() && property.isWritable() &&
                property.metaType().id() == QMetaType::QString)
                return property;
            // A property of that name of another kind hides any further one up the hierarchy.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

void TTranslations::TranslateForm(QObject* obj, const QString& Section) const {
    if (!obj)
        return;
    for (const QLatin1String name : TranslatableProperties)
        TranslateProperty(obj, name, Section);
    // A guarded copy: nothing here should add or remove children, but a text setter is not ours.
    QList<QPointer<QObject>> children;
    for (QObject* child : obj->children())
        children.append(child);
    for (const QPointer<QObject>& child : children) {
        if (child && !isQtInternal(child))
            TranslateForm(child, Section);
    }
}

void TTranslations::TranslateProperty(QObject* obj, const QString& prop, const QString& Section) const {
    if (!obj)
        return;
    if (prop.compare(kCaption, Qt::CaseInsensitive) == 0) {
        // A caption is what a window shows in its title bar; widgets inside a window have none.
        auto* widget = qobject_cast<QWidget*>(obj);
        if (widget && widget->isWindow())
            widget->setWindowTitle(Translate(Section, FLanguage, widget->windowTitle()));
        return;
    }
    const std::optional<QMetaProperty> property = stringProperty(obj, prop);
    if (!property)
        return;
    const QString text = property->read(obj).toString();
    const QString translated = Translate(Section, FLanguage, text);
    if (!property->write(obj, translated))
        qCDebug(lcTranslations) << "could not write" << prop << "of" << obj;
}
