/*
 * Holds the revoke page's entrusts, with each row's check stored in the record's own userChecked
 * flag. It answers the view's revoke actions with lists of collection ids. Every id query walks
 * the records in row order through one filter helper. removeIds drops the matching rows in one
 * model reset, and withTicksKept carries checks over to a fresh list by id.
 */
#include "dealwidget_revoke_tablemodel.h"

DealWidget_Revoke_tableModel::DealWidget_Revoke_tableModel(QObject *parent)
    : RynRecordListModel<RynQzRevokeItem>(parent)
{
    // The check column reads and writes this member, so checks live in the records and stay with
    // them when other rows are removed.
    useCheckFlag(&RynQzRevokeItem::userChecked);
}

QList<RynQzRevokeItem> DealWidget_Revoke_tableModel::withTicksKept(QList<RynQzRevokeItem> list) const
{
    // The ticked ids are gathered once before the loop. For example, ticked {7, 9} and a new list
    // with ids 9 and 12 gives 9 ticked and 12 unticked.
    const QList<int> ticked = checkedIds();
    for (RynQzRevokeItem &record : list)
        record.setUserChecked(ticked.contains(record.getCollectionID()));
    return list;
}

void DealWidget_Revoke_tableModel::checkAll()
{
    setAllChecked(true);
}

void DealWidget_Revoke_tableModel::uncheckAll()
{
    setAllChecked(false);
}

template <class Keep>
QList<int> DealWidget_Revoke_tableModel::idsOf(Keep keep) const
{
    QList<int> ids;
    for (const RynQzRevokeItem &record : records) {
        if (keep(record))
            ids << record.getCollectionID();
    }
    return ids;
}

QList<int> DealWidget_Revoke_tableModel::checkedIds() const
{
    return idsOf([](const RynQzRevokeItem &r) { return r.getUserChecked(); });
}

QList<int> DealWidget_Revoke_tableModel::buyIds() const
{
    // Type 1 counts as a buy and type 2 as a sell; other type ids are in neither list, though
    // column 5 shows them red.
    return idsOf([](const RynQzRevokeItem &r) { return r.getTypeID() == 1; });
}

QList<int> DealWidget_Revoke_tableModel::sellIds() const
{
    return idsOf([](const RynQzRevokeItem &r) { return r.getTypeID() == 2; });
}

QList<int> DealWidget_Revoke_tableModel::firstId() const
{
    // An empty table gives an empty list, which the view answers with its empty-list alert instead
    // of a revoke.
    if (records.isEmpty())
        return {};
    return {records.first().getCollectionID()};
}

void DealWidget_Revoke_tableModel::removeIds(const QList<int> &ids)
{
    // One reset covers rows that need not be adjacent. Walking backwards keeps the indices of the
    // rows not yet visited valid.
    beginResetModel();
    for (int row = records.size() - 1; row >= 0; --row) {
        if (ids.contains(records.at(row).getCollectionID()))
            records.removeAt(row);
    }
    endResetModel();
}

QColor DealWidget_Revoke_tableModel::cellColor(int row, int column) const
{
    if (column <= 4)
        return QColor(Qt::yellow);
    if (column == 5)
        return QColor(records.at(row).getTypeID() == 2 ? Qt::green : Qt::red);
    return QColor(Qt::white);
}

Qt::Alignment DealWidget_Revoke_tableModel::columnAlignment(int column) const
{
    return column <= 4 ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignRight | Qt::AlignVCenter;
}
