#pragma once
// Windows laid out at fixed places and sizes (the dialogs) grown with the text they draw: every
// place and size times the scale, so that a larger desktop text keeps the layout's proportions
// instead of being cut by controls that stay small.

#include <QRect>

class QWidget;

// `rect` times `scale`, each edge rounded to whole pixels.
QRect scaledRect(const QRect& rect, double scale);

// Multiplies `window`'s size (kept fixed when it is fixed) and the geometry of every widget below
// it by `scale`, rounding each edge to whole pixels. A scale of 1 changes nothing.
void scaleFixedLayout(QWidget* window, double scale);
