#include "browse/InitialJump.h"

#include "collection/FontObject.h"

namespace {

// Only "a".."z" change: the jump compares plain character codes, not a locale's letters.
char16_t upperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

} // namespace

bool isJumpKey(QChar typed) {
    const char16_t c = upperAscii(typed.unicode());
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
}

namespace {

// Whether the family's initial, made upper case the same way, is at or above `key`.
bool reaches(const TFontObject& font, char16_t key) {
    const QString name = font.fontName();
    return !name.isEmpty() && upperAscii(name.front().unicode()) >= key;
}

} // namespace

std::optional<int> familyIndexForKey(QChar typed, const FontObjects& fonts) {
    if (!isJumpKey(typed))
        return std::nullopt;
    const char16_t key = upperAscii(typed.unicode());
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (reaches(*fonts[i], key))
            return int(i);
    }
    return std::nullopt;
}

std::optional<int> familyIndexForKey(QChar typed, const FontObjects& fonts, std::span<const int> shown) {
    if (!isJumpKey(typed))
        return std::nullopt;
    const char16_t key = upperAscii(typed.unicode());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int row = shown[i];
        if (row >= 0 && std::size_t(row) < fonts.size() && reaches(*fonts[std::size_t(row)], key))
            return int(i);
    }
    return std::nullopt;
}
