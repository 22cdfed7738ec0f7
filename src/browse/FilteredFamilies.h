#pragma once
// The families a window shows while a filter holds: a flat proxy of the families model that
// keeps only the rows the filter passes, in catalogue order. Without a filter it shows every row
// as it is. Roles and data changes (the installed marks) pass through unchanged.

#include "browse/FamilyFilter.h"

#include <QAbstractProxyModel>

#include <vector>

class FamilySearch;

class FilteredFamilies : public QAbstractProxyModel {
    Q_OBJECT
public:
    // `search` gives the folded names and the writing systems; it outlives this model.
    FilteredFamilies(const FamilySearch& search, QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;

    // Applies `filter` (a reset of the rows when they change). A writing system is only looked at
    // once the families' writing systems are known; applyFilter() again when they become known.
    void setFilter(const FamilyFilter& filter);
    const FamilyFilter& filter() const { return fFilter; }
    void applyFilter();

    // Whether the filter leaves families out, and then the source rows it shows (ascending).
    bool isFiltered() const { return fFiltered; }
    const std::vector<int>& shownRows() const { return fRows; }
    // The source row of each row shown, in order.
    int sourceRow(int row) const;
    // The row that shows `sourceRow`, -1 when the filter hides it.
    int rowOf(int sourceRow) const;

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;

private:
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                           const QList<int>& roles);

    const FamilySearch& fSearch;
    FamilyFilter fFilter;
    bool fFiltered = false; // false: every source row, as it is
    std::vector<int> fRows; // the source rows shown, ascending, while filtered
    QList<QMetaObject::Connection> fSourceConnections;
};
