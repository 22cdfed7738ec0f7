#include "listwindow/ListWindowSize.h"

#include <algorithm>

QSize listClientSize(qreal rowWidth, int rowHeight, QSize tile) {
    const int forRow = int(rowWidth + 50);
    const int forTiles = int(3.0 * tile.width() + 40);
    return QSize(std::max(forRow, forTiles), int(rowHeight + 1.5 * tile.height()));
}
