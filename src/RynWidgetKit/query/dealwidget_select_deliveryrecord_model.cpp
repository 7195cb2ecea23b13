/*
 * Exposes the fields of a delivery record by row, which the delegate and the view need, and sets
 * the table's colours and alignment. Columns 0 to 3 are yellow, the rest white. Columns 0 to 3, 7,
 * 8, 11 and 12 are centred and all others right-aligned. The header centres the operation column
 * but otherwise follows the cells.
 */
#include "dealwidget_select_deliveryrecord_model.h"

DealWidget_Select_DeliveryRecord_Model::DealWidget_Select_DeliveryRecord_Model(QObject *parent)
    : RynRecordListModel<RynQzDeliveryRecordItem>(parent)
{
}

int DealWidget_Select_DeliveryRecord_Model::statusAt(int row) const
{
    // Each accessor reads through recordAt for the given row.
    return recordAt(row).status;
}

QString DealWidget_Select_DeliveryRecord_Model::orderAt(int row) const
{
    return recordAt(row).order;
}

QString DealWidget_Select_DeliveryRecord_Model::nameAt(int row) const
{
    return recordAt(row).name;
}

QString DealWidget_Select_DeliveryRecord_Model::quantityAt(int row) const
{
    return recordAt(row).qyt;
}

QString DealWidget_Select_DeliveryRecord_Model::takeIdAt(int row) const
{
    return recordAt(row).takeID;
}

QColor DealWidget_Select_DeliveryRecord_Model::cellColor(int, int column) const
{
    // The colour ignores the row.
    return QColor(column <= 3 ? Qt::yellow : Qt::white);
}

Qt::Alignment DealWidget_Select_DeliveryRecord_Model::columnAlignment(int column) const
{
    const bool centred = column <= 3 || column == 7 || column == 8 || column == 11 || column == 12;
    // For example, column 5 is right-aligned while column 7 is centred.
    return centred ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignRight | Qt::AlignVCenter;
}

Qt::Alignment DealWidget_Select_DeliveryRecord_Model::headerAlignment(int section) const
{
    // The operation column's cells, number 13, are right-aligned, but its header is centred.
    return section == OperationColumn ? Qt::Alignment(Qt::AlignCenter) : columnAlignment(section);
}
