/*
 * Colours and aligns the entrust table. Columns 0 to 3 are yellow and centred, and column 4 is red
 * or green by the record's type. Later columns are white and right-aligned.
 */
#include "dealwidget_select_delegate_tablemodel.h"

DealWidget_Select_Delegate_TableModel::DealWidget_Select_Delegate_TableModel(QObject *parent)
    : RynRecordListModel<RynQzEntrustItem>(parent)
{
}

QColor DealWidget_Select_Delegate_TableModel::cellColor(int row, int column) const
{
    if (column <= 3)
        return QColor(Qt::yellow);
    if (column == 4)
        return QColor(records.at(row).typeID == 1 ? Qt::red : Qt::green);
    return QColor(Qt::white);
}

Qt::Alignment DealWidget_Select_Delegate_TableModel::columnAlignment(int column) const
{
    // The centred range, 0 to 3, is the same as the yellow range.
    return column <= 3 ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignRight | Qt::AlignVCenter;
}
