#pragma once
// The install toggle shared by the cover-flow and the list window: the rights test, whether the
// format choice is offered, which format a choice means, and the toggle itself. Showing the rights
// message is the window's part.

#include "fontservice/FontResult.h"
#include "fontservice/PolkitHelper.h"

#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class QProcess;
class TFontObject;

enum class InstallFormat { TrueType, OpenType };

// Whether the Fonts folder and the registry's places are of the right kind (or can be created):
// ok, or an error whose text names the offending path (a file where the Fonts folder belongs, a
// directory where the registry or its lock belongs, ...). Asked before isAdmin(), whose "no" would
// be misleading then.
FontResult fontPlacesProblem();

// How this process can change the fonts: itself (root, or a Fonts folder and registry it may write
// or create), through polkit (pkexec, the helper beside the program, and a polkit action installed
// for that helper), or not at all.
enum class ChangeWay { Direct, Polkit, None };
ChangeWay changeWay();

// Whether this process may install fonts, directly or through polkit (which may still say no).
// Asked anew at every toggle.
bool isAdmin();

// Whether the collection at baseDir (ending with "/") has an "opentype" directory (letter case
// ignored); its content is not looked at.
bool checkFormatChoice(const QString& baseDir);

// The format a choice box means: OpenType only when the entry at currentIndex is named
// "ItmOpenType"; any other entry, or an index outside the list, means TrueType.
InstallFormat installFormatOf(const QStringList& entryNames, int currentIndex);

struct ToggleOutcome {
    FontResult result;      // the family operation's outcome
    bool installed = false; // a fresh checkInstalled() after the toggle
    bool refused = false;   // through polkit: it said no or its dialog was dismissed; nothing changed
};

// Uninstalls a family that counts as installed, else installs it in `format`: in this process
// when it may change the places itself, else through polkit, waiting for the helper (and so for
// the desktop's dialog). The caller has tested fontPlacesProblem() and isAdmin() first.
ToggleOutcome toggleInstall(TFontObject& font, InstallFormat format);

// The toggle through polkit for callers that go on while it runs (the windows): pkexec with the
// helper as a child process, not yet started, asked to uninstall the family when it counts as
// installed, else to install it in `format`. Once it has ended (or failed to start),
// finishToggleThroughPolkit() tells the outcome from how it ended and what it wrote.
std::unique_ptr<QProcess> toggleThroughPolkit(const TFontObject& font, InstallFormat format);
ToggleOutcome finishToggleThroughPolkit(const TFontObject& font, QProcess& helper);
