#pragma once
// Finding families in the cover-flow window: Ctrl+F opens the find bar over the button row. Typing
// makes the first family of the row whose name contains the text current, Return and F3 go on to
// the next (Shift: back), wrapping; a text no family has leaves the current family and says so.
// The writing-system choice beside the field leaves only the families that can write it in the
// row: the covers of the others leave the row and the track bar spans the rest. Escape closes the
// bar, puts every family back in the row (the choice back on All), keeps the family found current
// and gives the keys back to the covers.
//
// Every move is the window's own (SetCoverIndex, then the track bar), and is told to screen
// readers as a move by keys is, although the keyboard stays in the field.

#include <QFontDatabase>
#include <QObject>
#include <QString>

#include <span>
#include <vector>

class FamilySearch;
class FilteredFamilies;
class FindBar;
class TFrmMain;
enum class FindDirection;

class CoverFlowFind : public QObject {
    Q_OBJECT
public:
    // For `window`, whose families `shown` (a filtered view of its families model) the row
    // follows; all three outlive this object, a child of the window.
    CoverFlowFind(TFrmMain& window, FamilySearch& search, FilteredFamilies& shown);

    FindBar* bar() const { return fBar; }
    // Opens the bar and gives it the keyboard.
    void open();
    // Places the bar over the band of bottom controls that starts at `bandTop` (the viewport's
    // coordinates), centred in `width`.
    void place(int width, int bandTop);

private:
    void typed(const QString& text);
    void goOn(FindDirection direction);
    void close();
    void chooseWritingSystem(QFontDatabase::WritingSystem system);
    // The row follows the families shown, keeping the current family where it is still shown.
    void followShown();
    // Makes cover `index` of the row current as a move by keys does.
    void moveTo(int index);
    // The folded names of the row's families, in the row's order.
    std::span<const QString> rowNames();

    TFrmMain& fWindow;
    FamilySearch& fSearch;
    FilteredFamilies& fShown;
    FindBar* fBar = nullptr;
    QString fQuery; // folded
    std::vector<QString> fRowNames; // while the row leaves families out
    bool fRowNamesKnown = false;
};
