#pragma once
// Every step that changes the machine goes through this small interface: a transaction that
// copies font files into the Fonts folder, deletes them and changes the font registry as one,
// the refresh of fontconfig's cache, and the tests whether the places are usable and this process
// may change them. A privileged helper can stand behind it; tests wrap it to count or refuse steps.

#include "fontservice/FontResult.h"
#include "fontservice/FontTransaction.h"

#include <QString>

#include <memory>

class FontStore {
public:
    virtual ~FontStore() = default;

    // Whether the Fonts folder, the registry and its lock are of the right kind, or can be created:
    // ok, or an error whose text names the offending path. Asked before the rights, whose answer
    // would otherwise be a misleading "no".
    virtual FontResult placesProblem() const = 0;
    // Whether the process may write (or create) the Fonts folder and the font registry.
    virtual bool hasRights() const = 0;
    // Starts a transaction; it holds the registry's lock until it is destroyed. Its startResult()
    // says whether it can change anything.
    virtual std::unique_ptr<FontTransaction> begin() = 0;
    // Tells the running system that the Fonts folder changed; does not wait. An error when the
    // refresh could not be started (the change itself stands).
    virtual FontResult refreshFontCache() = 0;
};

// The store in use: the local one unless replaced.
FontStore& fontStore();
// Replaces the store in use (nullptr restores the local one); returns the previous one. The caller
// keeps ownership.
FontStore* setFontStore(FontStore* store);

// The user's own places (FontPaths.h), changed with this process's rights: the store of the fonts
// installed just for the user, never through the helper.
FontStore& userFontStore();
