#include "picturecache/PictureCaches.h"

namespace {

constexpr qint64 kDefaultReducedBudgetBytes = 8ll * 1024 * 1024;

} // namespace

// Reduced pictures are decoded at their size by the reader: a format that scales while decoding
// (JPEG) never inflates the whole picture, the others are scaled once read.
PictureCaches::PictureCaches()
    : fFull(std::make_unique<PictureCache>()), fKeptReduced(std::make_unique<ReducedPictureStore>()),
      fReduced(std::make_unique<PictureCache>()) {
    nameAndBudget();
}

PictureCaches::PictureCaches(const PictureCache::Decoder& decoder, int threads)
    : fFull(std::make_unique<PictureCache>(decoder, threads)),
      fKeptReduced(std::make_unique<ReducedPictureStore>()),
      fReduced(std::make_unique<PictureCache>(decoder, threads)) {
    nameAndBudget();
}

void PictureCaches::nameAndBudget() {
    fFull->setObjectName(QStringLiteral("Pictures"));
    fReduced->setObjectName(QStringLiteral("ReducedPictures"));
    fReduced->setCacheBudget(kDefaultReducedBudgetBytes);
    fReduced->setKept(fKeptReduced.get());
}

PictureCaches::~PictureCaches() {
    fReduced->setKept(nullptr);
}
