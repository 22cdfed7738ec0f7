#include "browse/TypedChar.h"

#include <QKeyEvent>

QChar typedChar(const QKeyEvent* event) {
    const QString text = event->text();
    return text.size() == 1 ? text.front() : QChar();
}
