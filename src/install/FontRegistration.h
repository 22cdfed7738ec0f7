#pragma once
// Registering single font files with the system: the Fonts folder, the font registry and the
// refresh of the running system's font list (fontservice/ does the work).
//
// Registry value names: registry name + " (TrueType)" (also for OpenType files), or registry name
// + "-" + style key + " (TrueType)" when a style key is given. The value's data is the bare file
// name with its extension.

#include "fontservice/FontResult.h"
#include "install/InstallPlace.h"

#include <QString>

#include <optional>

class FontTransaction;

// The most variants a family may have to be installed or removed: far more than the largest
// families there are (a few hundred styles), and few enough that one operation holds the
// registry's lock for a few seconds at most. One file per variant is copied (or two deleted, a
// file of each format), within the service's cap of files per operation (fontservice/FontLimits.h).
inline constexpr qsizetype kMaxVariantsPerFamily = 10'000;

// Whether the registry holds the font: under registry name + " (TrueType)", else under registry
// name + "-" + style key + " (TrueType)". A leading "!" of the registry name is dropped for this
// test only. An empty registry name is never registered; a registry that cannot be read counts
// every font as registered.
// Asked of both places: the font counts as registered when either registry holds it.
bool isFontRegistered(const QString& registryName, const QString& styleKey);
// The same test in one place's registry.
bool isFontRegisteredIn(InstallPlace place, const QString& registryName, const QString& styleKey);
// The file name the value that registers the font names in `place` (first form first), as the
// registry has it; std::nullopt when the font is not registered there (or the registry cannot be
// read).
std::optional<QString> registeredFileIn(InstallPlace place, const QString& registryName,
                                        const QString& styleKey);

// Copying a font file into the Fonts folder and registering it, and deleting the registry value
// (and with it the file it named, unless another value names it): steps of a family's
// transaction, each with its outcome. A file that did not arrive whole is not registered. The
// sources are read only inside the collection, the parent of `sourceDir`. An empty
// file name or registry name skips the variant, which counts as not installed.
FontResult installFontFileJob(FontTransaction& transaction, const QString& fileName,
                              const QString& registryName, const QString& styleKey, const QString& extension,
                              const QString& sourceDir);
// `fontsFolder` is the place's Fonts folder, whose paths must fit the name limit.
// `aliasStyleKey`: also delete registry name + "-" + aliasStyleKey + " (TrueType)" when that
// value names fileName + ".ttf" or ".otf", so that a font registered under that form does not stay
// registered with its file gone. The files go with the values (FontTransaction.h): a file of that
// name that no deleted value named stays, whoever put it there. An empty registry name skips the
// variant: nothing can be registered under it.
FontResult uninstallFontFileJob(FontTransaction& transaction, const QString& fileName,
                                const QString& registryName, const QString& styleKey,
                                const QString& aliasStyleKey, const QString& fontsFolder);
