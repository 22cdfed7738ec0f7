#include "main/CoverPictures.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Covers on either side of the current one whose pictures are read ahead: more than the screen
// shows, so that a step or two never brings a cover on screen before its picture.
constexpr int kAround = 8;
// A move this short has the pictures of every cover it passes read ahead.
constexpr int kShortWay = 48;

// Textures for this many covers, decoded pictures for this many families (more than the read-ahead
// around the current cover and a short way), and never less than a small floor.
constexpr qint64 kKeptTextures = 48;
constexpr qint64 kKeptPictures = 96;
constexpr qint64 kMinimumBudgetBytes = 8ll * 1024 * 1024;

} // namespace

CoverRange readAheadRange(int from, int to, int count) {
    if (count <= 0)
        return {};
    CoverRange range{to - kAround, to + kAround};
    if (from >= 0 && from < count && std::abs(from - to) <= kShortWay)
        range = {std::min(from, to) - kAround, std::max(from, to) + kAround};
    return {std::max(range.first, 0), std::min(range.last, count - 1)};
}

PictureBudgets pictureBudgets(QSize picture) {
    const qint64 bytes = qint64(std::max(picture.width(), 0)) * std::max(picture.height(), 0) * 4;
    return {std::max(kKeptTextures * 2 * bytes, kMinimumBudgetBytes),
            std::max(kKeptPictures * bytes, kMinimumBudgetBytes)};
}

int readAheadCovers() {
    return int(kKeptPictures / 2);
}
