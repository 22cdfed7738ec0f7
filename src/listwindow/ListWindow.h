#pragma once
// The list window: the two-dimensional window of the collection, used instead of the cover flow
// when there is no 3D rendering or the user asks for it with /nogl. It is created in every run but
// set up only in that case; otherwise it stays hidden and empty.
//
// It shows the families model it is handed (the main window's; it has none of its own) as a grid
// of tiles, ListBox1, over
// the same button row as the cover-flow window: install or uninstall the selected family (also by a
// double click in the list), its details, the link buttons, About, and the TrueType/OpenType choice.
//
//   TForm3 (black)
//     ListBox1        the tiles, filling the window above the row
//     LayButtons      the button row, 85 high along the bottom edge
//     _Strings_For_Translation (hidden)  TxtInstallFont, TxtUninstallFont, TxtNeedAdmin, TxtRunOnlyFromCD
//     Timer1          repeats a held scroll-bar arrow every 150 ms

#include "browse/ButtonRow.h"
#include "browse/FontFolderOpening.h"
#include "browse/HiddenTexts.h"
#include "listwindow/RepeatArrowScrollBar.h"

#include <QWidget>

#include <optional>

class BrowseController;
class FamilyListModel;
class FilteredFamilies;
class ListWindowFind;
class MarkFades;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class TButtonBar;
class TFontObject;
class PictureCaches;
class TileDelegate;
class TileGrid;

class YourTextControl;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    // `pictures` decode the tiles' pictures; they outlive the window.
    explicit TForm3(PictureCaches& pictures, QWidget* parent = nullptr);
    ~TForm3() override;

    // The window choice (the application's, before the creation handler runs) fell on this window:
    // it shows `families`, which outlive it, with the format choice offered or not as in the main
    // window.
    void showFamilies(FamilyListModel* families, FormatChoice formatChoice);
    // Creation handler: when the list window was chosen, sets it up and shows it; otherwise the
    // window stays hidden and empty for the whole run.
    void FormCreate(QObject* Sender);
    // Close handler: ends the application, although the main window still exists, hidden.
    void FormClose(QObject* Sender, QCloseEvent& Action);

    // Whether the list window was chosen at creation.
    bool isListMode() const { return fListMode; }

    // The selection changed: the install button names what a press would do for the selected
    // family, as the system reports it now. Nothing happens without a selected tile.
    void ListBox1Change(QObject* Sender);
    // A key in the list, before the list's own handling: a typed letter or digit selects the first
    // tile whose family's initial is not below it. Key and KeyChar are left as they are.
    void ListBox1KeyDown(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    // Connects the press and release of the list's scroll-bar arrows to the two handlers below.
    void ScrollBar1ApplyStyleLookup(QObject* Sender);
    // An arrow was pressed (any button): it is remembered and Timer1 repeats its click.
    void ScrollBar1MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X,
                             float Y);
    // The arrow was released: the repeat stops.
    void ScrollBar1MouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X,
                           float Y);
    // One more click of the held arrow.
    void Timer1Timer(QObject* Sender);
    // The details of the selected family, over this window.
    void btnDetailsClick(QObject* Sender);
    // Installs or uninstalls the selected family (after the rights test, which comes first even
    // without a selection), then its mark and the install button's caption follow its new state.
    void ToggleInstall(QObject* Sender);

    // The family of the selected tile; null when no tile is selected.
    TFontObject* selectedFamily() const;
    int selectedRow() const;

    // Components of the layout, named as the shared code looks them up.
    TileGrid* ListBox1 = nullptr;
    ButtonRow* LayButtons = nullptr;
    QWidget* RecButtons = nullptr;
    QPushButton* BtnInstall = nullptr;
    QPushButton* btnDetails = nullptr;
    QWidget* RecUrlButtons = nullptr;
    QPushButton* BtnAbout = nullptr;
    QComboBox* ComInstallFormat = nullptr;
    QWidget* _Strings_For_Translation = nullptr;
    QLabel* TxtInstallFont = nullptr;
    QLabel* TxtUninstallFont = nullptr;
    QLabel* TxtNeedAdmin = nullptr;
    QLabel* TxtRunOnlyFromCD = nullptr;
    QTimer* Timer1 = nullptr;
    // Over the button row: says when the selected family is also on this computer from elsewhere
    // than Lettrino; hidden otherwise.
    QLabel* LblAlsoInstalled = nullptr;

    FamilyListModel* model() const { return fModel; }
    // The families the grid shows: the model's, filtered while a name is looked for or a writing
    // system chosen; null until the set-up.
    FilteredFamilies* shownFamilies() const { return fShown; }
    ListWindowFind* find() const { return fFind; }
    TileDelegate* tileDelegate() const { return fDelegate; }
    MarkFades* markFades() const { return fFades; }
    TButtonBar* buttonBar() const { return fbuttonbar; }
    // What the window does with its families; null unless the list window was chosen.
    BrowseController* browse() const { return fBrowse; }
    // The "Your text" field (Ctrl+T); null unless the list window was chosen.
    YourTextControl* yourText() const { return fYourText; }

    // Where the paths of a drop go (a new run of the program unless replaced).
    void setDropOpener(DropOpener opener) { fOpenDropped = std::move(opener); }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Font files or folders dropped on the window open in a new window (through the drop opener).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The set-up in its fixed order, once the list window is chosen.
    void setUp();
    // The button row at `scale` times its stored size, in a text as much larger, laid out anew.
    void layOutRow(double scale);
    // Makes the tiles of the families and selects the first.
    void fillList();
    void loadCheckmark(const QString& baseDir);

    bool fListMode = false;
    FormatChoice fFormatChoice = FormatChoice::NotOffered;
    TButtonBar* fbuttonbar = nullptr;
    BrowseController* fBrowse = nullptr;
    HiddenTexts fTexts;
    std::optional<RepeatArrowScrollBar::Arrow> FRepeatButton;
    FamilyListModel* fModel = nullptr;
    TileDelegate* fDelegate = nullptr;
    MarkFades* fFades = nullptr;
    FilteredFamilies* fShown = nullptr;
    ListWindowFind* fFind = nullptr;
    DropOpener fOpenDropped = openInNewWindow;
    YourTextControl* fYourText = nullptr;
};

// Set to the list window before its creation handler runs.
extern TForm3* Form3;
