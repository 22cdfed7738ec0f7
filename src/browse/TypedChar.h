#pragma once
// The character a key press types, as both browsing windows' key handlers take it.

#include <QChar>

class QKeyEvent;

// The one character the press types, or a null character for keys that type none (or several).
QChar typedChar(const QKeyEvent* event);
