#include "browse/FamilyFilter.h"

std::vector<int> filteredRows(const FamilyFilter& filter, std::span<const QString> foldedNames,
                              std::span<const WritingSystems> systems) {
    const bool bySystem = filter.writingSystem != QFontDatabase::Any && systems.size() == foldedNames.size();
    std::vector<int> rows;
    rows.reserve(foldedNames.size());
    for (std::size_t i = 0; i < foldedNames.size(); ++i) {
        if (bySystem && !systems[i].contains(filter.writingSystem))
            continue;
        if (!filter.foldedName.isEmpty() && !foldedNames[i].contains(filter.foldedName))
            continue;
        rows.push_back(int(i));
    }
    return rows;
}
