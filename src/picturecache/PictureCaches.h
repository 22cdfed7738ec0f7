#pragma once
// The decoded pictures of a running program: every picture at the size it is drawn at, and its
// reduced stand-in (ReducedPictures.h), each in a cache with a budget and decoders of its own; the
// reduced cache takes what it can from the collection's reduced pictures kept between runs
// (ReducedPictureStore.h) before it decodes anything. The application makes one and hands it to
// the windows, which hand it to what they draw with (the scene, the tile grid); a test makes its
// own, so that no test sees another's pictures.
//
// Two bounds hold for everything decoded from the collection, whatever its pictures claim: no
// picture is asked for larger than the largest screen (drawLimit(); a cover is drawn at most that
// large on screen, and a tile shows no more of its picture at a time), and every decoded picture
// and texture of the program shares one budget (PictureBudget.h), whose shares the two caches here
// keep and the viewport's textures ask for.

#include "picturecache/PictureBudget.h"
#include "picturecache/PictureCache.h"
#include "picturecache/ReducedPictureStore.h"

#include <QSize>

#include <memory>

class PictureCaches {
public:
    // Both caches decode with decodePicture() on a few threads each.
    PictureCaches();
    // Both with the given decoding step and number of threads (tests).
    PictureCaches(const PictureCache::Decoder& decoder, int threads);
    // Each with a decoding step of its own: the reduced stand-ins may be made another way than the
    // pictures they stand in for (more cheaply).
    PictureCaches(const PictureCache::Decoder& full, const PictureCache::Decoder& reduced, int threads);
    ~PictureCaches();
    PictureCaches(const PictureCaches&) = delete;
    PictureCaches& operator=(const PictureCaches&) = delete;

    PictureCache& full() { return *fFull; }
    const PictureCache& full() const { return *fFull; }
    // Asked with ReducedPictures::sizeFor() of the size a picture is drawn at.
    PictureCache& reduced() { return *fReduced; }
    const PictureCache& reduced() const { return *fReduced; }

    // The reduced pictures kept between runs, which the reduced cache asks first.
    ReducedPictureStore& keptReduced() { return *fKeptReduced; }

    // Pictures queued or being decoded in either cache.
    int pendingCount() const { return fFull->pendingCount() + fReduced->pendingCount(); }

    // The largest picture any window draws, in pixels; empty (the default) for no limit.
    QSize drawLimit() const { return fDrawLimit; }
    void setDrawLimit(QSize limit) { fDrawLimit = limit; }
    // `size` scaled down, keeping its proportions, to fit into `limit` (each side at least 1); as
    // it is when it fits or `limit` is empty.
    static QSize fitWithin(QSize size, QSize limit);

    // The budget every decoded picture and texture shares: a holder says what it would keep, and
    // the caches here are set to their shares at once; the viewport asks for its textures' shares.
    const PictureBudget& budget() const { return fBudget; }
    void want(PictureBudget::Holder holder, qint64 bytes);
    qint64 share(PictureBudget::Holder holder) const { return fBudget.share(holder); }
    void setTotalBudget(qint64 bytes);

private:
    void nameAndBudget();
    void applyShares();

    std::unique_ptr<PictureCache> fFull;
    // Before the cache that asks it, so that it goes after it.
    std::unique_ptr<ReducedPictureStore> fKeptReduced;
    std::unique_ptr<PictureCache> fReduced;
    QSize fDrawLimit;
    PictureBudget fBudget;
};
