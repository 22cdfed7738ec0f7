#pragma once
// Where installed fonts and the font registry live. Both can be moved with environment variables
// (tests, demos, roll-outs into an image); an empty or relative value counts as unset.

#include <QString>

// LETTRINO_FONTS_DIR or /usr/local/share/fonts/lettrino/; always absolute and ending with "/".
QString fontsFolderPath();
// LETTRINO_FONT_REGISTRY or /var/lib/lettrino/fonts.reg; always absolute.
QString fontRegistryPath();

// The user's own places, for fonts installed just for this user: changed with the user's own
// rights, and seen by every program the user runs (fontconfig scans $XDG_DATA_HOME/fonts).
// $XDG_DATA_HOME/fonts/lettrino/ (ending with "/") and $XDG_DATA_HOME/lettrino/fonts.reg, where an
// unset, empty or relative XDG_DATA_HOME means ~/.local/share.
QString userFontsFolderPath();
QString userFontRegistryPath();
// The file held locked while the registry is changed; it sits beside the registry and is never
// renamed, so every writer locks the same inode.
QString fontRegistryLockPath(const QString& registryPath);
// The file whose locks let at most one fontconfig refresh run and one wait, beside the registry.
QString fontCacheRefreshLockPath(const QString& registryPath);
