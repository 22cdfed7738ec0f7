#pragma once
// The decoded pictures of a running program: every picture at the size it is drawn at, and its
// reduced stand-in (ReducedPictures.h), each in a cache with a budget and decoders of its own; the
// reduced cache takes what it can from the collection's reduced pictures kept between runs
// (ReducedPictureStore.h) before it decodes anything. The application makes one and hands it to
// the windows, which hand it to what they draw with (the scene, the tile grid); a test makes its
// own, so that no test sees another's pictures.

#include "picturecache/PictureCache.h"
#include "picturecache/ReducedPictureStore.h"

#include <memory>

class PictureCaches {
public:
    // Both caches decode with decodePicture() on a few threads each.
    PictureCaches();
    // Both with the given decoding step and number of threads (tests).
    PictureCaches(const PictureCache::Decoder& decoder, int threads);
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

private:
    void nameAndBudget();

    std::unique_ptr<PictureCache> fFull;
    // Before the cache that asks it, so that it goes after it.
    std::unique_ptr<ReducedPictureStore> fKeptReduced;
    std::unique_ptr<PictureCache> fReduced;
};
