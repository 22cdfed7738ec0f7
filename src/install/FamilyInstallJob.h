#pragma once
// A family's install or uninstall as one operation with one result, in the manner of a KJob: made
// with what to do, where, and in which format, then start(); `result` tells once that it has
// ended, error() and errorText() what went wrong, files() what became of each variant's file.
//
// The job decides once, when it starts, how the place is reached (ChangeWays::decide): a place of
// the wrong kind or no way at all ends it at once with PlacesUnusable or NoRights, and nothing is
// changed. An install takes the format given when the family has files of it, else the other
// (formatToInstall); a family with neither ends it with NothingToInstall. Directly, the change is made within
// start() (on the calling thread, as it reads the collection), which emits `result` before it returns.
// Through the helper, start() returns at once and `result` follows when the helper has ended: the caller goes
// on meanwhile (the desktop may be asking for a password); the helper's answer is its result lines
// (ResultLines.h) and its exit status. Destroyed before it ended, the job ends its helper and emits nothing.

#include "install/ChangeWays.h"
#include "install/FamilyOperation.h"
#include "install/InstallFormat.h"

#include <QObject>

#include <memory>

class QProcess;
class TFontObject;

class FamilyInstallJob : public QObject {
    Q_OBJECT
public:
    // Toggle: uninstall a family that counts as installed in the job's place, else install it;
    // asked when the job starts, after the way has been decided.
    enum class Action { Install, Uninstall, Toggle };

    enum class Error {
        None,
        PlacesUnusable,   // a place of the wrong kind; errorText() names it; nothing changed
        NoRights,         // the place can be changed neither directly nor through polkit; nothing changed
        NothingToInstall, // the family has no font file of either format; nothing changed
        Refused,          // polkit said no, or its dialog was dismissed; nothing changed
        Incomplete,       // some file was not installed or removed; errorText() is the first failure
        HelperFailed,     // the helper could not be started, or ended without telling what it did
    };

    // `font` outlives the job. `ways` reaches the place (processChangeWays() unless a test says).
    FamilyInstallJob(TFontObject& font, Action action, InstallFormat format, InstallPlace place,
                     QObject* parent = nullptr);
    FamilyInstallJob(TFontObject& font, Action action, InstallFormat format, InstallPlace place,
                     ChangeWays& ways, QObject* parent = nullptr);
    ~FamilyInstallJob() override;

    // Once only; later calls do nothing.
    void start();
    // start(), then waits for the result (an event loop runs meanwhile when the helper works);
    // whether the job ended without an error.
    bool exec();

    bool isFinished() const { return fFinished; }
    Error error() const { return fError; }
    QString errorText() const { return fErrorText; }

    TFontObject& family() const { return fFont; }
    // The format given; once an install has started, the format it installs.
    InstallFormat format() const { return fFormat; }
    InstallPlace place() const { return fPlace; }
    // What the job does: the action given, a toggle resolved once the job has started.
    Action action() const { return fAction; }
    // How the place was reached: None before the start and when it could not be.
    ChangeWay way() const { return fWay; }
    // What became of each variant's file, once finished: directly, the operation's own outcome;
    // through the helper, what its result lines said (the family as a whole as an entry with an
    // empty file name).
    const QList<FileOutcome>& files() const { return fFiles; }
    // Whether the family counts as installed (in either place) once the job has ended, asked of the
    // registries anew.
    bool installedAfter() const { return fInstalledAfter; }

Q_SIGNALS:
    void result(FamilyInstallJob* job);

private:
    void runDirectly();
    void startHelper();
    void helperEnded();
    void finish(Error error, const QString& text);

    TFontObject& fFont;
    Action fAction;
    InstallFormat fFormat;
    InstallPlace fPlace;
    ChangeWays& fWays;
    ChangeWay fWay = ChangeWay::None;
    std::unique_ptr<QProcess> fHelper;
    bool fStarted = false;
    bool fFinished = false;
    Error fError = Error::None;
    QString fErrorText;
    QList<FileOutcome> fFiles;
    bool fInstalledAfter = false;
};
