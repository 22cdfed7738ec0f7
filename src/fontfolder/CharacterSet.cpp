#include "fontfolder/CharacterSet.h"

#include <QString>

#include <algorithm>

void CharacterSet::append(char32_t codePoint) {
    if (!fRanges.isEmpty()) {
        auto& last = fRanges.back();
        if (codePoint <= last.second)
            return; // out of order or repeated: the set already holds everything up to last.second
        if (codePoint == last.second + 1) {
            last.second = codePoint;
            return;
        }
    }
    fRanges.append({codePoint, codePoint});
}

bool CharacterSet::contains(char32_t codePoint) const {
    // The first range that ends at or after the code point is the only one that can hold it.
    const auto it = std::lower_bound(fRanges.begin(), fRanges.end(), codePoint,
                                     [](const auto& range, char32_t c) { return range.second < c; });
    return it != fRanges.end() && it->first <= codePoint;
}

bool CharacterSet::covers(QStringView text) const {
    if (text.isEmpty())
        return false;
    for (const char32_t c : text.toUcs4())
        if (!contains(c))
            return false;
    return true;
}

qsizetype CharacterSet::size() const {
    qsizetype n = 0;
    for (const auto& [first, last] : fRanges)
        n += qsizetype(last - first) + 1;
    return n;
}
