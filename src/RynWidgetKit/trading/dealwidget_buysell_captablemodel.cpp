/*
 * Describes the holdings rows to the record-table base. It adds one stretched column, colours
 * cells by column and by the sign of the profit figures, sets the alignment, and looks up the
 * collection id of a row.
 */
#include "dealwidget_buysell_captablemodel.h"

#include "dealtablerules.h"

DealWidget_BuySell_CapTableModel::DealWidget_BuySell_CapTableModel(QObject *parent)
    : RynRecordListModel<RynQzCapItem>(parent)
{
    // One more than the record's columns: the empty last one that the view stretches.
    columnTotal = RynQzCapItem::dataCountForModelUse() + 1;
}

QString DealWidget_BuySell_CapTableModel::collectionIdAt(int row) const
{
    // QList::value gives a default record for a row out of range, so a bad row yields an empty id
    // instead of failing.
    return records.value(row).collectionID;
}

QColor DealWidget_BuySell_CapTableModel::cellColor(int row, int column) const
{
    const RynQzCapItem &item = records.at(row);
    switch (column) {
    case 0:
    case 1:
        return QColor(Qt::yellow);
    // Columns 8 and 9 take their colour from the sign of the profit and of the profit rate, red or
    // green by sign.
    case 8:
        return DealTableRules::signColour(item.getProfit(), Qt::red, Qt::green);
    case 9:
        return DealTableRules::signColour(item.getProfit_rate(), Qt::red, Qt::green);
    default:
        return QColor(Qt::white);
    }
}

Qt::Alignment DealWidget_BuySell_CapTableModel::columnAlignment(int column) const
{
    return DealTableRules::alignment(column, 1);
}
