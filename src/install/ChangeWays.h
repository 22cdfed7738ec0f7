#pragma once
// Where a family's fonts go and how this process gets them there. A place is a Fonts folder with
// its font registry; for each, the way is decided once per operation: this process changes the
// place itself (it may write it), the privileged helper does (pkexec starts lettrino-fonts once
// polkit said yes), or it cannot be changed at all. Tests replace the ways to reach a place.

#include "fontservice/FontResult.h"
#include "fontservice/PolkitHelper.h"
#include "install/InstallPlace.h"

#include <QString>
#include <QStringList>

class FontStore;

// How this process can change a place's fonts: itself, through polkit (pkexec, the helper beside
// the program, and a polkit action installed for that helper), or not at all.
enum class ChangeWay { Direct, Polkit, None };

// The way to a place as decided for one operation: a place of the wrong kind (a file where the
// Fonts folder belongs, a directory where the registry or its lock belongs) is named in
// `placesProblem`, and then the way is None.
struct WayDecision {
    ChangeWay way = ChangeWay::None;
    FontResult placesProblem;
};

// The helper's command line for one request: the program started and its arguments.
struct HelperCommand {
    QString program;
    QStringList arguments;
};

class ChangeWays {
public:
    virtual ~ChangeWays() = default;

    // The place's Fonts folder and registry as this process changes them itself: the store in use
    // (fontStore()) machine-wide, the user's own (userFontStore()) per user.
    virtual FontStore& store(InstallPlace place);
    // The way to the place, asked anew every time: the places' kind first (a path of the wrong
    // kind would otherwise read as missing rights), then the rights of this process, then, for the
    // machine-wide place only, whether the way through polkit exists (the user's own places are
    // never changed as root).
    virtual WayDecision decide(InstallPlace place);
    // How the helper is started for `request`: pkexec with the helper and its command line.
    virtual HelperCommand helperCommand(const FontHelperRequest& request) const;
};

// The ways of this process: its font store (fontStore()) and pkexec.
ChangeWays& processChangeWays();

// The machine-wide place's problem and way, as processChangeWays() decides them; for callers
// without a place of their own (the command line). The windows' rights test is the install job's
// decision (FamilyInstallJob), made anew at every toggle.
FontResult fontPlacesProblem();
ChangeWay changeWay();
