#pragma once
// What a browsing window does with the families it shows, the same in both windows: it keeps the
// current family (the current cover, the selected tile), so that the install button names what a
// press would do for it; it runs the install toggle as jobs, with the messages of a toggle that
// could not be done; it opens the details dialog.
//
// The toggle: a family installed anywhere is removed from where it is installed (the user's own
// places first, then the machine-wide ones); any other family is installed for all users, and when
// that is not possible (no rights, no polkit action, polkit says no, its dialog is dismissed) the
// rights message offers to install it just for the user instead. A family without files of the
// format chosen installs the format it has; the install button's caption names that format.
//
// The window tells which family is current and passes its buttons' clicks on. After a toggle the
// controller sets the family's new state in the families model, which the covers' and the tiles'
// marks follow, and the caption when the family is still current. One toggle at a time: while one
// runs (through the helper, while the desktop asks for a password) the install button is disabled
// and further toggles are passed over; the window goes on meanwhile.

#include "browse/InstallMessages.h"
#include "install/ChangeWays.h"
#include "install/FamilyInstallJob.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

class ButtonRow;
class FamilyListModel;
class QLabel;
class QWidget;
class TButtonBar;
class TFontObject;

// How a toggle ended.
enum class ToggleEnd {
    Ran,     // a job ran (wholly or not); the model holds the family's state afterwards
    Refused, // nothing was changed: the places were unusable, the rights lacking (and no install
             // just for the user was wanted), polkit said no, or the family had no files
    Ignored, // another toggle of this window was still running, or there was no family to toggle
};

class BrowseController : public QObject {
    Q_OBJECT
public:
    // The controller of `window` (its title heads the messages, which it owns) over `families`,
    // with the window's row and bar. All of them outlive the controller, which is a child of
    // `window`; `ways` reaches the font places (processChangeWays() unless a test says otherwise).
    BrowseController(QWidget* window, FamilyListModel* families, ButtonRow* row, TButtonBar* bar,
                     ChangeWays& ways = processChangeWays());
    ~BrowseController() override;

    FamilyListModel* families() const { return fFamilies; }

    // The current family's row, -1 for none.
    int currentRow() const { return fCurrent; }
    TFontObject* currentFamily() const;
    // Makes `row` current; the install button names what a press would do for it, its state asked
    // of the system anew. An unknown row (-1: no selection) makes none current and leaves the
    // caption as it is.
    void setCurrentRow(int row);

    // The install toggle of the family of `row` (see above). Ends in toggleEnded, at once when
    // every change is made directly, later through the helper.
    void toggleInstall(int row);
    // The job running now, or null.
    FamilyInstallJob* runningToggle() const { return fJob; }

    // The details dialog for the family of `row`, over the window; nothing for an unknown row.
    // It says when the family is also on this computer from elsewhere.
    void showDetails(int row);

    // The window's line that says when the current family is also on this computer from elsewhere
    // than Lettrino (null: none); it is shown only then.
    void setAlsoInstalledLine(QLabel* line);

Q_SIGNALS:
    void toggleEnded(int row, ToggleEnd end);

private:
    // One toggle: its family, what it does, the places still to visit, and what they came to.
    struct Toggle {
        int row = -1;
        TFontObject* font = nullptr;
        FamilyInstallJob::Action action = FamilyInstallJob::Action::Install;
        InstallFormat format = InstallFormat::TrueType;
        QList<InstallPlace> places; // still to visit, in order
        bool changed = false;       // some job ran
        bool removedForYou = false; // the user's own copy went
    };

    void startStep();
    void stepDone(FamilyInstallJob& job);
    void endToggle(ToggleEnd end);
    // The rights message that offers the install just for the user; whether it was chosen.
    bool offerJustForMe(const QString& family, NoRightsBecause why) const;
    // Tells what a job that ran but did not wholly succeed came to.
    void reportFailure(const FamilyInstallJob& job, InstallPlace place) const;
    void updateCaption(const TFontObject& font, bool installed);
    void showMessage(const QString& text, const QString& details = QString()) const;
    void updateAlsoInstalled();
    // Asked before an install of a family this computer already has from elsewhere: whether to
    // install it anyway.
    bool installAnyway(int row) const;

    QPointer<QWidget> fWindow;
    FamilyListModel* fFamilies = nullptr;
    QPointer<ButtonRow> fRow;
    QPointer<TButtonBar> fBar;
    ChangeWays& fWays;
    int fCurrent = -1;
    std::optional<Toggle> fToggle;
    QPointer<FamilyInstallJob> fJob;
    QPointer<QLabel> fAlsoInstalled;
};
