/*
 * Sorts the market list's numeric columns by their EditRole values compared as floats, and leaves
 * every other column to the base class's comparison.
 */
#include "collectionsortfilterproxymodel.h"

#include "collectiontablemodel.h"

CollectionSortFilterProxyModel::CollectionSortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

bool CollectionSortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (CollectionTableModel::isNumericColumn(left.column()))
        return left.data(Qt::EditRole).toFloat() < right.data(Qt::EditRole).toFloat();
    return QSortFilterProxyModel::lessThan(left, right);
}
