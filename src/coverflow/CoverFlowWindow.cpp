#include "coverflow/CoverFlowWindow.h"

#include "browse/BrowseController.h"
#include "browse/ButtonBar.h"
#include "browse/ButtonRow.h"
#include "browse/FamilyListModel.h"
#include "browse/FamilySearch.h"
#include "browse/FilteredFamilies.h"
#include "browse/FindBar.h"
#include "browse/FontFolderOpening.h"
#include "browse/HiddenTexts.h"
#include "browse/InitialJump.h"
#include "browse/ProgramFont.h"
#include "browse/ScreenFit.h"
#include "browse/StartupCollection.h"
#include "browse/TypedChar.h"
#include "browse/WindowCaption.h"
#include "browse/YourTextControl.h"
#include "collection/CollectionLookup.h"
#include "collection/CollectionPicture.h"
#include "collection/FontObject.h"
#include "collection/globals.h"
#include "coverflow/ContinuousTrackBar.h"
#include "coverflow/CoverFlowAccessible.h"
#include "coverflow/CoverFlowFind.h"
#include "coverflow/CoverFlowFocus.h"
#include "coverflow/CoverFlowLog.h"
#include "coverflow/CoverFont.h"
#include "coverflow/CoverKeys.h"
#include "install/InstallFormat.h"
#include "picturecache/PictureCaches.h"
#include "scene3d/Element2D.h"
#include "scene3d/Image3D.h"
#include "scene3d/Layout3D.h"
#include "scene3d/ScreenSpace.h"
#include "scene3d/Viewport3D.h"
#include "styles/LayoutLooks.h"
#include "styles/ProgramStyles.h"
#include "styles/WindowTheme.h"
#include "translations/GlobalTranslations.h"
#include "translations/TranslatedFiles.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

TFrmMain* FrmMain = nullptr;

namespace {

const QSize kClientSize(974, 556);
// A folder of font files' logo, its name: at most as large as a collection's logo is drawn for.
const QSize kFolderLogoSize(420, 90);

// The bottom controls as the layout has them (at the window's scale of 1): a band 124 high along
// the viewport's bottom edge, the track bar centred in its top 41 pixels, the button row along its
// bottom edge.
constexpr int kBottomBandHeight = 124;
constexpr int kTrackBarBandHeight = 41;
const QSize kTrackBarSize(421, 24);

QWidget* addPlainWidget(QWidget* parent, const char* name) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TFrmMain::TFrmMain(PictureCaches& pictures, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(designCaption());
    // A fixed border with the system menu and minimise, as the layout was drawn for one size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientSize);
    // Font files and folders dropped on the window open as a collection.
    setAcceptDrops(true);

    Viewport3D = new ::Viewport3D(pictures, this);
    Viewport3D->setObjectName(QStringLiteral("Viewport3D"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Viewport3D);
    Viewport3D->setBackgroundColor(styles::coverFlowViewportBackground());
    Viewport3D->installEventFilter(this);

    // The scene: the logo in the top right corner, the cover flow below it; both are placed by
    // FormResize once the logo's and the covers' sizes are known.
    ImgLogo = new TImage3D(this);
    ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
    ImgLogo->setParent3D(Viewport3D->root());
    ImgLogo->setPosition(QVector3D(487, 215.5f, 0));
    ImgLogo->setSize(250, 200);
    ImgLogo->setMouseMode(MouseMode::Ignores);
    ImgLogo->setDepthWrite(DepthWrite::Off);
    CoverFlow = new TLayout3D(this);
    CoverFlow->setObjectName(QStringLiteral("CoverFlow"));
    CoverFlow->setParent3D(Viewport3D->root());
    CoverFlow->setPosition(QVector3D(487, 216, 0));
    CoverFlow->setSize(974, 431);
    fCoverFlow = new CoverFlowController(CoverFlow, Viewport3D, this);

    // Under the 2D controls, so that its mark never covers them.
    CoverFlowKeys = new CoverFlowFocus(Viewport3D);
    CoverFlowKeys->setKeyHandler([this](QKeyEvent* event) {
        int key = event->key();
        QChar keyChar = typedChar(event);
        CoverFlowKeyDown(CoverFlowKeys, key, keyChar, event->modifiers());
        // Nothing above the cover flow does anything with keys.
        event->accept();
    });

    // The 2D controls over the scene: the band along the bottom edge with the track bar and the
    // button row. It takes the wheel itself, so that a turn over it never moves the covers behind.
    RecBottomControls = addPlainWidget(Viewport3D, "RecBottomControls");
    RecBottomControls->installEventFilter(this);
    LayTrackBar = addPlainWidget(RecBottomControls, "LayTrackBar");
    TrackBar = new ContinuousTrackBar(LayTrackBar);
    TrackBar->setObjectName(QStringLiteral("TrackBar"));
    TrackBar->setFloatMaximum(100);
    TrackBar->installEventFilter(this);
    connect(TrackBar, &ContinuousTrackBar::floatValueChanged, this, [this] { TrackBarChange(TrackBar); });
    LayButtons = new ButtonRow(RowVariant::CoverFlowWindow, RecBottomControls);
    RecButtons = LayButtons->RecButtons;
    BtnInstall = LayButtons->BtnInstall;
    btnDetails = LayButtons->btnDetails;
    RecUrlButtons = LayButtons->RecUrlButtons;
    BtnAbout = LayButtons->BtnAbout;
    ComInstallFormat = LayButtons->ComInstallFormat;
    ItmTrueType = LayButtons->ItmTrueType;
    ItmOpenType = LayButtons->ItmOpenType;
    connect(LayButtons, &ButtonRow::installClicked, this, [this] { BtnInstallClick(BtnInstall); });

    connect(LayButtons, &ButtonRow::detailsClicked, this, [this] { btnDetailsClick(btnDetails); });

    // Never shown: the labels only carry texts through the translation for the code to read.
    fTexts = createHiddenTexts(this);
    _Strings_For_Translation = fTexts.panel;
    TxtInstallFont = fTexts.TxtInstallFont;
    TxtUninstallFont = fTexts.TxtUninstallFont;
    TxtNeedAdmin = fTexts.TxtNeedAdmin;
    TxtRunOnlyFromCD = fTexts.TxtRunOnlyFromCD;

    // The window's theme (its style book) and background: every control in it takes its look from
    // there.
    styles::applyCoverFlowWindowLook(this);
    // Ctrl+Q ends the program from the keyboard, as closing the window does.
    auto* quit = new QShortcut(QKeySequence::Quit, this);
    connect(quit, &QShortcut::activated, this, &QWidget::close);

    // As large as the desktop's text asks; the set-up makes it smaller where the screen is.
    setLayoutScale(desktopTextScale());
    // The viewport takes the window's client size now, so that the covers' start places and the
    // first placement use the real size rather than a default one.
    layout->activate();
    layOutBottomControls();
}

void TFrmMain::setLayoutScale(double scale) {
    fScale = scale;
    // The text in proportion; at the desktop's own scale the application's font is that already.
    if (scale != desktopTextScale())
        setFont(programFontAt(scale));
    else
        setFont(QFont());
    setFixedSize((QSizeF(kClientSize) * scale).toSize());
    Viewport3D->setSceneScale(scale);
    LayButtons->setLayoutScale(scale);
    // The track bar's groove and thumb as much larger as its place.
    styles::setLayoutScale(TrackBar, scale);
}

void TFrmMain::layOutRow() {
    LayButtons->setLinks(translatedSysFile(getBaseDir(), QStringLiteral("urls.txt")));
    LayButtons->layOut(TxtInstallFont->text(), TxtUninstallFont->text());
    LayButtons->sizeFormatChoice();
    // The choice's new width changes its centred place.
    fbuttonbar->layoutResize(this);
}

TFrmMain::~TFrmMain() {
    // The viewport and the track bar outlive this part of the window while the base class frees
    // the children.
    Viewport3D->removeEventFilter(this);
    RecBottomControls->removeEventFilter(this);
    TrackBar->removeEventFilter(this);
}

QString TFrmMain::designCaption() {
    return browsingWindowCaption();
}

bool TFrmMain::checkBaseFiles() {
    // The link list, the previews, the installed mark and the font folders are not tested.
    const QString missing = firstMissingBaseFile(getBaseDir());
    if (!missing.isEmpty())
        qCInfo(lcCoverFlow) << "start-up check: missing" << getBaseDir() + missing;
    return missing.isEmpty();
}

void TFrmMain::FormCreate(QObject* Sender) {
    Q_UNUSED(Sender);
    // Before anything else, and before any translation is read. Without a collection the media are
    // looked at and the user may choose one; otherwise the start-up message ends the run.
    // Font files or a folder of them named on the command line open as a collection of their own.
    std::optional<DroppedFonts> fontFolder = fontFilesOnCommandLine();
    if (fontFolder) {
        chooseBaseDir(fontFolder->folder);
    } else if (!checkBaseFiles()) {
        const std::optional<QString> found = findCollectionAtStartup(getBaseDir());
        if (!found) {
            fStartupExitCode = 0;
            return;
        }
        chooseBaseDir(*found);
        // The folder dialog also takes a folder of font files.
        if (!isCollectionFolder(*found))
            fontFolder = fontsAt({*found});
    }

    // The button bar first: it takes over the row's About button and places the format choice.
    fbuttonbar = new TButtonBar(this, LayButtons, fTexts);
    const QString base = getBaseDir();
    bool offerFormats = false;
    try {
        std::optional<OpenedFontFolder> opened;
        if (fontFolder) {
            // Its texts are set before the window is translated.
            opened = openFontFolder(*fontFolder, kFolderLogoSize);
            FontList = std::move(opened->families.families);
            offerFormats = opened->families.hasOpenType;
        }
        // Before any text is measured for the layout and before the covers and the link buttons
        // exist, which are never translated.
        getTranslations().TranslateForm(this, QStringLiteral("mainform"));
        if (opened) {
            setLogo(opened->logo, opened->logo.size());
        } else {
            loadLogo();
            LoadFonts();
            offerFormats = checkFormatChoice(base);
        }
    } catch (const TextFileError& error) {
        refuseCollection(tr("The file %1 cannot be read (%2).").arg(error.fileName(), error.reason()));
        return;
    }
    if (FontList.empty() && fontFolder) {
        refuseCollection(tr("The folder %1 holds no font file that can be shown.")
                             .arg(QDir::toNativeSeparators(fontFolder->folder)));
        return;
    }
    if (FontList.empty()) {
        const QString catalogue = findCollectionFile(base + QStringLiteral("sys/fonts.txt"));
        refuseCollection(tr("The font catalogue %1 contains no font family.").arg(catalogue));
        return;
    }
    // The one model of the families, which the covers show and the list window shows too.
    fFamilies = new FamilyListModel(FontList, this);
    connect(fFamilies, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                const bool installed = roles.contains(FamilyListModel::InstalledRole);
                const bool picture = roles.contains(FamilyListModel::PictureRole);
                for (int row = topLeft.row(); (installed || picture) && row <= bottomRight.row(); ++row) {
                    TCoverFont* cover = fCoverFlow->coverOfFamily(row);
                    if (cover && installed)
                        cover->updateIcon();
                    if (cover && picture)
                        cover->updatePicture();
                }
            });
    // For screen readers the track bar is the position among the families the covers show.
    TrackBar->setAccessibleName(tr("Font family"));
    TrackBar->setValueText([this](double value) {
        const QAbstractItemModel* shown = CoverFlowKeys->families();
        const int count = shown ? shown->rowCount() : 0;
        if (count == 0)
            return QString();
        const int row = std::clamp(int(std::nearbyint(value)), 0, count - 1);
        return familyPositionText(shown->index(row, 0).data(FamilyListModel::NameRole).toString(), row,
                                  count);
    });
    // Offered or not before any caption is set: a caption may name a format then.
    LayButtons->setFormatChoice(offerFormats ? FormatChoice::Offered : FormatChoice::NotOffered);
    fBrowse = new BrowseController(this, fFamilies, LayButtons, fbuttonbar);
    connect(fBrowse, &BrowseController::toggleEnded, this, [this](int row, ToggleEnd end) {
        // Also after a toggle that did not run: the mark shows what the registry says now.
        if (end != ToggleEnd::Ran)
            fFamilies->refreshInstalled(row);
    });
    // Made after the window's translation: its text is the program's own, not the collection's.
    LblAlsoInstalled = new QLabel(Viewport3D);
    LblAlsoInstalled->setObjectName(QStringLiteral("LblAlsoInstalled"));
    LblAlsoInstalled->setAlignment(Qt::AlignCenter);
    LblAlsoInstalled->hide();
    fBrowse->setAlsoInstalledLine(LblAlsoInstalled);
    // What the row shows, and the find over it (Ctrl+F); what they go by is read in the background
    // once the first frame is on the screen.
    FamilySearch& search = fFamilies->search();
    fShown = new FilteredFamilies(search, this);
    fShown->setSourceModel(fFamilies);
    CoverFlowKeys->setFamilies(fShown);
    fFind = new CoverFlowFind(*this, search, *fShown);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, fFind, &CoverFlowFind::open);
    connect(Viewport3D, &::Viewport3D::frameDrawn, &search, &FamilySearch::start, Qt::SingleShotConnection);
    CreateCover();
    fYourText =
        new YourTextControl(this, Viewport3D, fFamilies,
                            {[this] { return LayButtons->chosenFormat(); },
                             [this] { return fCoverFlow->coverPicture(); }, [this] { focusCoverFlow(); }});

    layOutRow();
    // Shown whole on a screen too small for it: smaller, as high as the screen's available area
    // and as wide as its button row needs, rather than running past the screen's bottom edge or
    // cutting the row. Wider scenery alone is cut at the sides as before.
    const QSize decoration = frameGeometry().size() - size();
    const double fit =
        scaleToFit(QSize(LayButtons->neededWidth(), height()) + decoration, primaryScreenArea());
    if (fit < 1) {
        qCInfo(lcCoverFlow) << "drawn at" << fScale * fit << "of its size to fit the screen";
        setLayoutScale(fScale * fit);
        layOutRow();
    }

    // Narrowed to the screen when wider, centred, its top-left corner on the screen; every change
    // of its bounds places the cover flow and the logo.
    fitAndCentreOnPrimaryScreen(this, FitHeight::Keep);
    layOutBottomControls();
    FormResize(this);
    CoverFlowKeys->setFocusPolicy(Qt::StrongFocus);
    // The keyboard goes as the window reads, from the top: the covers, the track bar, then the row.
    QWidget::setTabOrder(CoverFlowKeys, TrackBar);
    if (LayButtons->BtnInstall)
        QWidget::setTabOrder(TrackBar, LayButtons->BtnInstall);
    focusCoverFlow();
}

void TFrmMain::loadLogo() {
    // A translated name that is no plain file name counts as missing.
    const QString file = translatedSysFile(getBaseDir(), QStringLiteral("logo.png"));
    // Decoded here, as every frame shows it, but no larger than the largest screen (a larger one is
    // drawn at its own size in the scene, from fewer pixels), within the limits of every picture (a
    // JPEG of too many scans among them, refused at once). A missing or unreadable logo (a FIFO or
    // device among them, never waited on) leaves an empty logo of size 0 x 0.
    const QSize size = file.isEmpty() ? QSize() : readCollectionPictureSize(file);
    const QImage logo =
        size.isEmpty()
            ? QImage()
            : readCollectionPicture(file, PictureCaches::fitWithin(size, Viewport3D->pictures().drawLimit()));
    setLogo(logo, logo.isNull() ? QSize(0, 0) : size);
}

void TFrmMain::setLogo(const QImage& logo, QSize drawnSize) {
    ImgLogo->setBitmap(logo);
    ImgLogo->setSize(float(drawnSize.width()), float(drawnSize.height()));
}

void TFrmMain::CreateCover() {
    constexpr int kFirstCurrent = 3;
    fCoverFlow->createCovers(*fFamilies, kFirstCurrent,
                             [this](Element2D* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                    float x, float y) { DoCoverMouseDown(sender, button, shift, x, y); });
    fcovertop = ImgLogo->height() + float(fCoverFlow->coverPicture().height());
    // The index is 0 now, so that this request differs from it and the arrangement is applied.
    SetCoverIndex(kFirstCurrent);
    TrackBar->setFloatMaximum(fCoverFlow->count() - 1);
    TrackBar->setFloatValue(coverIndex());
    updateFocusMark();
}

FormatChoice TFrmMain::formatChoice() const {
    return LayButtons->formatChoice();
}

int TFrmMain::coverIndex() const {
    return fCoverFlow->currentIndex();
}

void TFrmMain::SetCoverIndex(int AIndex) {
    SetCoverIndex(AIndex, CoverFlowController::Request::IfChanged);
}

void TFrmMain::SetCoverIndex(int AIndex, CoverFlowController::Request request) {
    // The covers and the families go together; without a family for the index there is nothing to
    // name on the install button.
    if (fCoverFlow->count() > int(FontList.size()))
        return;
    if (!fCoverFlow->setCoverIndex(AIndex, request))
        return;
    if (fBrowse)
        fBrowse->setCurrentRow(fCoverFlow->familyRow(coverIndex()));
    CoverFlowKeys->setCurrentRow(coverIndex());
}

void TFrmMain::rowChanged() {
    TrackBar->setFloatMaximum(std::max(fCoverFlow->count() - 1, 0));
    TrackBar->setFloatValue(coverIndex());
    if (fBrowse)
        fBrowse->setCurrentRow(fCoverFlow->familyRow(coverIndex()));
    CoverFlowKeys->setCurrentRow(coverIndex());
}

void TFrmMain::setCoverGeometry(const CoverGeometry& geometry) {
    fCoverFlow->setGeometry(geometry);
    SetCoverIndex(coverIndex(), CoverFlowController::Request::Always);
}

float TFrmMain::Distance() const {
    return fCoverFlow->geometry().firstSideGap;
}

void TFrmMain::setDistance(float value) {
    CoverGeometry geometry = fCoverFlow->geometry();
    geometry.firstSideGap = value;
    setCoverGeometry(geometry);
}

float TFrmMain::Distance2() const {
    return fCoverFlow->geometry().sideGap;
}

void TFrmMain::setDistance2(float value) {
    CoverGeometry geometry = fCoverFlow->geometry();
    geometry.sideGap = value;
    setCoverGeometry(geometry);
}

float TFrmMain::Distance3() const {
    return fCoverFlow->geometry().sideDepth;
}

void TFrmMain::setDistance3(float value) {
    CoverGeometry geometry = fCoverFlow->geometry();
    geometry.sideDepth = value;
    setCoverGeometry(geometry);
}

float TFrmMain::angle() const {
    return fCoverFlow->geometry().sideTurn;
}

void TFrmMain::setAngle(float value) {
    CoverGeometry geometry = fCoverFlow->geometry();
    geometry.sideTurn = value;
    setCoverGeometry(geometry);
}

void TFrmMain::FormResize(QObject* Sender) {
    Q_UNUSED(Sender);
    if (Viewport3D->height() >= 10) {
        CoverFlow->setChannel(Object3D::Channel::PositionY, fcovertop);
        ImgLogo->setChannel(Object3D::Channel::PositionY, ImgLogo->height() / 2);
        ImgLogo->setChannel(Object3D::Channel::PositionX,
                            float(Viewport3D->sceneSize().width()) - ImgLogo->width() / 2);
    }
    // In the scene's units, which the window's scale makes larger or smaller than pixels.
    CoverFlow->setChannel(Object3D::Channel::PositionX, float(width() / fScale) / 2);
    updateFocusMark();
}

void TFrmMain::updateFocusMark() {
    if (!CoverFlowKeys)
        return;
    const QSize picture = fCoverFlow->count() > 0 ? fCoverFlow->coverPicture() : QSize();
    // The current cover stands unturned at depth 0, where a unit is a pixel: its picture is the
    // upper half of a 2h-high cover centred on the cover flow's origin, cut to whole pixels as the
    // viewport draws it.
    const QVector3D origin = CoverFlow->position();
    const QRectF inScene(origin.x() - float(picture.width()) / 2, origin.y() - float(picture.height()),
                         picture.width(), picture.height());
    const QRectF inPixels(Viewport3D->fromScene(inScene.topLeft()),
                          Viewport3D->fromScene(inScene.bottomRight()));
    CoverFlowKeys->setMarkedRect(
        QRect(QPoint(int(std::floor(inPixels.left())), int(std::floor(inPixels.top()))),
              QPoint(int(std::ceil(inPixels.right())) - 1, int(std::ceil(inPixels.bottom())) - 1)));
}

// ---- navigation --------------------------------------------------------------------------------

void TFrmMain::CoverFlowKeyDown(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift) {
    Q_UNUSED(Sender);
    // The modifiers are not looked at: Shift or Ctrl with an arrow moves like the arrow alone.
    Q_UNUSED(Shift);
    std::optional<int> wanted = coverKeyTarget(Key, coverIndex(), fCoverFlow->count());
    if (int found = 0; findFontByKey(KeyChar, found))
        wanted = found;
    if (!wanted)
        return;
    SetCoverIndex(*wanted);
    TrackBar->setFloatValue(coverIndex());
}

bool TFrmMain::findFontByKey(QChar KeyChar, int& index) const {
    // Among the families the row shows: all of them unless a writing system is chosen.
    const std::optional<int> found = fShown && fShown->isFiltered()
                                         ? familyIndexForKey(KeyChar, FontList, fShown->shownRows())
                                         : familyIndexForKey(KeyChar, FontList);
    if (found)
        index = *found;
    return found.has_value();
}

void TFrmMain::TrackBarKeyDown(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift) {
    Q_UNUSED(Sender);
    Q_UNUSED(Key);
    Q_UNUSED(Shift);
    if (int found = 0; findFontByKey(KeyChar, found)) {
        SetCoverIndex(found);
        TrackBar->setFloatValue(coverIndex());
    }
}

void TFrmMain::TrackBarChange(QObject* Sender) {
    Q_UNUSED(Sender);
    // Halves to the even neighbour (the rounding mode in effect); the thumb stays where it is.
    SetCoverIndex(int(std::nearbyint(TrackBar->floatValue())));
}

void TFrmMain::CoverFlowMouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta,
                                   bool& Handled) {
    Q_UNUSED(Sender);
    Q_UNUSED(Shift);
    Handled = true;
    // One cover per whole notch; small deltas of fine wheels add up until they make one. A turn
    // away from the user goes back.
    const int notches = fWheel.add(WheelDelta);
    if (notches == 0)
        return;
    SetCoverIndex(coverIndex() - notches);
    TrackBar->setFloatValue(coverIndex());
}

bool TFrmMain::routeWheel(QWheelEvent* event) {
    const QPointF at = event->position();
    const QSizeF viewport = Viewport3D->sceneSize();
    bool over = false;
    // Over a cover, wherever it stands.
    if (Object3D* object = Viewport3D->objectAt(at).object)
        over = object->parent3D() == CoverFlow;
    // Or over the cover flow's own rectangle around its origin.
    if (!over) {
        const QVector3D origin = CoverFlow->position();
        const QVector3D half(CoverFlow->width() / 2, CoverFlow->height() / 2, 0);
        const QRectF area(scene3d::projectPoint(origin - half, viewport),
                          scene3d::projectPoint(origin + half, viewport));
        over = area.contains(Viewport3D->toScene(at));
    }
    if (!over)
        return false;
    bool handled = false;
    CoverFlowMouseWheel(CoverFlow, event->modifiers(), event->angleDelta().y(), handled);
    return handled;
}

void TFrmMain::DoCoverMouseDown(Element2D* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                float X, float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (!Sender)
        return;
    // The picture's Tag is its family's row; the row may leave families out.
    SetCoverIndex(fCoverFlow->indexOfFamily(Sender->tag()));
    TrackBar->setFloatValue(coverIndex());
    focusCoverFlow();
}

void TFrmMain::DoDblClick(Element2D* Sender) {
    if (!Sender || Sender->tag() < 0 || Sender->tag() >= int(FontList.size()))
        return;
    toggleFontInstall(*FontList[std::size_t(Sender->tag())]);
}

void TFrmMain::Viewport3DClick(QObject* Sender) {
    Q_UNUSED(Sender);
    focusCoverFlow();
}

void TFrmMain::focusCoverFlow() {
    CoverFlowKeys->setFocus(Qt::OtherFocusReason);
}

// ---- buttons -----------------------------------------------------------------------------------

void TFrmMain::btnDetailsClick(QObject* Sender) {
    Q_UNUSED(Sender);
    fBrowse->showDetails(fCoverFlow->familyRow(coverIndex()));
}

void TFrmMain::BtnInstallClick(QObject* Sender) {
    Q_UNUSED(Sender);
    const int index = fCoverFlow->familyRow(coverIndex());
    if (index < 0 || index >= int(FontList.size()))
        return;
    toggleFontInstall(*FontList[std::size_t(index)]);
}

void TFrmMain::toggleFontInstall(TFontObject& font) {
    fBrowse->toggleInstall(fFamilies->rowOf(&font));
}

// ---- layout and events -------------------------------------------------------------------------

void TFrmMain::layOutBottomControls() {
    const int width = Viewport3D->width();
    const int height = Viewport3D->height();
    // As large as the window's scale makes them.
    const auto scaled = [this](double length) { return int(std::lround(length * fScale)); };
    const int bandHeight = scaled(kBottomBandHeight);
    const int trackBarBand = scaled(kTrackBarBandHeight);
    const QSize trackBar(scaled(kTrackBarSize.width()), scaled(kTrackBarSize.height()));
    CoverFlowKeys->setGeometry(0, 0, width, height);
    RecBottomControls->setGeometry(0, height - bandHeight, width, bandHeight);
    LayTrackBar->setGeometry(0, 0, width, trackBarBand);
    TrackBar->setGeometry(
        QRect(QPoint((width - trackBar.width()) / 2, (trackBarBand - trackBar.height()) / 2), trackBar));
    LayButtons->setGeometry(0, bandHeight - LayButtons->height(), width, LayButtons->height());
    // The caption line just above the band, the find bar above it, the "Your text" field above
    // the find bar's place.
    int barsBottom = height - bandHeight - scaled(4);
    if (LblAlsoInstalled) {
        const int lineHeight = LblAlsoInstalled->sizeHint().height();
        const int bandTop = height - bandHeight;
        LblAlsoInstalled->setGeometry(0, bandTop - lineHeight - 2, width, lineHeight);
        if (fFind) {
            fFind->place(width, bandTop - lineHeight - 2);
            barsBottom = fFind->bar()->y() - scaled(4);
        }
    }
    if (fYourText)
        fYourText->place(QRect(0, 0, width, barsBottom));
}

void TFrmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize(this);
}

void TFrmMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FormResize(this);
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Viewport3D) {
        switch (event->type()) {
        case QEvent::Resize:
            layOutBottomControls();
            FormResize(Viewport3D);
            break;
        case QEvent::Wheel:
            if (routeWheel(static_cast<QWheelEvent*>(event))) {
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // A press anywhere on the viewport gives the keys back to the covers.
            Viewport3DClick(Viewport3D);
            break;
        default:
            break;
        }
    } else if (watched == RecBottomControls && event->type() == QEvent::Wheel) {
        event->accept();
        return true;
    } else if (watched == TrackBar && event->type() == QEvent::KeyPress) {
        // Before the track bar's own keys, which then apply as well.
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = keyEvent->key();
        QChar keyChar = typedChar(keyEvent);
        TrackBarKeyDown(TrackBar, key, keyChar, keyEvent->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmMain::LoadFonts() {
    FontList = loadCatalogue(getBaseDir());
    qCInfo(lcCoverFlow) << FontList.size() << "families in the catalogue";
}

void TFrmMain::refuseCollection(const QString& problem) {
    qCWarning(lcCoverFlow) << "cannot start:" << problem;
    QMessageBox box(QMessageBox::Critical, designCaption(), problem, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    fStartupExitCode = 1;
}

void TFrmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedPaths(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFrmMain::dropEvent(QDropEvent* event) {
    const QStringList paths = droppedPaths(*event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    fOpenDropped(paths);
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    // The main window's end is the application's end, even with other windows still around.
    event->accept();
    QCoreApplication::quit();
}
