#include "browse/FilteredFamilies.h"

#include "browse/FamilySearch.h"

#include <algorithm>

FilteredFamilies::FilteredFamilies(const FamilySearch& search, QObject* parent)
    : QAbstractProxyModel(parent), fSearch(search) {}

void FilteredFamilies::setSourceModel(QAbstractItemModel* source) {
    beginResetModel();
    for (const QMetaObject::Connection& connection : std::as_const(fSourceConnections))
        disconnect(connection);
    fSourceConnections.clear();
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        fSourceConnections +=
            connect(source, &QAbstractItemModel::dataChanged, this, &FilteredFamilies::sourceDataChanged);
        // The families never change in number; a reset of the source (none in the program) is
        // followed as a whole.
        fSourceConnections += connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                                      &FilteredFamilies::beginResetModel);
        fSourceConnections += connect(source, &QAbstractItemModel::modelReset, this, [this] {
            fFiltered = false;
            fRows.clear();
            endResetModel();
            applyFilter();
        });
    }
    fFiltered = false;
    fRows.clear();
    endResetModel();
}

void FilteredFamilies::setFilter(const FamilyFilter& filter) {
    if (filter == fFilter)
        return;
    fFilter = filter;
    applyFilter();
}

void FilteredFamilies::applyFilter() {
    const bool bySystem = fFilter.writingSystem != QFontDatabase::Any && fSearch.writingSystemsKnown();
    const bool filtered = sourceModel() && (bySystem || !fFilter.foldedName.isEmpty());
    std::vector<int> rows;
    if (filtered)
        rows = filteredRows(fFilter, fSearch.foldedNames(), fSearch.writingSystems());
    if (filtered == fFiltered && rows == fRows)
        return;
    beginResetModel();
    fFiltered = filtered;
    fRows = std::move(rows);
    endResetModel();
}

int FilteredFamilies::sourceRow(int row) const {
    if (row < 0 || row >= rowCount())
        return -1;
    return fFiltered ? fRows[std::size_t(row)] : row;
}

int FilteredFamilies::rowOf(int sourceRow) const {
    if (!sourceModel() || sourceRow < 0 || sourceRow >= sourceModel()->rowCount())
        return -1;
    if (!fFiltered)
        return sourceRow;
    const auto found = std::lower_bound(fRows.cbegin(), fRows.cend(), sourceRow);
    return found != fRows.cend() && *found == sourceRow ? int(found - fRows.cbegin()) : -1;
}

QModelIndex FilteredFamilies::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || !sourceModel())
        return {};
    return sourceModel()->index(sourceRow(proxyIndex.row()), proxyIndex.column());
}

QModelIndex FilteredFamilies::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid())
        return {};
    const int row = rowOf(sourceIndex.row());
    return row < 0 ? QModelIndex() : createIndex(row, sourceIndex.column());
}

QModelIndex FilteredFamilies::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= rowCount() || column != 0)
        return {};
    return createIndex(row, column);
}

QModelIndex FilteredFamilies::parent(const QModelIndex& child) const {
    Q_UNUSED(child);
    return {};
}

int FilteredFamilies::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !sourceModel())
        return 0;
    return fFiltered ? int(fRows.size()) : sourceModel()->rowCount();
}

int FilteredFamilies::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

void FilteredFamilies::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                         const QList<int>& roles) {
    // Row by row: a changed range of the source may be cut into pieces by the filter.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex shown = mapFromSource(sourceModel()->index(row, 0));
        if (shown.isValid())
            Q_EMIT dataChanged(shown, shown, roles);
    }
}
