#pragma once
// What the program may cost on a hostile collection, in the hostile-collection tests.

#include <QtGlobal>

// Beyond the same program on a harmless collection: "a few hundred MB" at most. The sanitizer
// keeps up to 256 MiB of freed blocks in its quarantine before it hands them out again, so a
// program that decodes and drops large pictures holds that much more there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr qint64 kExtraMemoryKiB = (300 + 256) * 1024;
#else
inline constexpr qint64 kExtraMemoryKiB = 300 * 1024;
#endif
// A run that floods its memory fails at once rather than taking the machine's: the program may map
// this much. The sanitizer's shadow memory is mapped beyond any such limit, so there is none there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr qint64 kAddressSpaceMiB = 0;
#else
inline constexpr qint64 kAddressSpaceMiB = 4096;
#endif
