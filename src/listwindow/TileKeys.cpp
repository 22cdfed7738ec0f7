#include "listwindow/TileKeys.h"

#include <algorithm>

int tileMoveTarget(TileMove move, int current, int count, int columns, int pageRows) {
    if (count <= 0)
        return -1;
    if (current < 0 || current >= count)
        return 0;
    columns = std::max(columns, 1);
    const int last = count - 1;
    const long long page = (long long)columns * std::max(pageRows, 0);
    long long target = current;
    switch (move) {
    case TileMove::Left:
        target = current - 1;
        break;
    case TileMove::Right:
        target = current + 1;
        break;
    case TileMove::Up:
        target = current - columns;
        break;
    case TileMove::Down:
        target = current + columns;
        break;
    case TileMove::Home:
        target = 0;
        break;
    case TileMove::End:
        target = last;
        break;
    case TileMove::PageUp:
        target = current - page;
        break;
    case TileMove::PageDown:
        target = current + page;
        break;
    }
    return int(std::clamp<long long>(target, 0, last));
}
