#include "browse/FindControl.h"

#include <QMetaProperty>

QObject* findControl(const QObject* root, QAnyStringView name) {
    if (!root)
        return nullptr;
    for (QObject* child : root->children()) {
        if (QAnyStringView::compare(child->objectName(), name, Qt::CaseInsensitive) == 0)
            return child;
        if (QObject* found = findControl(child, name))
            return found;
    }
    return nullptr;
}

namespace {

QMetaProperty textProperty(const QObject* control) {
    const QMetaObject* meta = control->metaObject();
    for (int i = meta->propertyCount() - 1; i >= 0; --i) {
        const QMetaProperty property = meta->property(i);
        if (qstricmp(property.name(), "text") == 0 && property.metaType().id() == QMetaType::QString)
            return property;
    }
    return QMetaProperty();
}

} // namespace

QString controlText(const QObject* control) {
    if (!control)
        return QString();
    const QMetaProperty property = textProperty(control);
    return property.isValid() ? property.read(control).toString() : QString();
}

bool setControlText(QObject* control, const QString& text) {
    if (!control)
        return false;
    const QMetaProperty property = textProperty(control);
    return property.isValid() && property.isWritable() && property.write(control, text);
}
