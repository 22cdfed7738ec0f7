#include "translations/GlobalTranslations.h"

#include "collection/globals.h"

#include <memory>

namespace {

std::unique_ptr<TTranslations> gTranslations;

} // namespace

TTranslations& getTranslations() {
    if (!gTranslations) {
        // Registered before loading, so that a file that cannot be read is not tried again.
        gTranslations = std::make_unique<TTranslations>();
        gTranslations->LoadFromFile(cachedBaseDir() + QStringLiteral("setup.lng"));
    }
    return *gTranslations;
}

void setTranslationLines(const QStringList& lines) {
    gTranslations = std::make_unique<TTranslations>();
    gTranslations->LoadFromLines(lines);
}

void resetTranslations() {
    gTranslations.reset();
}
