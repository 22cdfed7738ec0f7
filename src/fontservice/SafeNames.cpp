#include "fontservice/SafeNames.h"

#include <algorithm>

namespace {

bool hasControlCharacter(const QString& name) {
    return std::any_of(name.cbegin(), name.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

bool isUsableText(const QString& name) {
    return !name.isEmpty() && name.size() <= kMaxFontNameLength && name.isValidUtf16() &&
           !hasControlCharacter(name);
}

} // namespace

bool isSafeFontFileName(const QString& name) {
    return isUsableText(name) && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QLatin1String(".."));
}

bool isSafeValueName(const QString& name) {
    return isUsableText(name);
}
