#pragma once
// The list window's client size at set-up: wide enough for the button row with 25 to spare on
// either side and for three columns of tiles with the list's frame, padding and scroll bar; high
// enough for the row and one and a half rows of tiles.

#include <QSize>
#include <QtGlobal>

// `rowWidth` is RecButtons' width, `rowHeight` LayButtons' height; each sum is truncated toward
// zero before the two widths are compared.
QSize listClientSize(qreal rowWidth, int rowHeight, QSize tile);
