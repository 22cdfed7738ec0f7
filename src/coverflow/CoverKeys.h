#pragma once
// Where the cover flow's own keys move the current cover: Left and Up one cover back, Right and
// Down one on, Home to the first, End to the last, Page Up and Page Down three. The modifiers play
// no part (Shift or Ctrl with an arrow moves like the arrow alone); the index is clamped later, by
// the move itself.

#include <optional>

// The wanted index for the Qt::Key `key` with cover `current` current among `count` covers; none for
// every other key.
std::optional<int> coverKeyTarget(int key, int current, int count);
