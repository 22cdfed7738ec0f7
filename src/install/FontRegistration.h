#pragma once
// Registering single font files with the system: the Fonts folder, the font registry and the
// refresh of the running system's font list (fontservice/ does the work).
//
// Registry value names: registry name + " (TrueType)" (also for OpenType files), or registry name
// + "-" + style key + " (TrueType)" when a style key is given. The value's data is the bare file
// name with its extension.

#include "fontservice/FontResult.h"

#include <QString>
#include <QtGui/qwindowdefs.h>

class FontTransaction;

// The shell's number of the Fonts folder.
inline constexpr int CSIDL_FONTS = 20;

// Whether the registry holds the font: under registry name + " (TrueType)", else under registry
// name + "-" + style key + " (TrueType)". A leading "!" of the registry name is dropped for this
// test only. An empty registry name is never registered; a registry that cannot be read counts
// every font as registered.
bool isFontRegistered(const QString& registryName, const QString& styleKey);

// Copies sourceDir + fileName + extension into the Fonts folder and registers it, as one change
// of its own. Failures are passed over silently; a file that did not arrive whole is not
// registered, and nothing is copied when the registry cannot be changed.
void installFontFile(const QString& fileName, const QString& registryName, const QString& styleKey,
                     const QString& extension, const QString& sourceDir);

// Deletes the registry value, then fileName + ".ttf" and fileName + ".otf" from the Fonts folder,
// as one change of its own; nothing is deleted when the registry cannot be changed.
void uninstallFontFile(const QString& fileName, const QString& registryName, const QString& styleKey);

// The Fonts folder (ending with "/") for CSIDL_FONTS; an empty string for any other folder. No
// owner window is needed to find a folder here: `owner` is not used.
QString getSpecialFolder(WId owner, int folder);

// The same two operations as steps of a larger transaction (a whole family's), with their
// outcome. The sources are read only inside the collection, the parent of `sourceDir`. An empty
// file name or registry name skips the variant, which counts as not installed.
FontResult installFontFileJob(FontTransaction& transaction, const QString& fileName,
                              const QString& registryName, const QString& styleKey, const QString& extension,
                              const QString& sourceDir);
// `aliasStyleKey`: also delete registry name + "-" + aliasStyleKey + " (TrueType)" when that
// value names one of the two files this call deletes, so that a font registered under that form
// does not stay registered with its files gone. An empty registry name skips the variant: nothing
// can be registered under it.
FontResult uninstallFontFileJob(FontTransaction& transaction, const QString& fileName,
                                const QString& registryName, const QString& styleKey,
                                const QString& aliasStyleKey);
