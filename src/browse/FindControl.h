#pragma once
// Finding a window's controls by name, as the shared row code and the dialogs do: the row's
// controls have the same names in both browsing windows, whatever window class holds them.

#include <QAnyStringView>
#include <QObject>
#include <QString>

// The first object below `root` (not `root` itself), depth first in child order, whose object name
// equals `name` without regard to letter case; nullptr when there is none.
QObject* findControl(const QObject* root, QAnyStringView name);

// The same, as a T; nullptr when there is none or the first one of that name is no T.
template <class T> T* findControlAs(const QObject* root, QAnyStringView name) {
    return qobject_cast<T*>(findControl(root, name));
}

// The control's string property "text" (letter case ignored: a label's "text", a format entry's
// "Text"); empty when it has none.
QString controlText(const QObject* control);
// Sets that property; false when the control has no writable one.
bool setControlText(QObject* control, const QString& text);
