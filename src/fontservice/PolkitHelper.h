#pragma once
// The way an ordinary user changes the system's fonts: pkexec starts the font helper
// (lettrino-fonts) as root once polkit said yes (the desktop's password dialog), and the helper
// makes the change with the caller's rights for reading (CallerIdentity.h). The helper is told
// only the operation, the collection directory, the family names and the format; it reads
// everything else itself.

#include <QProcess>
#include <QString>
#include <QStringList>

inline constexpr char kPkexecPath[] = "/usr/bin/pkexec";
// polkit reads actions from here only.
inline constexpr char kPolkitActionsDir[] = "/usr/share/polkit-1/actions";

// The helper beside this program (lettrino and lettrino-fonts are installed side by side), or
// the one named by LETTRINO_FONTS_HELPER (absolute; for running from the build tree, where they
// lie apart). The path pkexec is given; polkit's action must name exactly it.
QString fontsHelperPath();

// Whether an action in `actionsDir` names `helper` as the program pkexec runs for it
// (the annotation org.freedesktop.policykit.exec.path).
bool polkitActionCovers(const QString& helper,
                        const QString& actionsDir = QString::fromLatin1(kPolkitActionsDir));

// Whether the way through polkit exists: pkexec, the helper, and an action that covers it.
bool polkitWayExists(const QString& helper = fontsHelperPath());

enum class FontChange { Install, Uninstall };

// How the helper answers: lines for people (a family's state, errors on its error output), or
// result lines for the program that started it (--result-lines).
enum class HelperAnswer { Text, ResultLines };

struct FontHelperRequest {
    FontChange change = FontChange::Install;
    QString collectionDir; // absolute
    QStringList families;
    bool openType = false; // install only
    HelperAnswer answer = HelperAnswer::Text;
};

// pkexec's arguments for the request: the helper, then its own command line.
QStringList pkexecArguments(const QString& helper, const FontHelperRequest& request);

enum class HelperOutcome {
    Done,    // every family wholly changed
    Failed,  // the helper ran and reported a failure (its error output says which)
    Refused, // polkit said no or the dialog was dismissed, or the helper found no rights
};

// What the helper's end means: 0 done; 77 (the helper's "no rights"), 126 (pkexec: dialog
// dismissed) and 127 (pkexec: not authorized) refused; anything else, or a crash, failed.
HelperOutcome helperOutcome(QProcess::ExitStatus status, int exitCode);
