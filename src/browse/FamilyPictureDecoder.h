#pragma once
// The program's one decoding step for the pictures of covers and tiles: a text picture's key
// (fontfiles/TextPictureSource.h) is drawn from the family's own font file, read through `fonts`
// within its budget; any other name is a picture file of the collection. The picture caches run it
// on their decoding threads, so text pictures are kept, read ahead and given up on like any other.

#include "fontfiles/FontFileCache.h"
#include "picturecache/PictureCache.h"

#include <memory>

// Thread-safe. The decoder holds `fonts`, so that a decoder still busy when the caches go keeps
// the fonts it reads from.
PictureCache::Decoder familyPictureDecoder(std::shared_ptr<FontFileCache> fonts);
