#pragma once
// The cover-flow window, the application's main window for the whole run (also while it is hidden
// behind the list window): a black 3D viewport with the logo in its top right corner, the cover
// flow below it, and along the bottom the track bar over the button row.
//
// The window keeps its layout and its handlers; the covers, the current index and their
// arrangement are the cover flow's (CoverFlowController). Every move ends in SetCoverIndex, and
// every move that does not come from the track bar sets the track bar's value to the new index.

#include "browse/ButtonRow.h"
#include "browse/FontFolderOpening.h"
#include "browse/HiddenTexts.h"
#include "browse/WheelNotches.h"
#include "collection/Catalogue.h"
#include "coverflow/CoverArrangement.h"
#include "coverflow/CoverFlowController.h"
#include "scene3d/SceneTypes.h"

#include <QWidget>

#include <optional>

class BrowseController;
class ContinuousTrackBar;
class FormatChoiceEntry;
class FamilyListModel;
class CoverFlowFind;
class CoverFlowFocus;
class FilteredFamilies;
class PictureCaches;
class QComboBox;
class QImage;
class QKeyEvent;
class QLabel;
class QPushButton;
class QWheelEvent;
class TButtonBar;
class Element2D;
class TImage3D;
class TLayout3D;
class Viewport3D;
class YourTextControl;

class TFrmMain : public QWidget {
    Q_OBJECT
    Q_PROPERTY(float Distance READ Distance WRITE setDistance)
    Q_PROPERTY(float Distance2 READ Distance2 WRITE setDistance2)
    Q_PROPERTY(float Distance3 READ Distance3 WRITE setDistance3)
    Q_PROPERTY(float angle READ angle WRITE setAngle)
public:
    // `pictures` decode the covers' pictures; they outlive the window.
    explicit TFrmMain(PictureCaches& pictures, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // The caption of the stored layout; also the title of the start-up messages.
    static QString designCaption();
    // Creation handler: the start-up check (with the look-up on the media when the base directory
    // holds no collection, StartupCollection.h), then the window's set-up in its fixed order. When it
    // ends the run (no collection, or a broken one), startupExitCode() holds the process's status.
    void FormCreate(QObject* Sender);
    std::optional<int> startupExitCode() const { return fStartupExitCode; }

    // Whether setup.lng, sys/logo.png and sys/fonts.txt exist as files under the base directory
    // (letter case ignored). Fixes the base directory for the rest of the run.
    bool checkBaseFiles();

    // The families of the catalogue, in catalogue order.
    const FontObjects& fl() const { return FontList; }
    // The one model of those families, which the covers show and the list window shows too; null
    // until the catalogue has been read.
    FamilyListModel* families() const { return fFamilies; }
    // The "Your text" field (Ctrl+T); null before set-up.
    YourTextControl* yourText() const { return fYourText; }
    // Whether the format choice is offered, as set at creation (also while the window is hidden).
    FormatChoice formatChoice() const;

    // Builds the covers from FontList and makes the fourth family (or the last of fewer) current.
    void CreateCover();
    // Makes cover AIndex (clamped) current, slides the covers and names the current family's action
    // on the install button; a request for the index already current does nothing at all.
    void SetCoverIndex(int AIndex);
    // SetCoverIndex, or with Always the arrangement applied anew for an unchanged index.
    void SetCoverIndex(int AIndex, CoverFlowController::Request request);
    // The index of the current cover in the row.
    int coverIndex() const;
    // The row shows other families now (a writing system was chosen): the track bar spans them
    // and the current family is named anew.
    void rowChanged();
    // Places the cover flow and the logo for the viewport's size.
    void FormResize(QObject* Sender);

    // Handlers. Key is a Qt::Key code, KeyChar the typed character (null for keys that type none).
    void CoverFlowKeyDown(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    void CoverFlowMouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta, bool& Handled);
    void DoCoverMouseDown(Element2D* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X,
                          float Y);
    // Toggles the family whose picture was double-clicked. Deliberately set on no cover: a double
    // click on a cover only makes it current, and the install button stays the one way to toggle.
    void DoDblClick(Element2D* Sender);
    void Viewport3DClick(QObject* Sender);
    void TrackBarChange(QObject* Sender);
    void TrackBarKeyDown(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    // The details of the current family, over this window.
    void btnDetailsClick(QObject* Sender);
    // Toggles the current family; its cover's mark shows the family's state afterwards, also when
    // the toggle was refused.
    void BtnInstallClick(QObject* Sender);
    // Installs or uninstalls the family (with the messages of a refused or failed toggle) and names
    // the next action on the install button. Through polkit the toggle ends later, while the window
    // goes on.
    void toggleFontInstall(TFontObject& font);

    // Geometry of the arrangement; each setter stores the value and re-applies the arrangement.
    float Distance() const;
    void setDistance(float value);
    float Distance2() const;
    void setDistance2(float value);
    float Distance3() const;
    void setDistance3(float value);
    float angle() const;
    void setAngle(float value);
    // Y of the cover flow's origin: the logo's height plus a picture's height once covers exist.
    float coverTop() const { return fcovertop; }

    // The cover flow's own state: the covers, the current index, their arrangement.
    CoverFlowController* coverFlow() const { return fCoverFlow; }

    // The button row's manager.
    TButtonBar* buttonBar() const { return fbuttonbar; }
    // What the window does with its families: the current one, the toggle, the details; null until
    // the catalogue has been read.
    BrowseController* browse() const { return fBrowse; }

    // Components of the layout, named as the shared code looks them up.
    ::Viewport3D* Viewport3D = nullptr;
    TLayout3D* CoverFlow = nullptr;
    QWidget* RecBottomControls = nullptr;
    QPushButton* BtnInstall = nullptr;
    QWidget* RecUrlButtons = nullptr;
    QPushButton* BtnAbout = nullptr;
    ContinuousTrackBar* TrackBar = nullptr;
    ButtonRow* LayButtons = nullptr;
    QWidget* LayTrackBar = nullptr;
    QWidget* RecButtons = nullptr;
    TImage3D* ImgLogo = nullptr;
    QWidget* _Strings_For_Translation = nullptr;
    QLabel* TxtInstallFont = nullptr;
    QLabel* TxtUninstallFont = nullptr;
    QLabel* TxtNeedAdmin = nullptr;
    QLabel* TxtRunOnlyFromCD = nullptr;
    QComboBox* ComInstallFormat = nullptr;
    FormatChoiceEntry* ItmTrueType = nullptr;
    FormatChoiceEntry* ItmOpenType = nullptr;
    QPushButton* btnDetails = nullptr;
    // Over the bottom controls: says when the current family is also on this computer from
    // elsewhere than Lettrino; hidden otherwise.
    QLabel* LblAlsoInstalled = nullptr;
    // Holds the keyboard focus for CoverFlow, which is no widget, and shows that it has it.
    CoverFlowFocus* CoverFlowKeys = nullptr;

    // Where the paths of a drop go (a new run of the program unless replaced).
    void setDropOpener(DropOpener opener) { fOpenDropped = std::move(opener); }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Font files or folders dropped on the window open in a new window (through the drop opener).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The jump to a family by a typed character (InitialJump.h): whether one was found, and its
    // index in `index`.
    bool findFontByKey(QChar KeyChar, int& index) const;
    void LoadFonts();
    void loadLogo();
    // `logo` drawn at `drawnSize`, which it may be smaller than.
    void setLogo(const QImage& logo, QSize drawnSize);
    // A collection that is present but cannot be used: tells the user why (in the user's language)
    // and ends the run with 1.
    void refuseCollection(const QString& problem);
    // Docks the bottom controls to the viewport's bottom edge and the focus holder over it.
    void layOutBottomControls();
    // The whole window, scene and controls, drawn at `scale` times its stored size (974 x 556):
    // for a larger desktop text, or smaller to show whole on a small screen.
    void setLayoutScale(double scale);
    // The button row's layout in its window's text (the links built anew, the captions measured).
    void layOutRow();
    // The geometry setters: the arrangement applied anew for the same current cover.
    void setCoverGeometry(const CoverGeometry& geometry);
    void focusCoverFlow();
    // Where the current cover's picture stands, for the focus mark.
    void updateFocusMark();
    // The wheel over the viewport: over a cover or the cover flow's own rectangle it moves the flow.
    bool routeWheel(QWheelEvent* event);

    FontObjects FontList;
    FamilyListModel* fFamilies = nullptr;
    float fcovertop = 270;
    // How much larger than its stored size the window is drawn (setLayoutScale).
    double fScale = 1;
    TButtonBar* fbuttonbar = nullptr;
    BrowseController* fBrowse = nullptr;
    // The families the row shows (all, or those of the chosen writing system), and the find.
    FilteredFamilies* fShown = nullptr;
    CoverFlowFind* fFind = nullptr;
    HiddenTexts fTexts;
    CoverFlowController* fCoverFlow = nullptr;
    YourTextControl* fYourText = nullptr;
    WheelNotches fWheel;
    std::optional<int> fStartupExitCode;
    DropOpener fOpenDropped = openInNewWindow;
};

// Set to the main window before its creation handler runs.
extern TFrmMain* FrmMain;
