#pragma once
// The jump to a family by a typed character: the first family, in catalogue order, whose initial is
// the typed letter or digit or comes after it.

#include "collection/Catalogue.h"

#include <QChar>

#include <optional>
#include <span>

// Whether `typed` may start a jump: after "a".."z" are made upper case, the digits "0".."9" and the
// letters "A".."Z" only (no letter with a diacritic, no sign, no space).
bool isJumpKey(QChar typed);

// The index of the first family whose name's first character, made upper case the same way, has a
// code at or above the typed character's; none for a character that is not a jump key, or when no
// family qualifies. A family with an empty name never qualifies.
std::optional<int> familyIndexForKey(QChar typed, const FontObjects& fonts);
// The same among the families `shown` (indices into `fonts`, in the order shown, as while a filter
// leaves some out): the position in `shown` of the first one that qualifies.
std::optional<int> familyIndexForKey(QChar typed, const FontObjects& fonts, std::span<const int> shown);
