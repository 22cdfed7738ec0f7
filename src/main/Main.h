#pragma once
// The main window: the cover-flow window of the collection and the application's main window for
// the whole run, also while it is hidden behind the list window.
//
// The cover flow: one cover per family of the catalogue under CoverFlow, the current one (index
// gCoverIndex) facing the viewer under the logo, the others turned to either side and further back
// (coverPlace), every change of the current cover animated over half a second.

#include "font/Catalogue.h"
#include "main/CoverArrangement.h"
#include "platform/scene3d/SceneTypes.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QSlider;
class TElement2D;
class TImage3D;
class TLayout3D;
class Viewport3D;

// The index of the current cover, one for the process; 0 until the covers exist.
extern int gCoverIndex;

class TFrmMain : public QWidget {
    Q_OBJECT
    Q_PROPERTY(float Distance READ Distance WRITE setDistance)
    Q_PROPERTY(float Distance2 READ Distance2 WRITE setDistance2)
    Q_PROPERTY(float Distance3 READ Distance3 WRITE setDistance3)
    Q_PROPERTY(float angle READ angle WRITE setAngle)
public:
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    // The caption of the stored layout; also the title of the start-up messages.
    static QString designCaption();

    // Creation handler: the start-up check, then the translations, the logo, the catalogue and
    // the covers. When it ends the run (missing or broken collection), startupExitCode() holds the
    // process's status.
    void FormCreate(QObject* Sender);
    std::optional<int> startupExitCode() const { return FStartupExitCode; }

    // Whether setup.lng, sys/logo.png and sys/fonts.txt exist as files under the base directory
    // (letter case ignored). Fixes the base directory for the rest of the run.
    bool checkBaseFiles();

    // The families of the catalogue, in catalogue order; the list window shows these too.
    const TFontList& fl() const { return FontList; }

    // Where the window goes on a screen of the given size: a window wider than the screen gets the
    // screen's width, its height never changes, and it is centred (a negative top when it is
    // taller than the screen).
    static QRect fitToScreen(QSize window, QSize screen);

    // Builds one cover per family of FontList under CoverFlow (the old ones are freed), then makes
    // the fourth family (or the last of fewer) current. Pictures are not read here beyond the
    // cover size and those around the first current cover: covers read theirs when they come near
    // the screen.
    void CreateCover();
    // Makes cover AIndex (clamped to the covers) current and animates every cover to its place
    // around it; a request for the index already current does nothing, not even the clamping.
    void SetCoverIndex(int AIndex);
    // Places the cover flow and the logo for the viewport's size.
    void FormResize(QObject* Sender);
    // Every cover's press handler: the pressed cover becomes current.
    void DoCoverMouseDown(TElement2D* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X,
                          float Y);
    // The track bar moved: its value becomes the current index.
    void TrackBarChange(QObject* Sender);

    // The install button names what a press would do for a family in this state. Stands in for the
    // button bar's updateInstallBtn until the button row exists.
    void updateInstallBtn(bool checked);

    // Geometry of the arrangement; each setter stores the value and re-applies the arrangement.
    float Distance() const { return fdist; }
    void setDistance(float value);
    float Distance2() const { return fdist2; }
    void setDistance2(float value);
    float Distance3() const { return fdist3; }
    void setDistance3(float value);
    float angle() const { return fangle; }
    void setAngle(float value);
    // Y of the cover flow's origin: the logo's height plus a picture's height once covers exist.
    float coverTop() const { return fcovertop; }

    // Components of the layout, named as the shared code looks them up.
    ::Viewport3D* Viewport3D = nullptr;
    TLayout3D* CoverFlow = nullptr;
    QPushButton* BtnInstall = nullptr;
    QSlider* TrackBar = nullptr;
    TImage3D* ImgLogo = nullptr;
    QWidget* _Strings_For_Translation = nullptr;
    QLabel* TxtInstallFont = nullptr;
    QLabel* TxtUninstallFont = nullptr;
    QLabel* TxtNeedAdmin = nullptr;
    QLabel* TxtRunOnlyFromCD = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadFonts();
    void loadLogo();
    // A collection that is present but cannot be used: tells the user and ends the run with 1.
    void refuseCollection(const QString& germanProblem, const QString& englishProblem);
    void fitAndCentreOnScreen();
    // Places the track bar and the install button along the viewport's bottom edge.
    void layOutBottomControls();
    // Re-applies the arrangement for the current index (the geometry setters).
    void reapplyArrangement();
    // The picture size all covers get: from the first family whose picture is readable.
    QSize coverSizeSource() const;
    // Starts decoding the pictures of the covers around `index` (and between `from` and it when the
    // way is short), so that covers coming on screen have theirs.
    void prefetchAround(int from, int index);
    void focusCoverFlow();

    TFontList FontList;
    float fdist = 1.2f;
    float fdist2 = 0.65f;
    float fdist3 = 450;
    float fangle = 70;
    float fcovertop = 270;
    std::optional<int> FStartupExitCode;
};

// Set to the main window before its creation handler runs.
extern TFrmMain* FrmMain;
