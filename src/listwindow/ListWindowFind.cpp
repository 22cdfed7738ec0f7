#include "listwindow/ListWindowFind.h"

#include "browse/FamilyFilter.h"
#include "browse/FamilySearch.h"
#include "browse/FilteredFamilies.h"
#include "browse/FindBar.h"
#include "browse/NameFind.h"
#include "listwindow/ListWindow.h"
#include "listwindow/TileGrid.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <algorithm>

namespace {

// Tells screen readers of tile `row` as the grid's current item, as a move in the grid does.
void tellTile(TileGrid* grid, int row) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent focus(grid, QAccessible::Focus);
    focus.setChild(row);
    QAccessible::updateAccessibility(&focus);
}

} // namespace

ListWindowFind::ListWindowFind(TForm3& window, FamilySearch& search, FilteredFamilies& shown,
                               QBoxLayout& layout, int position)
    : QObject(&window), fWindow(window), fSearch(search), fShown(shown) {
    fBar = new FindBar(&window);
    fBar->hide();
    layout.insertWidget(position, fBar, 0, Qt::AlignHCenter);
    connect(fBar, &FindBar::textEdited, this, &ListWindowFind::typed);
    connect(fBar, &FindBar::nextRequested, this, [this] { goOn(FindDirection::Forward); });
    connect(fBar, &FindBar::previousRequested, this, [this] { goOn(FindDirection::Backward); });
    connect(fBar, &FindBar::closeRequested, this, &ListWindowFind::close);
    connect(fBar, &FindBar::writingSystemChosen, this, &ListWindowFind::chooseWritingSystem);

    if (search.writingSystemsKnown())
        fBar->setWritingSystems(search.writingSystemCounts());
    connect(&search, &FamilySearch::writingSystemsReady, this,
            [this] { fBar->setWritingSystems(fSearch.writingSystemCounts()); });
}

void ListWindowFind::open() {
    fBar->open();
}

void ListWindowFind::typed(const QString& text) {
    const QString folded = foldedForFind(text);
    const QFontDatabase::WritingSystem system = fShown.filter().writingSystem;
    if (folded.isEmpty()) {
        fBar->setMatchState(FindBar::MatchState::Idle);
        refilter(QString(), system, fWindow.selectedRow());
        return;
    }
    const bool bySystem = system != QFontDatabase::Any && fSearch.writingSystemsKnown();
    const std::vector<int> matching = filteredRows({bySystem ? system : QFontDatabase::Any, folded},
                                                   fSearch.foldedNames(), fSearch.writingSystems());
    if (matching.empty()) {
        // The tiles stay as they were, and so does the family selected.
        fBar->setMatchState(FindBar::MatchState::NoMatch);
        return;
    }
    fBar->setMatchState(FindBar::MatchState::Found);
    // The first match, in collection order, is selected.
    refilter(folded, system, matching.front());
}

void ListWindowFind::goOn(FindDirection direction) {
    const int count = fShown.rowCount();
    if (fShown.filter().foldedName.isEmpty() || count == 0)
        return;
    const QModelIndex current = fWindow.ListBox1->currentIndex();
    const int at = current.isValid() ? current.row() : -1;
    // Every tile shown is a match: the next one, wrapping.
    const int next = direction == FindDirection::Forward ? (at + 1) % count : (at - 1 + count) % count;
    select(next);
}

void ListWindowFind::close() {
    // The bar is all that shows the writing system chosen, so closing it shows every family again.
    fBar->chooseWritingSystem(QFontDatabase::Any);
    refilter(QString(), QFontDatabase::Any, fWindow.selectedRow());
    fBar->hide();
    TileGrid* grid = fWindow.ListBox1;
    grid->setFocus(Qt::OtherFocusReason);
    // Qt tells readers of the grid taking the keys, not of its tile: the tile found is told after
    // that, so that it is what they hear last, with its place among all the families.
    QMetaObject::invokeMethod(
        grid,
        [grid] {
            if (grid->hasFocus() && grid->currentIndex().isValid())
                tellTile(grid, grid->currentIndex().row());
        },
        Qt::QueuedConnection);
}

void ListWindowFind::chooseWritingSystem(QFontDatabase::WritingSystem system) {
    refilter(fShown.filter().foldedName, system, fWindow.selectedRow());
}

void ListWindowFind::refilter(const QString& foldedName, QFontDatabase::WritingSystem system, int keep) {
    fShown.setFilter({system, foldedName});
    const int count = fShown.rowCount();
    if (count == 0)
        return;
    int row = fShown.rowOf(keep);
    if (row < 0 && fShown.isFiltered()) {
        const std::vector<int>& rows = fShown.shownRows();
        row = int(std::min(std::lower_bound(rows.cbegin(), rows.cend(), keep) - rows.cbegin(),
                           std::ptrdiff_t(count) - 1));
    }
    select(std::max(row, 0));
}

void ListWindowFind::select(int row) {
    TileGrid* grid = fWindow.ListBox1;
    const QModelIndex index = fShown.index(row, 0);
    grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    grid->scrollTo(index);
    // The grid tells screen readers of its current tile itself while it has the keys.
    if (!grid->hasFocus())
        tellTile(grid, row);
}
