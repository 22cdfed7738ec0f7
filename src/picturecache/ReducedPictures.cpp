#include "picturecache/ReducedPictures.h"

QSize ReducedPictures::sizeFor(QSize full) {
    if (full.isEmpty())
        return full;
    return {(full.width() + kFactor - 1) / kFactor, (full.height() + kFactor - 1) / kFactor};
}
