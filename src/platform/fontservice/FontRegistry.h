#pragma once
// The font registry on disk: reading it (cheaply, for the installed test that runs for every family
// on screen) and changing it atomically.
//
// Readers never lock: writers replace the file by rename, so a reader sees the old or the new file
// whole. Writers hold an exclusive flock on the lock file beside the registry, read the registry
// anew under that lock, apply their change, write a temporary file, flush it to disk and rename it
// over the registry.

#include "platform/fontservice/FontResult.h"
#include "platform/fontservice/RegistryFile.h"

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
    // Applies `change` atomically; a registry that exists but cannot be read is left untouched.
    static FontResult change(const QString& path, const RegistryChange& change);
};
