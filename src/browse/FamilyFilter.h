#pragma once
// Which families a window shows while a writing system is chosen and, in the tile grid, while a
// name is being looked for: both conditions together, the families in collection order.

#include "fontfiles/WritingSystems.h"

#include <QString>

#include <span>
#include <vector>

struct FamilyFilter {
    // QFontDatabase::Any: every family, whatever it writes.
    QFontDatabase::WritingSystem writingSystem = QFontDatabase::Any;
    // Only the families whose name contains it (folded as foldedForFind folds); empty: all.
    QString foldedName;

    bool isEmpty() const { return writingSystem == QFontDatabase::Any && foldedName.isEmpty(); }
    bool operator==(const FamilyFilter& other) const = default;
};

// The rows (positions in `foldedNames`) that pass `filter`. `systems` holds each family's writing
// systems in the same order; a writing system is only looked at while they are known (as many as
// there are names), otherwise it lets every family pass.
std::vector<int> filteredRows(const FamilyFilter& filter, std::span<const QString> foldedNames,
                              std::span<const WritingSystems> systems);
