/*
 * Colours and aligns the money-flow cells; the record list and everything else comes from
 * RynRecordListModel.
 */
#include "dealwidget_select_moneyflow_tablemodel.h"

DealWidget_Select_MoneyFlow_TableModel::DealWidget_Select_MoneyFlow_TableModel(QObject *parent)
    : RynRecordListModel<RynQzMoneyFlowItem>(parent)
{
}

QColor DealWidget_Select_MoneyFlow_TableModel::cellColor(int row, int column) const
{
    // Column 3 is green when the row's status is 0 and red for any other status.
    if (column == 3)
        return QColor(records.at(row).status == 0 ? Qt::green : Qt::red);
    return QColor(Qt::white);
}

Qt::Alignment DealWidget_Select_MoneyFlow_TableModel::columnAlignment(int column) const
{
    // Column 1 is right-aligned and vertically centred; every other column is centred.
    return column == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter);
}
