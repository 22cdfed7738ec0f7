#include "picturecache/PictureCaches.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kDefaultBudgetBytes = 96ll * 1024 * 1024;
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

PictureCaches::PictureCaches(const PictureCache::Decoder& full, const PictureCache::Decoder& reduced, int threads)
    : fFull(std::make_unique<PictureCache>(full, threads)),
      fKeptReduced(std::make_unique<ReducedPictureStore>()),
      fReduced(std::make_unique<PictureCache>(reduced, threads)) {
    nameAndBudget();
}

void PictureCaches::nameAndBudget() {
    fFull->setObjectName(QStringLiteral("Pictures"));
    fReduced->setObjectName(QStringLiteral("ReducedPictures"));
    fBudget.want(PictureBudget::Holder::Pictures, kDefaultBudgetBytes);
    fBudget.want(PictureBudget::Holder::ReducedPictures, kDefaultReducedBudgetBytes);
    applyShares();
    fReduced->setKept(fKeptReduced.get());
}

QSize PictureCaches::fitWithin(QSize size, QSize limit) {
    if (limit.isEmpty() || size.isEmpty() ||
        (size.width() <= limit.width() && size.height() <= limit.height()))
        return size;
    const double scale =
        std::min(double(limit.width()) / size.width(), double(limit.height()) / size.height());
    return {std::max(1, int(std::lround(size.width() * scale))),
            std::max(1, int(std::lround(size.height() * scale)))};
}

void PictureCaches::want(PictureBudget::Holder holder, qint64 bytes) {
    fBudget.want(holder, bytes);
    applyShares();
}

void PictureCaches::setTotalBudget(qint64 bytes) {
    fBudget.setTotal(bytes);
    applyShares();
}

void PictureCaches::applyShares() {
    fFull->setCacheBudget(fBudget.share(PictureBudget::Holder::Pictures));
    fReduced->setCacheBudget(fBudget.share(PictureBudget::Holder::ReducedPictures));
}

PictureCaches::~PictureCaches() {
    fReduced->setKept(nullptr);
}
