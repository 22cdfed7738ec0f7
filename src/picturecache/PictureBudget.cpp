#include "picturecache/PictureBudget.h"

#include <algorithm>
#include <numeric>

void PictureBudget::setTotal(qint64 bytes) {
    fTotal = std::max<qint64>(bytes, 0);
}

void PictureBudget::want(Holder holder, qint64 bytes) {
    fWanted[std::size_t(holder)] = std::max<qint64>(bytes, 0);
}

qint64 PictureBudget::share(Holder holder) const {
    const qint64 all = std::accumulate(fWanted.cbegin(), fWanted.cend(), qint64(0));
    const qint64 mine = fWanted[std::size_t(holder)];
    if (all <= fTotal)
        return mine;
    // In doubles: a share of a large total times a large want overflows 64 bits.
    return qint64(double(mine) * double(fTotal) / double(all));
}
