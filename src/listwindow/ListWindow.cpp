#include "listwindow/ListWindow.h"

#include "browse/BrowseController.h"
#include "browse/ButtonBar.h"
#include "browse/ButtonRow.h"
#include "browse/FamilyListModel.h"
#include "browse/FamilySearch.h"
#include "browse/FilteredFamilies.h"
#include "browse/FontFolderOpening.h"
#include "browse/HiddenTexts.h"
#include "browse/InitialJump.h"
#include "browse/ProgramFont.h"
#include "browse/ScreenFit.h"
#include "browse/TypedChar.h"
#include "browse/WindowCaption.h"
#include "collection/CollectionPicture.h"
#include "browse/YourTextControl.h"
#include "collection/FontObject.h"
#include "collection/PreviewPictures.h"
#include "collection/globals.h"
#include "fontfolder/FolderCollection.h"
#include "listwindow/ListWindowFind.h"
#include "listwindow/ListWindowLog.h"
#include "listwindow/ListWindowSize.h"
#include "listwindow/MarkFades.h"
#include "listwindow/TileDelegate.h"
#include "listwindow/TileGrid.h"
#include "picturecache/PictureCaches.h"
#include "picturecache/PictureDecoder.h"
#include "styles/ProgramStyles.h"
#include "styles/StyleLibrary.h"
#include "styles/ThemeStyle.h"
#include "styles/WindowTheme.h"
#include "translations/GlobalTranslations.h"
#include "translations/TranslatedFiles.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

TForm3* Form3 = nullptr;

namespace {

const QSize kStoredClientSize(600, 400);
constexpr int kRepeatMs = 150;

} // namespace

TForm3::TForm3(PictureCaches& pictures, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(browsingWindowCaption());
    // An ordinary resizable window with minimise and maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // Font files and folders dropped on the window open as a collection.
    setAcceptDrops(true);
    resize(kStoredClientSize);
    ListBox1 = new TileGrid(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    LayButtons = new ButtonRow(RowVariant::ListWindow, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ListBox1);
    layout->addWidget(LayButtons);

    RecButtons = LayButtons->RecButtons;
    BtnInstall = LayButtons->BtnInstall;
    btnDetails = LayButtons->btnDetails;
    RecUrlButtons = LayButtons->RecUrlButtons;
    BtnAbout = LayButtons->BtnAbout;
    ComInstallFormat = LayButtons->ComInstallFormat;
    // The list first in the tab order, then the row as laid out.
    QWidget::setTabOrder(ListBox1, BtnInstall);

    fTexts = createHiddenTexts(this);
    _Strings_For_Translation = fTexts.panel;
    TxtInstallFont = fTexts.TxtInstallFont;
    TxtUninstallFont = fTexts.TxtUninstallFont;
    TxtNeedAdmin = fTexts.TxtNeedAdmin;
    TxtRunOnlyFromCD = fTexts.TxtRunOnlyFromCD;

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kRepeatMs);

    // The window's style books and theme, in every run (a style one window names may be found in
    // the other's books), and the list's own style.
    // Ctrl+Q ends the program from the keyboard, as closing the window does.
    auto* quit = new QShortcut(QKeySequence::Quit, this);
    connect(quit, &QShortcut::activated, this, &QWidget::close);
    styles::ThemeStyle* theme = styles::applyListWindowLook(this);
    styles::setStyleName(ListBox1, QStringLiteral("ListBox1Style1"));
    const ListWindowLook look =
        ListWindowLook::find(styles::StyleLibrary::process(), theme ? theme->theme() : nullptr);
    ListBox1->setListLook(look.list);

    // What paints the tiles; it has nothing to paint until the set-up gives the list its families.
    fFades = new MarkFades(this);
    fDelegate = new TileDelegate(ListBox1, fFades, &pictures.full(), this);
    // The tiles' names and their band as large as the desktop's text asks; the pictures keep theirs.
    fDelegate->setLook(look.scaledBy(desktopTextScale()));
    fDelegate->setDrawLimit(pictures.drawLimit());
    ListBox1->setPictures(&pictures);
    ListBox1->setTileDelegate(fDelegate);

    // The layout's event wiring.
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
    connect(LayButtons, &ButtonRow::installClicked, this, [this] { ToggleInstall(BtnInstall); });
    connect(LayButtons, &ButtonRow::detailsClicked, this, [this] { btnDetailsClick(btnDetails); });
    connect(ListBox1, &TileGrid::contentDoubleClicked, this, [this] { ToggleInstall(ListBox1); });
    ListBox1->setKeyHandler([this](QKeyEvent* event) {
        int key = event->key();
        QChar keyChar = typedChar(event);
        ListBox1KeyDown(ListBox1, key, keyChar, event->modifiers());
    });
}

TForm3::~TForm3() = default;

void TForm3::showFamilies(FamilyListModel* families, FormatChoice formatChoice) {
    fModel = families;
    fFormatChoice = formatChoice;
}

void TForm3::FormCreate(QObject* Sender) {
    Q_UNUSED(Sender);
    if (!fModel)
        return;
    fListMode = true;
    setUp();
}

void TForm3::setUp() {
    const QString base = getBaseDir();
    getTranslations().TranslateForm(this, QStringLiteral("mainform"));
    // The tiles' list is named for the collection, as the window is (and the cover flow's list).
    ListBox1->setAccessibleName(windowTitle());

    fbuttonbar = new TButtonBar(this, LayButtons, fTexts);
    // Offered here exactly when the main window offers it, before any caption is set.
    LayButtons->setFormatChoice(fFormatChoice);
    fBrowse = new BrowseController(this, fModel, LayButtons, fbuttonbar);
    // The caption line over the button row, made after the window's translation: its text is the
    // program's own, not the collection's.
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    LblAlsoInstalled = new QLabel(this);
    LblAlsoInstalled->setObjectName(QStringLiteral("LblAlsoInstalled"));
    LblAlsoInstalled->setAlignment(Qt::AlignCenter);
    LblAlsoInstalled->hide();
    layout->insertWidget(layout->indexOf(LayButtons), LblAlsoInstalled);
    fBrowse->setAlsoInstalledLine(LblAlsoInstalled);
    // What the grid shows, and the find above the caption line (Ctrl+F); what they go by is read
    // in the background once the first tiles are on the screen.
    FamilySearch& search = fModel->search();
    fShown = new FilteredFamilies(search, this);
    fShown->setSourceModel(fModel);
    fFind = new ListWindowFind(*this, search, *fShown, *layout, layout->indexOf(LblAlsoInstalled));
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, fFind, &ListWindowFind::open);
    connect(ListBox1, &TileGrid::frameDrawn, &search, &FamilySearch::start, Qt::SingleShotConnection);
    loadCheckmark(base);
    // Every tile as large as the first family's picture (the first readable one's) with the tile's
    // margins and name band, and wide enough for the names their larger text makes wider.
    const QSize picture = previewPictureSize(fModel->fonts());
    QStringList names;
    // At the style's own size the tiles never widen for their names.
    for (int row = 0; desktopTextScale() > 1 && row < fModel->rowCount(); ++row)
        names.append(fModel->index(row, 0).data(FamilyListModel::NameRole).toString());
    ListBox1->setTileSize(
        fDelegate->look().tileSizeFor(picture, names, fDelegate->nameFont(), desktopTextScale()));
    fillList();
    fYourText =
        new YourTextControl(this, this, fModel,
                            {[this] { return LayButtons->chosenFormat(); }, [picture] { return picture; },
                             [this] { ListBox1->setFocus(Qt::OtherFocusReason); }});

    // As large as the desktop's text asks, or smaller where the screen is too narrow for the row.
    layOutRow(desktopTextScale());
    const QRect area = primaryScreenArea();
    const int decoration = frameGeometry().width() - width();
    if (!area.isEmpty() && LayButtons->neededWidth() + decoration > area.width()) {
        const double fit = double(area.width() - decoration) / LayButtons->neededWidth();
        qCInfo(lcList) << "button row drawn at" << desktopTextScale() * fit
                       << "of its size to fit the screen";
        layOutRow(desktopTextScale() * fit);
    }
    ScrollBar1ApplyStyleLookup(ListBox1->arrowScrollBar());

    QSize client = listClientSize(RecButtons->width(), LayButtons->height(), ListBox1->tileSize());
    // Wide enough for the format choice beside the row too, which a larger text would push out.
    client.setWidth(std::max(client.width(), LayButtons->neededWidth()));
    resize(client);
    // Cut to the primary screen's available area when larger, centred on it.
    fitAndCentreOnPrimaryScreen(this, FitHeight::Cut);

    // In place of the main window, which the application hides.
    show();
    // Where the platform knows the frame only once the window is shown, the fit takes it in now.
    fitAndCentreOnPrimaryScreen(this, FitHeight::Cut);
    ListBox1->prefetchFirstScreen();
    fbuttonbar->layoutResize(this);
    ListBox1->setFocus(Qt::OtherFocusReason);
}

void TForm3::layOutRow(double scale) {
    // The row's text in proportion; at the desktop's own scale the application's font is that.
    LayButtons->setFont(scale == desktopTextScale() ? QFont() : programFontAt(scale));
    LayButtons->setLayoutScale(scale);
    LayButtons->setLinks(translatedSysFile(getBaseDir(), QStringLiteral("urls.txt")));
    LayButtons->layOut(TxtInstallFont->text(), TxtUninstallFont->text());
    LayButtons->sizeFormatChoice();
}

void TForm3::loadCheckmark(const QString& baseDir) {
    // Read before any tile is drawn, so that every tile's mark shows it; missing or unreadable, the
    // installed families show no mark.
    // Families whose previews are drawn (a folder of font files) have a drawn mark too.
    const bool drawn = !fModel->fonts().empty() && !fModel->fonts().front()->drawnPreview().isEmpty();
    const QString file = drawn ? kDrawnCheckMark : checkMarkFile(baseDir);
    // A mark from a file decoded no larger than the mark's square, into which it is fitted anyway.
    const auto decodeMark = [&] {
        const QSize own = readCollectionPictureSize(file);
        const QSize fitted =
            own.isEmpty() ? own : PictureCaches::fitWithin(own, fDelegate->look().tile.markSize.toSize());
        return decodePicture(file, fitted);
    };
    const QImage checkmark = drawn ? folderCheckMark() : decodeMark();
    if (checkmark.isNull())
        qCInfo(lcList) << "no installed mark:" << file << "cannot be read";
    fDelegate->setCheckmark(checkmark);
}

void TForm3::fillList() {
    fFades->setRowCount(fModel->rowCount());
    ListBox1->setModel(fShown);
    connect(fModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                if (!roles.contains(FamilyListModel::InstalledRole))
                    return;
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    fFades->installedChanged(row, fModel->isInstalled(row));
            });
    connect(fFades, &MarkFades::changed, ListBox1, [this](int row) {
        const QModelIndex shown = fShown->mapFromSource(fModel->index(row, 0));
        if (shown.isValid())
            ListBox1->update(shown);
    });

    // The first tile is current before anyone listens, then the caption is set once directly.
    if (fShown->rowCount() > 0)
        ListBox1->selectionModel()->setCurrentIndex(fShown->index(0, 0), QItemSelectionModel::ClearAndSelect);
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ListBox1Change(ListBox1); });
    ListBox1Change(ListBox1);
}

void TForm3::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (fYourText) // along the bottom of the grid, over its last row
        fYourText->place(ListBox1->geometry().adjusted(0, 0, 0, -4));
}

int TForm3::selectedRow() const {
    if (!fModel || !fShown || !ListBox1->selectionModel())
        return -1;
    const QModelIndexList selected = ListBox1->selectionModel()->selectedIndexes();
    // The tile's family's row in the families model, whatever the grid shows.
    return selected.isEmpty() ? -1 : fShown->sourceRow(selected.front().row());
}

TFontObject* TForm3::selectedFamily() const {
    return fModel ? fModel->family(selectedRow()) : nullptr;
}

void TForm3::ListBox1Change(QObject* Sender) {
    Q_UNUSED(Sender);
    // With a selected tile, the install button names what a press would do for its family.
    if (fBrowse)
        fBrowse->setCurrentRow(selectedRow());
}

void TForm3::ListBox1KeyDown(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift) {
    Q_UNUSED(Sender);
    Q_UNUSED(Key);
    Q_UNUSED(Shift);
    if (!fModel)
        return;
    // Among the tiles shown. The list scrolls the tile into view and reports the new selection.
    const std::optional<int> target = fShown->isFiltered()
                                          ? familyIndexForKey(KeyChar, fModel->fonts(), fShown->shownRows())
                                          : familyIndexForKey(KeyChar, fModel->fonts());
    if (target)
        ListBox1->setCurrentIndex(fShown->index(*target, 0));
}

void TForm3::ScrollBar1ApplyStyleLookup(QObject* Sender) {
    auto* bar = qobject_cast<RepeatArrowScrollBar*>(Sender);
    if (!bar)
        return;
    disconnect(bar, &RepeatArrowScrollBar::arrowPressed, this, nullptr);
    disconnect(bar, &RepeatArrowScrollBar::arrowReleased, this, nullptr);
    connect(bar, &RepeatArrowScrollBar::arrowPressed, this,
            [this, bar](RepeatArrowScrollBar::Arrow, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                        QPointF at) {
                ScrollBar1MouseDown(bar, button, modifiers, float(at.x()), float(at.y()));
            });
    connect(
        bar, &RepeatArrowScrollBar::arrowReleased, this,
        [this, bar](RepeatArrowScrollBar::Arrow, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                    QPointF at) { ScrollBar1MouseUp(bar, button, modifiers, float(at.x()), float(at.y())); });
}

void TForm3::ScrollBar1MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                 float X, float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // The bar holds the pressed arrow; its first repeat comes one interval after the press.
    const auto* bar = qobject_cast<const RepeatArrowScrollBar*>(Sender);
    FRepeatButton = bar ? bar->heldArrow() : std::nullopt;
    Timer1->start();
}

void TForm3::ScrollBar1MouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X,
                               float Y) {
    Q_UNUSED(Sender);
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    Timer1->stop();
    FRepeatButton.reset();
}

void TForm3::Timer1Timer(QObject* Sender) {
    Q_UNUSED(Sender);
    if (FRepeatButton)
        ListBox1->arrowScrollBar()->clickArrow(*FRepeatButton);
}

void TForm3::btnDetailsClick(QObject* Sender) {
    Q_UNUSED(Sender);
    if (fBrowse)
        fBrowse->showDetails(selectedRow());
}

void TForm3::ToggleInstall(QObject* Sender) {
    Q_UNUSED(Sender);
    if (!fListMode)
        return;
    // The rights test comes first; without a selected tile nothing else happens. The toggle may end
    // later (through polkit, while the desktop asks for a password); the tile of the family toggled
    // follows its new state then, and the caption the tile selected by then.
    fBrowse->toggleInstall(selectedRow());
}

void TForm3::FormClose(QObject* Sender, QCloseEvent& Action) {
    Q_UNUSED(Sender);
    Q_UNUSED(Action);
    QCoreApplication::quit();
}

void TForm3::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedPaths(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm3::dropEvent(QDropEvent* event) {
    const QStringList paths = droppedPaths(*event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    fOpenDropped(paths);
}

void TForm3::closeEvent(QCloseEvent* event) {
    FormClose(this, *event);
}
