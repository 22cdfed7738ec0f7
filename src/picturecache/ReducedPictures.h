#pragma once
// Reduced pictures, the stand-ins: every picture also as a reduced version, a quarter as wide and as
// high (a sixteenth of the bytes), in a cache of its own (PictureCaches::reduced()). A view draws
// the reduced version where the full one is not ready yet or would not be worth the time (a cover
// that only passes by in a fast slide), so that it never shows an empty place; the reduced versions
// of many pictures fit where a few full ones would.

#include <QSize>

class ReducedPictures {
public:
    // How many times smaller a reduced picture is on each side.
    static constexpr int kFactor = 4;

    // The reduced size for a picture drawn `full` large: each side divided by kFactor, rounded up;
    // an empty size (the picture's own) stays empty.
    static QSize sizeFor(QSize full);
};
