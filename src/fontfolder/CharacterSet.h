#pragma once
// The characters a font has glyphs for, as sorted ranges of code points.

#include <QList>
#include <QStringView>

#include <utility>

class CharacterSet {
public:
    // Code points must be added in rising order (as fontconfig lists them); a point next to the
    // last range extends it.
    void append(char32_t codePoint);

    bool contains(char32_t codePoint) const;
    // Every code point of the text, spaces included: a preview draws them all.
    bool covers(QStringView text) const;
    bool isEmpty() const { return fRanges.isEmpty(); }
    qsizetype size() const;

    // Calls f(char32_t) for every code point in rising order.
    template <typename F> void forEach(F&& f) const {
        for (const auto& [first, last] : fRanges)
            for (char32_t c = first;; ++c) {
                f(c);
                if (c == last)
                    break;
            }
    }

private:
    QList<std::pair<char32_t, char32_t>> fRanges; // inclusive, disjoint, rising
};
