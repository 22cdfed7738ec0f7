#pragma once
// Whether the service's places hold what they must: the Fonts folder and the registry's folder are
// directories (or can be made), the registry is a regular file (or missing), its lock a regular
// file that is not a link (or missing). Told apart from missing rights, so that a mistyped path
// says what is wrong instead of asking for administrator rights.

#include "fontservice/FontResult.h"

#include <QString>

// An empty `fontsFolder` is not checked.
FontResult checkFontPlaces(const QString& fontsFolder, const QString& registryPath);
