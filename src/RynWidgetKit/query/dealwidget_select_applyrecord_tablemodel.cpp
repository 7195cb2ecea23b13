/*
 * Colours and aligns the subscription table's cells. Columns 0 and 1 are yellow and centred; every
 * later column is white and right-aligned, centred vertically.
 */
#include "dealwidget_select_applyrecord_tablemodel.h"

DealWidget_Select_ApplyRecord_TableModel::DealWidget_Select_ApplyRecord_TableModel(QObject *parent)
    : RynRecordListModel<RynQzApplyItem>(parent)
{
}

QColor DealWidget_Select_ApplyRecord_TableModel::cellColor(int row, int column) const
{
    // The colour depends on the column alone.
    Q_UNUSED(row)
    return QColor(column <= 1 ? Qt::yellow : Qt::white);
}

Qt::Alignment DealWidget_Select_ApplyRecord_TableModel::columnAlignment(int column) const
{
    // Wrapping the centre flag in Qt::Alignment gives both branches of the conditional one type.
    return column <= 1 ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignRight | Qt::AlignVCenter;
}
