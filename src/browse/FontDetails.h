#pragma once
// The details dialog: how many styles a font family has and the file of each, and where it is
// installed, over the window that opened it; beside them, what each style's own file says of
// itself, a "Your text" field and the waterfall of that text in every style (FamilySpecimen), whose
// fonts are let go when the dialog closes.

#include "install/InstallFormat.h"

#include <QDialog>
#include <QPoint>

class FamilySpecimen;
class QLabel;
class QListWidget;
class QPushButton;
class TFontObject;

// The dialog's title from its (translated) format: the first "%s" becomes the family name and the
// first "%d" the number of styles; nothing else of the format is interpreted, so any text is safe.
QString formatDetailsTitle(const QString& format, const QString& name, qsizetype count);

// Where the family is installed and in which format, asked of both places anew: "Installed for all
// users (TrueType).", "Installed for you (OpenType).", both, or "Not installed.".
QString installedWhereText(const TFontObject& font);

class TFrmFontDetails : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFontDetails(QWidget* parent = nullptr);
    ~TFrmFontDetails() override;

    // Creation handler: translates the dialog with the section "Details".
    void FormCreate(QObject* Sender);
    // Places the dialog over `Sender` like the About dialog, then shows it modally; 1 when closed
    // with its button or Escape (Return does not close it), 0 by the close box.
    int ShowModalWindow(QWidget* Sender);
    // Fills the title, the list (one line per variant: its file name, empty for a variant record of
    // fewer than three fields), where the family is installed (txtInstalledWhere, made on first
    // use: after the translation walk, which never sees it) and the styles' own files in `format`
    // (else the one present) for `font`, then ShowModalWindow(sender).
    int ShowFontDetails(QWidget* sender, const TFontObject& font,
                        InstallFormat format = InstallFormat::TrueType);

    // The dialog's client size: the stored layout's 249 x 271 for its own controls, widened and
    // lengthened for the styles' own files beside them.
    static constexpr QSize kClientSize{820, 600};

    // The line under the list that says the family is also on this computer from elsewhere; the
    // close button moves down by it while it has a text, and back when the text is empty.
    void setAlsoInstalled(const QString& notice);

    QWidget* Rectangle1 = nullptr;
    QLabel* txtTitle = nullptr;
    QPushButton* BtnClose = nullptr;
    QLabel* txtTitleFormatted = nullptr;
    QListWidget* ListBox1 = nullptr;
    QLabel* txtAlsoInstalled = nullptr;
    QLabel* txtInstalledWhere = nullptr;
    FamilySpecimen* Specimen = nullptr; // from the first opening on

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The close button's place without the notice.
    QPoint fCloseWithoutNotice;
    // How much larger than its stored layout the dialog is drawn (the desktop's text scale).
    double fScale = 1;
};

// Set to the details dialog before its creation handler runs.
extern TFrmFontDetails* FrmFontDetails;
