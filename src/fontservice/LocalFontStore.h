#pragma once
// A font store changed with this process's own rights: the machine-wide Fonts folder and registry
// named by FontPaths, or other places (the user's own).

#include "fontservice/FontStore.h"

#include <functional>

// The Fonts folder (ending with "/") and the registry a local store changes.
struct FontPlacePaths {
    QString fontsFolder;
    QString registry;
};

class LocalFontStore : public FontStore {
public:
    // The machine-wide places, as FontPaths names them at each step.
    LocalFontStore();
    // The places `paths` names at each step (the environment may name others between operations).
    explicit LocalFontStore(std::function<FontPlacePaths()> paths);

    FontResult placesProblem() const override;
    bool hasRights() const override;
    std::unique_ptr<FontTransaction> begin() override;
    FontResult refreshFontCache() override;

    // The places as they are named now.
    FontPlacePaths paths() const { return fPaths(); }

private:
    std::function<FontPlacePaths()> fPaths;
};
