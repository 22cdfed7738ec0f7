#include "main/Main.h"

#include "globals/globals.h"
#include "langtools/GlobalTranslations.h"
#include "main/CoverFont.h"
#include "platform/picturecache/PictureCache.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Element2D.h"
#include "platform/scene3d/Image3D.h"
#include "platform/scene3d/Layout3D.h"
#include "platform/scene3d/Viewport3D.h"
#include "ui/UiLog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdlib>

TFrmMain* FrmMain = nullptr;
int gCoverIndex = 0;

namespace {

// The files without which the program refuses to start, tested in this order. The link list,
// the previews, the installed mark and the font folders are not among them.
const char* const BaseFiles[] = {"setup.lng", "sys/logo.png", "sys/fonts.txt"};

const QSize kClientSize(974, 556);

// Cover size when no family has a readable picture.
const QSize kDefaultCoverSize(200, 150);
constexpr double kSlideSeconds = 0.5;
// Pending events are let through while the covers are built at most this often: a pass of the
// event loop per cover would cost more than building the cover itself in a large collection.
constexpr qint64 kEventSliceMs = 4;
// Covers on either side of the current one whose pictures are read ahead: more than the screen
// shows, so that a step or two never brings a cover on screen before its picture.
constexpr int kPrefetchAround = 8;
// A move this short has the pictures of every cover it passes read ahead; a longer one (a drag of
// the track bar across the collection) only those around both ends.
constexpr int kPrefetchPath = 48;

// Memory follows what is on screen and near it: textures for this many covers, decoded pictures
// for this many families (more than the read-ahead around the current cover and a short way).
constexpr qint64 kKeptTextures = 48;
constexpr qint64 kKeptPictures = 96;
constexpr qint64 kMinimumBudgetBytes = 8ll * 1024 * 1024;
// While covers slide, the viewport reads ahead the pictures of the covers coming on screen within
// this time, at most this many at once: half the kept pictures, so the ones read ahead never push
// out those on screen or each other.
constexpr std::chrono::milliseconds kReadAheadHorizon(200);
constexpr int kReadAheadCovers = int(kKeptPictures / 2);

// The bottom controls as the layout has them: a band 124 high along the viewport's bottom edge,
// the track bar centred in its top 41 pixels, the button row below.
constexpr int kBottomBandHeight = 124;
const QSize kTrackBarSize(421, 24);
constexpr int kTrackBarTop = 8;
const QSize kInstallButtonSize(200, 32);
constexpr int kButtonRowTop = 39;

QString runOnlyFromCdText() {
    return QStringLiteral("Dieses Programm kann nur von einer CD-ROM aus gestartet werden");
}

QLabel* addHiddenText(QWidget* panel, const char* name, const QString& text, int top) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    label->move(0, top);
    return label;
}

} // namespace

TFrmMain::TFrmMain(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(designCaption());
    // A fixed border with the system menu and minimise, as the layout was drawn for one size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientSize);

    Viewport3D = new ::Viewport3D(this);
    Viewport3D->setObjectName(QStringLiteral("Viewport3D"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Viewport3D);
    Viewport3D->setBackgroundColor(Qt::black);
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

    // 2D controls over the scene.
    TrackBar = new QSlider(Qt::Horizontal, Viewport3D);
    TrackBar->setObjectName(QStringLiteral("TrackBar"));
    TrackBar->setRange(0, 100);
    TrackBar->setSingleStep(1);
    TrackBar->setPageStep(0);
    connect(TrackBar, &QSlider::valueChanged, this, [this] { TrackBarChange(TrackBar); });
    BtnInstall = new QPushButton(QStringLiteral("BtnInstall"), Viewport3D);
    BtnInstall->setObjectName(QStringLiteral("BtnInstall"));

    // Never shown: the labels only carry texts through the translation for the code to read.
    _Strings_For_Translation = new QWidget(this);
    _Strings_For_Translation->setObjectName(QStringLiteral("_Strings_For_Translation"));
    _Strings_For_Translation->setGeometry(48, 224, 169, 193);
    _Strings_For_Translation->hide();
    TxtInstallFont =
        addHiddenText(_Strings_For_Translation, "TxtInstallFont", QStringLiteral("Schrift installieren"), 0);
    TxtUninstallFont = addHiddenText(_Strings_For_Translation, "TxtUninstallFont",
                                     QStringLiteral("Schrift deinstallieren"), 24);
    TxtNeedAdmin = addHiddenText(
        _Strings_For_Translation, "TxtNeedAdmin",
        QStringLiteral(
            "Um Schriften zu (de)installieren müssen Sie dieses Programm als Administrator ausführen!"),
        48);
    TxtRunOnlyFromCD = addHiddenText(_Strings_For_Translation, "TxtRunOnlyFromCD", runOnlyFromCdText(), 72);

    // The viewport takes the window's client size now, so that the covers' start places and the
    // first placement use the real size rather than a default one.
    layout->activate();
    layOutBottomControls();
}

TFrmMain::~TFrmMain() {
    // The viewport outlives this part of the window while the base class frees the children.
    Viewport3D->removeEventFilter(this);
}

QString TFrmMain::designCaption() {
    return QStringLiteral("Lettrino Starter Edition");
}

bool TFrmMain::checkBaseFiles() {
    const QString base = getBaseDir();
    for (const char* name : BaseFiles) {
        const QString path = findCollectionFile(base + QLatin1String(name));
        if (!QFileInfo(path).isFile()) {
            qCInfo(lcUi) << "start-up check: missing" << path;
            return false;
        }
    }
    return true;
}

void TFrmMain::FormCreate(QObject* Sender) {
    Q_UNUSED(Sender);
    // Before anything else, and before any translation is read: the message is fixed German.
    if (!checkBaseFiles()) {
        QMessageBox box(QMessageBox::Information, designCaption(), runOnlyFromCdText(), QMessageBox::Ok);
        box.exec();
        FStartupExitCode = 0;
        return;
    }

    // Still to come in their places of this sequence: the button bar (first of all), translating
    // the window (after the translations), then the link buttons and the button row's layout
    // (before the window is fitted).
    try {
        getTranslations();
        loadLogo();
        LoadFonts();
    } catch (const TextFileError& error) {
        refuseCollection(
            QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(error.fileName()),
            QStringLiteral("The file %1 cannot be read (%2).").arg(error.fileName(), error.reason()));
        return;
    }
    if (FontList.empty()) {
        const QString catalogue = findCollectionFile(getBaseDir() + QStringLiteral("sys/fonts.txt"));
        refuseCollection(QStringLiteral("Der Schriftkatalog %1 enthält keine Schriftfamilie.").arg(catalogue),
                         QStringLiteral("The font catalogue %1 contains no font family.").arg(catalogue));
        return;
    }
    CreateCover();

    fitAndCentreOnScreen();
    // The window's bounds may not change when it is fitted; the places are set all the same.
    FormResize(this);
    focusCoverFlow();
    Viewport3D->setFocusPolicy(Qt::StrongFocus);
}

void TFrmMain::loadLogo() {
    TTranslations& translations = getTranslations();
    const QString name =
        translations.Translate(QString(), translations.Language(), QStringLiteral("logo.png"));
    const QString file = findCollectionFile(getBaseDir() + QStringLiteral("sys/") + name);
    QImageReader reader(file);
    const QImage logo = reader.read();
    // A missing or unreadable logo leaves an empty logo of size 0 x 0.
    ImgLogo->setBitmap(logo);
    ImgLogo->setSize(float(logo.width()), float(logo.height()));
}

QSize TFrmMain::coverSizeSource() const {
    for (const auto& font : FontList) {
        const QPointF size = getImageSize(getImageFile(font->ImagePath() + font->fontName()));
        if (size.x() >= 1 && size.y() >= 1)
            return QSize(int(size.x()), int(size.y()));
    }
    return kDefaultCoverSize;
}

void TFrmMain::CreateCover() {
    // Freed last to first: each cover leaves its parent's list from the end, which costs nothing.
    const std::vector<TObject3D*> old = CoverFlow->children3D();
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        delete *it;

    const QSize size = coverSizeSource();
    const float w = float(size.width());
    const float h = float(size.height());
    fcovertop = ImgLogo->height() + h;
    const qint64 pictureBytes = qint64(size.width()) * size.height() * 4;
    Viewport3D->setTextureBudget(std::max(kKeptTextures * 2 * pictureBytes, kMinimumBudgetBytes));
    PictureCache::instance()->setCacheBudget(std::max(kKeptPictures * pictureBytes, kMinimumBudgetBytes));
    Viewport3D->setReadAhead(kReadAheadHorizon, kReadAheadCovers);

    const int count = int(FontList.size());
    const int firstCurrent = std::min(3, count - 1);
    const QVector3D start(float(Viewport3D->width()) / 2, float(Viewport3D->height()) / 2, 0);
    const QColor background = Viewport3D->backgroundColor();
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (int i = 0; i < count; ++i) {
        auto* cover = new TCoverFont(this);
        cover->setParent3D(CoverFlow);
        cover->setPosition(start);
        cover->setSize(w, 2 * h);
        cover->setDepthWrite(DepthWrite::On);
        cover->setBackground(background);
        cover->setTag(i);
        cover->setFontObject(FontList[std::size_t(i)].get());
        cover->setOnMouseDown([this](TElement2D* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                     float x, float y) { DoCoverMouseDown(sender, button, shift, x, y); });
        // The first current cover and its neighbours are on screen first: their pictures are
        // decoded while the rest is built.
        if (std::abs(i - firstCurrent) <= kPrefetchAround)
            cover->prefetch();
        if (sinceEvents.elapsed() >= kEventSliceMs || i + 1 == count) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    }

    gCoverIndex = 0;
    SetCoverIndex(3);
    TrackBar->setMaximum(CoverFlow->childCount() - 1);
    TrackBar->setValue(gCoverIndex);
}

void TFrmMain::SetCoverIndex(int AIndex) {
    if (AIndex == gCoverIndex)
        return;
    const int count = CoverFlow->childCount();
    // Nothing to arrange before the covers exist (and no family to ask).
    if (count == 0 || count > int(FontList.size()))
        return;
    AIndex = std::clamp(AIndex, 0, count - 1);

    const TCoverGeometry geometry{fdist, fdist2, fdist3, fangle};
    const std::vector<TObject3D*>& covers = CoverFlow->children3D();
    for (int i = 0; i < count; ++i) {
        TObject3D* cover = covers[std::size_t(i)];
        cover->setChannel(TObject3D::Channel::PositionY, 0);
        const TCoverPlace place = coverPlace(i, AIndex, cover->width(), geometry);
        animateFloat(cover, u"Position.X", place.x, kSlideSeconds);
        animateFloat(cover, u"Position.Z", place.z, kSlideSeconds);
        animateFloat(cover, u"RotationAngle.Y", place.rotationY, kSlideSeconds);
    }
    const int previous = gCoverIndex;
    gCoverIndex = AIndex;
    prefetchAround(previous, gCoverIndex);
    updateInstallBtn(FontList[std::size_t(gCoverIndex)]->checkInstalled());
}

void TFrmMain::prefetchAround(int from, int index) {
    const int count = CoverFlow->childCount();
    auto range = [&](int first, int last) {
        for (int i = std::max(first, 0); i <= std::min(last, count - 1); ++i)
            static_cast<TLayer3D*>(CoverFlow->child(i))->prefetch();
    };
    if (from >= 0 && from < count && std::abs(from - index) <= kPrefetchPath)
        range(std::min(from, index) - kPrefetchAround, std::max(from, index) + kPrefetchAround);
    else
        range(index - kPrefetchAround, index + kPrefetchAround);
}

void TFrmMain::updateInstallBtn(bool checked) {
    BtnInstall->setText(checked ? TxtUninstallFont->text() : TxtInstallFont->text());
}

void TFrmMain::reapplyArrangement() {
    const int current = gCoverIndex;
    gCoverIndex = -1;
    SetCoverIndex(current);
}

void TFrmMain::setDistance(float value) {
    fdist = value;
    reapplyArrangement();
}

void TFrmMain::setDistance2(float value) {
    fdist2 = value;
    reapplyArrangement();
}

void TFrmMain::setDistance3(float value) {
    fdist3 = value;
    reapplyArrangement();
}

void TFrmMain::setAngle(float value) {
    fangle = value;
    reapplyArrangement();
}

void TFrmMain::FormResize(QObject* Sender) {
    Q_UNUSED(Sender);
    if (Viewport3D->height() >= 10) {
        CoverFlow->setChannel(TObject3D::Channel::PositionY, fcovertop);
        ImgLogo->setChannel(TObject3D::Channel::PositionY, ImgLogo->height() / 2);
        ImgLogo->setChannel(TObject3D::Channel::PositionX, float(Viewport3D->width()) - ImgLogo->width() / 2);
    }
    CoverFlow->setChannel(TObject3D::Channel::PositionX, float(width()) / 2);
}

void TFrmMain::DoCoverMouseDown(TElement2D* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                float X, float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (!Sender)
        return;
    SetCoverIndex(Sender->tag());
    TrackBar->setValue(gCoverIndex);
    focusCoverFlow();
}

void TFrmMain::TrackBarChange(QObject* Sender) {
    Q_UNUSED(Sender);
    SetCoverIndex(TrackBar->value());
}

void TFrmMain::focusCoverFlow() {
    // The cover flow lives in the viewport's scene; the viewport takes its keys.
    Viewport3D->setFocus(Qt::OtherFocusReason);
}

void TFrmMain::layOutBottomControls() {
    const int top = Viewport3D->height() - kBottomBandHeight;
    const int width = Viewport3D->width();
    TrackBar->setGeometry(
        QRect(QPoint((width - kTrackBarSize.width()) / 2, top + kTrackBarTop), kTrackBarSize));
    BtnInstall->setGeometry(QRect(QPoint((width - kInstallButtonSize.width()) / 2,
                                         top + kButtonRowTop + (85 - kInstallButtonSize.height()) / 2),
                                  kInstallButtonSize));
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
    if (watched == Viewport3D && event->type() == QEvent::Resize) {
        layOutBottomControls();
        FormResize(Viewport3D);
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmMain::LoadFonts() {
    FontList = loadCatalogue(getBaseDir());
    qCInfo(lcUi) << FontList.size() << "families in the catalogue";
}

void TFrmMain::refuseCollection(const QString& germanProblem, const QString& englishProblem) {
    qCWarning(lcUi) << "cannot start:" << englishProblem;
    QMessageBox box(QMessageBox::Critical, designCaption(), germanProblem + u'\n' + englishProblem,
                    QMessageBox::Ok);
    box.exec();
    FStartupExitCode = 1;
}

QRect TFrmMain::fitToScreen(QSize window, QSize screen) {
    const int width = std::min(window.width(), screen.width());
    // Integer division truncates towards zero, so a window taller than the screen gets a
    // negative top of half the difference.
    return QRect((screen.width() - width) / 2, (screen.height() - window.height()) / 2, width,
                 window.height());
}

void TFrmMain::fitAndCentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect screenRect = screen->geometry();
    const QRect target = fitToScreen(size(), screenRect.size());
    if (target.width() != width())
        setFixedWidth(target.width());
    move(screenRect.topLeft() + target.topLeft());
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    // The main window's end is the application's end, even with other windows still around.
    event->accept();
    QCoreApplication::quit();
}
