#pragma once
// Installing or removing a whole family in one place: every variant in catalogue order as one
// transaction of the place's font store (one family operation at a time, nothing half done), then
// one refresh of the running system's font list. What became of each variant's file is told apart
// from what failed for the family as a whole, so that a report can name the files. TFontObject's
// checkInstalled, install and uninstall are defined with these, in the store in use.

#include "fontservice/FontResult.h"
#include "install/InstallFormat.h"
#include "install/InstallPlace.h"

#include <QList>
#include <QString>

#include <optional>

class FontStore;
class TFontObject;

// One variant's step: its file name as the catalogue gives it (without the extension) and the
// step's outcome.
struct FileOutcome {
    QString file;
    FontResult result;
};

struct FamilyOutcome {
    // One per variant, in catalogue order; none when the transaction could not start.
    QList<FileOutcome> files;
    // What failed for the family as a whole: no variant at all or too many, the registry's lock or
    // state at the start, the commit (then no step of the family took effect, whatever its own
    // outcome), a family that still counts as installed after it was removed, or a refresh of
    // fontconfig that could not be started.
    FontResult family;

    // Every failure, the files' in catalogue order first: ok only when every variant's file arrived
    // and was registered (install) or was removed (uninstall).
    FontResult result() const;
};

// Copies each variant's file of `format` from the collection into the store's Fonts folder and
// registers it.
FamilyOutcome installFamily(const TFontObject& font, InstallFormat format, FontStore& store);
// Deletes each variant's registry value, and with it the file it named in the Fonts folder unless
// another value names that file. Beyond kMaxVariantsPerFamily variants, either is refused whole.
// `place` is the store's place, whose registry must no longer hold the family afterwards.
FamilyOutcome uninstallFamily(const TFontObject& font, InstallPlace place, FontStore& store);

// Whether the family counts as installed in `place` (as checkInstalled does for both places).
bool isInstalledIn(const TFontObject& font, InstallPlace place);
// The format of the family's files in `place`: the extension of the file that its first registered
// variant's value names; std::nullopt when it is not installed there.
std::optional<InstallFormat> installedFormatIn(const TFontObject& font, InstallPlace place);
