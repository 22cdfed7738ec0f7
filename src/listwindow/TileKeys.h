#pragma once
// Where the list's own keys move the current tile: Left and Right one tile, Up and Down one row
// (clamped to the first and the last tile), Home and End the first and the last tile, the page keys
// by as many rows as the list's height holds whole tiles.

enum class TileMove { Left, Right, Up, Down, Home, End, PageUp, PageDown };

// The new current tile among `count` tiles laid out in `columns` columns, from `current` (-1: none,
// then every move goes to the first tile); `pageRows` rows make a page. -1 when there are no tiles.
int tileMoveTarget(TileMove move, int current, int count, int columns, int pageRows);
