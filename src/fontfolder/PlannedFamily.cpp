#include "fontfolder/PlannedFamily.h"

#include <cstdlib>

const PlannedVariant& previewVariant(const PlannedFamily& family) {
    const auto score = [](const PlannedVariant& x) {
        return std::abs(x.weight - 80) + (x.italic ? 1000 : 0);
    };
    const PlannedVariant* best = &family.variants.front();
    for (const PlannedVariant& v : family.variants)
        if (score(v) < score(*best))
            best = &v;
    return *best;
}
