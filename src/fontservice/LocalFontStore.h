#pragma once
// The font store of this process: the Fonts folder and the registry named by FontPaths, changed
// with the process's own rights.

#include "fontservice/FontStore.h"

class LocalFontStore : public FontStore {
public:
    FontResult placesProblem() const override;
    bool hasRights() const override;
    std::unique_ptr<FontTransaction> begin() override;
    FontResult refreshFontCache() override;
};
