#include "coverflow/CoverPictures.h"

#include "picturecache/ReducedPictures.h"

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
// Reduced pictures are a sixteenth of a full one: many more are kept, for all the covers a long
// slide passes and the way back.
constexpr qint64 kKeptReducedPictures = 512;
constexpr qint64 kMinimumReducedBudgetBytes = 2ll * 1024 * 1024;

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
    const QSize valid(std::max(picture.width(), 0), std::max(picture.height(), 0));
    const qint64 bytes = qint64(valid.width()) * valid.height() * 4;
    const QSize reduced = ReducedPictures::sizeFor(valid);
    const qint64 reducedBytes = qint64(reduced.width()) * reduced.height() * 4;
    return {std::max(kKeptTextures * 2 * bytes, kMinimumBudgetBytes),
            std::max(kKeptPictures * bytes, kMinimumBudgetBytes),
            std::max(kKeptReducedPictures * reducedBytes, kMinimumReducedBudgetBytes)};
}

int readAheadCovers() {
    return int(kKeptPictures / 2);
}

int readAheadReducedCovers() {
    return int(kKeptReducedPictures / 4);
}
