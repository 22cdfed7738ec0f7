#pragma once
// A font file of a collection, opened for copying. Nothing about it is trusted: the file is
// reached only inside the collection directory (a link that leads out of it is refused), a FIFO
// or device is never waited on (the opened descriptor is checked, not the name), and only a
// regular file that starts with a TrueType or OpenType signature counts as a font file.

#include "fontservice/FontResult.h"

#include <QString>

#include <sys/types.h>

class FontSource {
public:
    // Opens `path`, which lies inside `collectionDir`.
    static FontSource open(const QString& collectionDir, const QString& path);
    ~FontSource();
    FontSource(FontSource&& other) noexcept;
    FontSource(const FontSource&) = delete;
    FontSource& operator=(const FontSource&) = delete;
    FontSource& operator=(FontSource&&) = delete;

    // ok when the file is open and looks like a font; otherwise why not.
    const FontResult& result() const { return fResult; }
    int fd() const { return fFd; }
    off_t size() const { return fSize; }

private:
    FontSource() = default;

    int fFd = -1;
    off_t fSize = 0;
    FontResult fResult;
};

// Whether the first bytes of a file are those of a TrueType (00 01 00 00, "true"), OpenType
// ("OTTO") or collection ("ttcf") font.
bool hasFontSignature(const char* first4);
