#pragma once
// What tests/polkit/polkit-fixture tells the test it runs around: why the test skips (not root,
// no polkit), the test users polkit says yes and no to, and, with --places, the places the
// privileged helper is pointed at and the copy of lettrino-fonts the test users can run.

#include <QString>
#include <QtGlobal>

namespace polkitfixture {

inline QString skipReason() { return qEnvironmentVariable("LETTRINO_PK_SKIP"); }
inline QString yesUser() { return qEnvironmentVariable("LETTRINO_PK_YES_USER"); }
inline QString noUser() { return qEnvironmentVariable("LETTRINO_PK_NO_USER"); }
inline QString helper() { return qEnvironmentVariable("LETTRINO_PK_HELPER"); }
inline QString fontsDir() { return qEnvironmentVariable("LETTRINO_PK_FONTS_DIR"); }
inline QString registry() { return qEnvironmentVariable("LETTRINO_PK_FONT_REGISTRY"); }
inline QString fontconfigFile() { return qEnvironmentVariable("LETTRINO_PK_FONTCONFIG_FILE"); }

} // namespace polkitfixture

// Skips the test function it stands in when the fixture said so (QSKIP returns from it).
#define SKIP_UNLESS_POLKIT_FIXTURE()                                                                          \
    do {                                                                                                    \
        if (const QString reason = polkitfixture::skipReason(); !reason.isEmpty())                          \
            QSKIP(qPrintable(reason));                                                                      \
    } while (false)
