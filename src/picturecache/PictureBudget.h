#pragma once
// One budget for every decoded picture of the program and every texture made of them: the full and
// the reduced pictures of the picture caches, and the viewport's full and reduced textures, hold
// together at most the total. Each holder says what it would keep (what its window needs to stay
// smooth, reckoned from the size its pictures are drawn at); while they want no more than the
// total together, each keeps what it wants, else each gets the same part of what it wants, so
// that no holder can take the whole budget from the others.

#include <QtGlobal>

#include <array>

class PictureBudget {
public:
    enum class Holder { Pictures, ReducedPictures, Textures, ReducedTextures };

    // 144 MiB: many screens of covers or tiles of ordinary previews (300 x 200 pictures want some
    // 60 MiB in all), and with the largest pictures, at most a screen's size each, still the
    // nearest covers on screen in full and those around them. Decoding a PNG or GIF takes its
    // whole picture first (up to 128 MiB, one such decode at a time), so with the budget spent a
    // collection costs some 272 MiB more than a harmless one, below the 300 allowed.
    static constexpr qint64 kDefaultTotal = 144ll * 1024 * 1024;

    explicit PictureBudget(qint64 total = kDefaultTotal) : fTotal(total) {}

    qint64 total() const { return fTotal; }
    void setTotal(qint64 bytes);
    // What `holder` would keep.
    void want(Holder holder, qint64 bytes);
    qint64 wanted(Holder holder) const { return fWanted[std::size_t(holder)]; }
    // What `holder` may keep: what it wants, scaled down with the others' when together they
    // want more than the total.
    qint64 share(Holder holder) const;

private:
    qint64 fTotal;
    std::array<qint64, 4> fWanted{0, 0, 0, 0};
};
