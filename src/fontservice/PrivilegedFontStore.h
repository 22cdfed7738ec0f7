#pragma once
// The font store of the helper that pkexec started as root for an ordinary user. The helper works
// with the caller's rights (see CallerIdentity): it reads the catalogue and finds the font files
// as the caller. This store takes root's rights back only for the steps that change the system's
// Fonts folder and registry, and opens every font file as the caller even then, so that a file the
// caller could not read never reaches the Fonts folder. The places are those of the local store,
// which the helper has pinned to the system's own first (PrivilegedPlaces.h).

#include "fontservice/CallerIdentity.h"
#include "fontservice/FontStore.h"
#include "fontservice/LocalFontStore.h"

class PrivilegedFontStore : public FontStore {
public:
    explicit PrivilegedFontStore(CallerIdentity caller) : fCaller(std::move(caller)) {}

    FontResult placesProblem() const override;
    bool hasRights() const override;
    std::unique_ptr<FontTransaction> begin() override;
    FontResult refreshFontCache() override;

private:
    CallerIdentity fCaller;
    LocalFontStore fLocal;
};
