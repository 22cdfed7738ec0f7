#pragma once
// What a browsing window does with the families it shows, the same in both windows: it keeps the
// current family (the current cover, the selected tile), so that the install button names what a
// press would do for it; it runs the install toggle as a job, with the messages of a toggle that
// could not be done; it opens the details dialog.
//
// The window tells which family is current and passes its buttons' clicks on. After a toggle the
// controller sets the family's new state in the families model, which the covers' and the tiles'
// marks follow, and the caption when the family is still current. One toggle at a time: while a
// job runs (through the helper, while the desktop asks for a password) the install button is
// disabled and further toggles are passed over; the window goes on meanwhile.

#include "install/ChangeWays.h"
#include "install/FamilyInstallJob.h"

#include <QObject>
#include <QPointer>

class ButtonRow;
class FamilyListModel;
class QLabel;
class QWidget;
class TButtonBar;
class TFontObject;

// How a toggle ended.
enum class ToggleEnd {
    Ran,     // the job ran (wholly or not); the model holds the family's state afterwards
    Refused, // the places were unusable or the rights lacking, or polkit said no: nothing changed
    Ignored, // another toggle of this window was still running, or there was no family to toggle
};

class BrowseController : public QObject {
    Q_OBJECT
public:
    // The controller of `window` (its title heads the messages, which it owns) over `families`,
    // with the window's row and bar, and the label with the window's translated rights message
    // (null: the layout's text). All of them outlive the controller, which is a child of `window`;
    // `ways` reaches the font places (processChangeWays() unless a test says otherwise).
    BrowseController(QWidget* window, FamilyListModel* families, ButtonRow* row, TButtonBar* bar,
                     const QLabel* rightsText, ChangeWays& ways = processChangeWays());
    ~BrowseController() override;

    FamilyListModel* families() const { return fFamilies; }

    // The current family's row, -1 for none.
    int currentRow() const { return fCurrent; }
    TFontObject* currentFamily() const;
    // Makes `row` current; the install button names what a press would do for it, its state asked
    // of the system anew. An unknown row (-1: no selection) makes none current and leaves the
    // caption as it is.
    void setCurrentRow(int row);

    // The install toggle of the family of `row`: unusable places or missing rights show their
    // message and change nothing (asked first, also without a family); then the family is
    // uninstalled when it counts as installed, else installed in the row's chosen format. Ends in
    // toggleEnded, at once when the change is made directly, later through the helper.
    void toggleInstall(int row);
    // The toggle running now, or null.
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
    void toggleDone(int row, FamilyInstallJob& job);
    void showMessage(const QString& text) const;
    void showRightsMessage() const;
    void updateAlsoInstalled();
    // Asked before an install of a family this computer already has from elsewhere: whether to
    // install it anyway.
    bool installAnyway(int row) const;

    QPointer<QWidget> fWindow;
    FamilyListModel* fFamilies = nullptr;
    QPointer<ButtonRow> fRow;
    QPointer<TButtonBar> fBar;
    QPointer<const QLabel> fRightsText;
    ChangeWays& fWays;
    int fCurrent = -1;
    QPointer<FamilyInstallJob> fJob;
    QPointer<QLabel> fAlsoInstalled;
};
