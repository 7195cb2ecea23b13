/*
 * Colours the deal table. Columns 0 and 1 are yellow and column 2 follows the record's type; the
 * rest are white. Alignment centres columns 0 and 1 and right-aligns the others.
 */
#include "dealwidget_select_dealrecord_tablemodel.h"

DealWidget_Select_DealRecord_TableModel::DealWidget_Select_DealRecord_TableModel(QObject *parent)
    : RynRecordListModel<RynQzDealRecordItem>(parent)
{
}

QColor DealWidget_Select_DealRecord_TableModel::cellColor(int row, int column) const
{
    if (column <= 1)
        return QColor(Qt::yellow);
    if (column == 2)
        return QColor(records.at(row).typeID == 1 ? Qt::red : Qt::green);
    return QColor(Qt::white);
}

Qt::Alignment DealWidget_Select_DealRecord_TableModel::columnAlignment(int column) const
{
    return column <= 1 ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignRight | Qt::AlignVCenter;
}
