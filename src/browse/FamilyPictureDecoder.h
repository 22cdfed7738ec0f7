#pragma once
// The program's one decoding step for the pictures of covers and tiles: a text picture's key
// (fontfiles/TextPictureSource.h) is drawn from the family's own font file, read through `fonts`
// within its budget, and so is a folder family's cover (fontfolder/SamplePictureSource.h); any
// other name is a picture file of the collection. The picture caches run it on their decoding
// threads, so text pictures are kept, read ahead and given up on like any other.

#include "fontfiles/FontFileCache.h"
#include "picturecache/PictureCache.h"

#include <functional>
#include <memory>

// Thread-safe. The decoder holds `fonts`, so that a decoder still busy when the caches go keeps
// the fonts it reads from.
PictureCache::Decoder familyPictureDecoder(std::shared_ptr<FontFileCache> fonts);
// The same with a font cache made when the first picture is drawn from a font, for the collection
// that `collectionDir` names then (the program's, fixed once its windows are set up), within the
// default budget.
PictureCache::Decoder familyPictureDecoder(std::function<QString()> collectionDir);

// The decoding step of the reduced stand-ins: a text picture's stand-in is its family's preview
// picture (a cover passing by in a fast slide shows that, decoded in a fraction of the time a font
// file takes to read and draw from); anything else is decoded by `pictures`, the decoding step of
// the full pictures (which also draws a folder family's cover and the drawn installed mark).
PictureCache::Decoder familyStandInDecoder(PictureCache::Decoder pictures);
