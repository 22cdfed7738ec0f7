#pragma once
// Finding families in the list window: Ctrl+F opens the find bar over the button row. There the
// text filters the grid: only the tiles of the families whose name contains it are shown, in
// collection order, the first of them selected; Return and F3 go on to the next tile (Shift:
// back), wrapping. A text no family has leaves the tiles as they were and says so. The
// writing-system choice beside the field leaves only the families that can write it, with the
// text or without. Escape closes the bar and shows every family again, whatever writing system
// was chosen (the choice back on All), the family found selected and in view, the keys back in
// the grid.
//
// A selection made from the field is told to screen readers as a move in the grid is, although
// the keyboard stays in the field.

#include <QFontDatabase>
#include <QObject>
#include <QString>

class FamilySearch;
class FilteredFamilies;
class FindBar;
class QBoxLayout;
class TForm3;
enum class FindDirection;

class ListWindowFind : public QObject {
    Q_OBJECT
public:
    // For `window`, whose grid shows `shown` (a filtered view of its families model); the bar
    // goes into `layout` at `position`. All of them outlive this object, a child of the window.
    ListWindowFind(TForm3& window, FamilySearch& search, FilteredFamilies& shown, QBoxLayout& layout,
                   int position);

    FindBar* bar() const { return fBar; }
    void open();

private:
    void typed(const QString& text);
    void goOn(FindDirection direction);
    void close();
    void chooseWritingSystem(QFontDatabase::WritingSystem system);
    // Applies `filter`'s change, then selects the family of model row `keep` where it is still
    // shown, else the first shown after it, else the last before it.
    void refilter(const QString& foldedName, QFontDatabase::WritingSystem system, int keep);
    // Selects tile `row` of the grid as a move by keys does, scrolled into view.
    void select(int row);

    TForm3& fWindow;
    FamilySearch& fSearch;
    FilteredFamilies& fShown;
    FindBar* fBar = nullptr;
};
