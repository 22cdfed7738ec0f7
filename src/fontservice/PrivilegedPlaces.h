#pragma once
// The places the privileged helper changes: the system's own Fonts folder and registry, whatever
// its caller's environment said (pkexec does not pass it on, and the helper does not read it).
//
// For the tests of the helper only, a file /run/lettrino/test-font-places may name other places,
// one "key=value" line each:
//
//     fonts-dir=/tmp/lettrino-pk.1234/fonts
//     registry=/tmp/lettrino-pk.1234/fonts.reg
//     fontconfig-file=/tmp/lettrino-pk.1234/fonts.conf
//
// It counts only when it is a regular file (not a link) owned by root that neither its group nor
// others may write, in a folder of the same kind; tests/polkit/polkit-fixture writes it and
// removes it again. A file there that is not trustworthy or not well formed stops the helper
// before it changes anything, rather than letting it fall back to the system's places.

#include "fontservice/FontResult.h"

#include <QString>

inline constexpr char kTestFontPlacesFile[] = "/run/lettrino/test-font-places";

// Sets this process's LETTRINO_FONTS_DIR, LETTRINO_FONT_REGISTRY and FONTCONFIG_FILE (which
// FontPaths and fc-cache read) to the privileged places: unset, so the system's own, unless
// `overrideFile` exists; then to the places it names, or an error that names what is wrong.
FontResult pinPrivilegedPlaces(const QString& overrideFile = QString::fromLatin1(kTestFontPlacesFile));
