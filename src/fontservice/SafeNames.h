#pragma once
// Catalogue fields become file names in the Fonts folder and value names in the registry. These
// tests decide which of them may be used at all.

#include <QString>

// Names are built in buffers of 513 characters on the collection's home platform.
inline constexpr qsizetype kMaxFontNameLength = 512;

// A bare file name that stays inside its folder: not empty, at most 512 characters, valid UTF-16,
// no "/", no backslash, no "..", no control character (NUL included).
bool isSafeFontFileName(const QString& name);
// A registry value name: not empty, at most 512 characters, valid UTF-16, no control character.
bool isSafeValueName(const QString& name);
