#pragma once
// Finding a family by any part of its name: letter case and accents are ignored ("li" finds
// "Charlie", "e" finds "Élan"), the families are searched in the order given (the collection's),
// and going on from a match wraps around at either end.
//
// Names and queries are compared in their folded form (foldedForFind), which the caller makes
// once per name, so that a keystroke costs one comparison per family.

#include <QString>
#include <QStringView>

#include <optional>
#include <span>
#include <vector>

enum class FindDirection { Forward, Backward };

// The text as the find compares it: compatibility forms taken apart (a ligature "ﬁ" is "fi"),
// accents dropped (the combining diacritical marks, not the vowel signs of other scripts), and
// letter case folded.
QString foldedForFind(QStringView text);
std::vector<QString> foldedForFind(std::span<const QString> names);

// The first of `names` (folded) that contains `query` (folded); none for an empty query or when no
// name contains it.
std::optional<qsizetype> firstMatch(std::span<const QString> names, QStringView query);

// The next match after `current` in `direction`, wrapping at the end (or the start), and at last
// `current` itself when it is the only match; none for an empty query or when nothing matches.
// A `current` outside the names starts the search from the first (Forward) or last (Backward).
std::optional<qsizetype> nextMatch(std::span<const QString> names, QStringView query, qsizetype current,
                                   FindDirection direction);

// The positions of every name that contains `query`, in order; all of them for an empty query.
std::vector<qsizetype> allMatches(std::span<const QString> names, QStringView query);
