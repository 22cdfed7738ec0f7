#pragma once
// The font registry on disk: reading it (cheaply, for the installed test that runs for every family
// on screen) and changing it atomically.
//
// Readers never lock: writers replace the file by rename, so a reader sees the old or the new file
// whole. Writers change it in a font transaction (FontTransaction.h): under the lock, read anew,
// written to a temporary file, flushed to disk, renamed over the registry.

#include "fontservice/FontResult.h"
#include "fontservice/RegistryFile.h"

#include <memory>
#include <optional>

class RegistryChange;

enum class RegistryState {
    Missing, // no file yet: an empty registry
    Readable,
    Unreadable, // the file exists but cannot be read (or is not a regular file)
};

struct RegistrySnapshot {
    RegistryState state = RegistryState::Missing;
    std::shared_ptr<const RegistryFile> file; // set when Readable

    std::optional<QString> value(const QString& name) const {
        return file ? file->value(name) : std::nullopt;
    }
};

class FontRegistry {
public:
    // The registry at `path` as it is now. The parsed file is kept between calls and parsed again
    // only when the file's identity (inode, size, modification and change time) differs.
    static RegistrySnapshot read(const QString& path);
    // Applies `change` atomically in a transaction of its own; a registry that exists but cannot be
    // read is left untouched.
    static FontResult change(const QString& path, const RegistryChange& change);
};
