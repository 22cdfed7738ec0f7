#pragma once
// Every step that changes the machine goes through this small interface: copying a font file into
// the Fonts folder, deleting one, changing the font registry, refreshing fontconfig's cache, and the
// test whether this process may do these. A privileged helper can implement it later; tests wrap it
// to count or refuse steps.

#include "platform/fontservice/FontResult.h"

#include <QString>

class RegistryChange;

class FontStore {
public:
    virtual ~FontStore() = default;

    // Whether the Fonts folder, the registry and its lock are of the right kind, or can be created:
    // ok, or an error whose text names the offending path. Asked before the rights, whose answer
    // would otherwise be a misleading "no".
    virtual FontResult placesProblem() const = 0;
    // Whether the process may write (or create) the Fonts folder and the font registry.
    virtual bool hasRights() const = 0;
    // Copies `sourcePath` to the Fonts folder under the bare `fileName`; ok only when it arrived whole.
    virtual FontResult copyFontFile(const QString& sourcePath, const QString& fileName) = 0;
    // Deletes the bare `fileName` from the Fonts folder; a file that is not there is no error.
    virtual FontResult deleteFontFile(const QString& fileName) = 0;
    virtual FontResult changeRegistry(const RegistryChange& change) = 0;
    // Flushes the font files and the registry written so far to disk; called once at the end of
    // installing or removing a family.
    virtual FontResult flushToDisk() = 0;
    // Tells the running system that the Fonts folder changed; does not wait.
    virtual void refreshFontCache() = 0;
};

// The store in use: the local one unless replaced.
FontStore& fontStore();
// Replaces the store in use (nullptr restores the local one); returns the previous one. The caller
// keeps ownership.
FontStore* setFontStore(FontStore* store);
