#include "browse/WindowAccessibility.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace {

QAccessibleInterface* windowAccessibleFactory(const QString& className, QObject* object) {
    Q_UNUSED(className);
    if (object && object == qApp)
        return new ShownWindowsAccessible;
    auto* widget = qobject_cast<QWidget*>(object);
    // A window made of a plain widget (the browsing windows); dialogs and Qt's own windows keep
    // their roles.
    if (widget && widget->isWindow() && widget->metaObject()->superClass() == &QWidget::staticMetaObject &&
        widget->windowType() == Qt::Window)
        return new FrameAccessible(widget);
    return nullptr;
}

} // namespace

FrameAccessible::FrameAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

QList<QWidget*> FrameAccessible::shownChildren() const {
    QList<QWidget*> children;
    for (QObject* object : widget()->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Hidden on purpose: never shown while the window is.
        if (!child || child->isWindow() || child->isHidden())
            continue;
        children.append(child);
    }
    return children;
}

int FrameAccessible::childCount() const {
    return int(shownChildren().size());
}

QAccessibleInterface* FrameAccessible::child(int index) const {
    const QList<QWidget*> children = shownChildren();
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                 : nullptr;
}

int FrameAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    return int(shownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
}

QObject* ShownWindowsAccessible::object() const {
    return qApp;
}

QList<QWidget*> ShownWindowsAccessible::shownWindows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop)
            windows.append(widget);
    }
    return windows;
}

QAccessibleInterface* ShownWindowsAccessible::child(int index) const {
    const QList<QWidget*> windows = shownWindows();
    return index >= 0 && index < windows.size() ? QAccessible::queryAccessibleInterface(windows.at(index))
                                                : nullptr;
}

int ShownWindowsAccessible::childCount() const {
    return int(shownWindows().size());
}

int ShownWindowsAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    return int(shownWindows().indexOf(qobject_cast<QWidget*>(child->object())));
}

QAccessibleInterface* ShownWindowsAccessible::childAt(int x, int y) const {
    for (QWidget* window : shownWindows()) {
        if (window->frameGeometry().contains(x, y))
            return QAccessible::queryAccessibleInterface(window);
    }
    return nullptr;
}

QAccessibleInterface* ShownWindowsAccessible::focusChild() const {
    QWidget* active = QApplication::activeWindow();
    return active ? QAccessible::queryAccessibleInterface(active) : nullptr;
}

QString ShownWindowsAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name)
        return QApplication::applicationName();
    if (t == QAccessible::Description)
        return QApplication::applicationDisplayName();
    return {};
}

void installWindowAccessibility() {
    QAccessible::installFactory(windowAccessibleFactory);
}
