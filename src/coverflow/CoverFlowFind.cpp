#include "coverflow/CoverFlowFind.h"

#include "browse/FamilySearch.h"
#include "browse/FilteredFamilies.h"
#include "browse/FindBar.h"
#include "browse/NameFind.h"
#include "coverflow/ContinuousTrackBar.h"
#include "coverflow/CoverFlowController.h"
#include "coverflow/CoverFlowFocus.h"
#include "coverflow/CoverFlowWindow.h"
#include "scene3d/Viewport3D.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// Between the bar and the band of bottom controls below it.
constexpr int kGap = 4;

} // namespace

CoverFlowFind::CoverFlowFind(TFrmMain& window, FamilySearch& search, FilteredFamilies& shown)
    : QObject(&window), fWindow(window), fSearch(search), fShown(shown) {
    // Over the scene like the other 2D controls, hidden until asked for.
    fBar = new FindBar(window.Viewport3D);
    fBar->hide();
    connect(fBar, &FindBar::textEdited, this, &CoverFlowFind::typed);
    connect(fBar, &FindBar::nextRequested, this, [this] { goOn(FindDirection::Forward); });
    connect(fBar, &FindBar::previousRequested, this, [this] { goOn(FindDirection::Backward); });
    connect(fBar, &FindBar::closeRequested, this, &CoverFlowFind::close);
    connect(fBar, &FindBar::writingSystemChosen, this, &CoverFlowFind::chooseWritingSystem);

    if (search.writingSystemsKnown())
        fBar->setWritingSystems(search.writingSystemCounts());
    connect(&search, &FamilySearch::writingSystemsReady, this, [this] {
        fBar->setWritingSystems(fSearch.writingSystemCounts());
        fShown.applyFilter();
    });
    connect(&shown, &QAbstractItemModel::modelReset, this, &CoverFlowFind::followShown);
}

void CoverFlowFind::open() {
    fBar->open();
}

void CoverFlowFind::place(int width, int bandTop) {
    const QSize size = fBar->sizeHint();
    fBar->setGeometry((width - size.width()) / 2, bandTop - kGap - size.height(), size.width(),
                      size.height());
}

std::span<const QString> CoverFlowFind::rowNames() {
    const std::vector<QString>& all = fSearch.foldedNames();
    if (!fShown.isFiltered())
        return all;
    if (!fRowNamesKnown) {
        fRowNames.clear();
        fRowNames.reserve(fShown.shownRows().size());
        for (int row : fShown.shownRows())
            fRowNames.push_back(all[std::size_t(row)]);
        fRowNamesKnown = true;
    }
    return fRowNames;
}

void CoverFlowFind::typed(const QString& text) {
    fQuery = foldedForFind(text);
    if (fQuery.isEmpty()) {
        fBar->setMatchState(FindBar::MatchState::Idle);
        return;
    }
    const std::optional<qsizetype> found = firstMatch(rowNames(), fQuery);
    fBar->setMatchState(found ? FindBar::MatchState::Found : FindBar::MatchState::NoMatch);
    if (found)
        moveTo(int(*found));
}

void CoverFlowFind::goOn(FindDirection direction) {
    if (fQuery.isEmpty())
        return;
    const std::optional<qsizetype> found =
        nextMatch(rowNames(), fQuery, fWindow.coverFlow()->currentIndex(), direction);
    fBar->setMatchState(found ? FindBar::MatchState::Found : FindBar::MatchState::NoMatch);
    if (found)
        moveTo(int(*found));
}

void CoverFlowFind::close() {
    // The bar is all that shows the writing system chosen, so closing it puts every family back
    // in the row, the current one kept; then the covers take the keys and readers hear of it.
    fBar->chooseWritingSystem(QFontDatabase::Any);
    chooseWritingSystem(QFontDatabase::Any);
    fBar->hide();
    fWindow.CoverFlowKeys->setFocus(Qt::OtherFocusReason);
}

void CoverFlowFind::moveTo(int index) {
    fWindow.SetCoverIndex(index);
    fWindow.TrackBar->setFloatValue(fWindow.coverIndex());
    // The keyboard stays in the field; screen readers hear of the family as after a key.
    fWindow.CoverFlowKeys->tellCurrent();
}

void CoverFlowFind::chooseWritingSystem(QFontDatabase::WritingSystem system) {
    FamilyFilter filter = fShown.filter();
    filter.writingSystem = system;
    fShown.setFilter(filter);
}

void CoverFlowFind::followShown() {
    fRowNamesKnown = false;
    CoverFlowController& flow = *fWindow.coverFlow();
    const int current = flow.familyRow(flow.currentIndex());
    // Where the current family stands in the new row, or the first family shown after it, or the
    // last one before it.
    int index = 0;
    if (fShown.isFiltered()) {
        const std::vector<int>& rows = fShown.shownRows();
        const auto at = std::lower_bound(rows.cbegin(), rows.cend(), current);
        index = int(std::min(at - rows.cbegin(), std::ptrdiff_t(rows.size()) - 1));
        flow.setRow(rows, index);
    } else {
        index = std::max(current, 0);
        flow.setRow(CoverFlowController::Families::All, index);
    }
    fWindow.rowChanged();
}
