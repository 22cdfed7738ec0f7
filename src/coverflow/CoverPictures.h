#pragma once
// How much of the covers' pictures is read ahead and kept: memory follows what is on screen and near
// it, not the size of the collection.

#include <QSize>
#include <QtGlobal>

#include <chrono>

// Covers first..last (both included); empty when last < first.
struct CoverRange {
    int first = 0;
    int last = -1;
    bool isEmpty() const { return last < first; }
    bool contains(int index) const { return index >= first && index <= last; }
    bool operator==(const CoverRange&) const = default;
};

// The covers whose pictures are read ahead when the current cover moves from `from` to `to` among
// `count` covers: a few on either side of `to`, and on a short way every cover passed as well; a
// long way (a drag of the track bar across the collection) only around its end. A `from` outside
// the covers (before the first arrangement) counts as no way at all.
CoverRange readAheadRange(int from, int to, int count);

// Byte budgets for a collection whose pictures are `picture` large: the viewport's textures (a
// cover is twice the picture's height), the decoded pictures in the picture store, and their
// reduced versions (stand-ins for covers passing by in a fast slide, enough for a long one there
// and back).
struct PictureBudgets {
    qint64 textureBytes = 0;
    qint64 pictureBytes = 0;
    qint64 reducedPictureBytes = 0;
    bool operator==(const PictureBudgets&) const = default;
};
PictureBudgets pictureBudgets(QSize picture);

// While covers slide, the viewport reads ahead the pictures of the covers coming on screen within
// this time, at most this many at once: half the pictures kept, so that the ones read ahead never
// push out those on screen or each other; the same for the reduced ones of covers passing by.
inline constexpr std::chrono::milliseconds kReadAheadHorizon{200};
int readAheadCovers();
int readAheadReducedCovers();
