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

std::optional<int> familyIndexForKey(QChar typed, const FontObjects& fonts) {
    if (!isJumpKey(typed))
        return std::nullopt;
    const char16_t key = upperAscii(typed.unicode());
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const QString name = fonts[i]->fontName();
        if (name.isEmpty())
            continue;
        if (upperAscii(name.front().unicode()) >= key)
            return int(i);
    }
    return std::nullopt;
}
