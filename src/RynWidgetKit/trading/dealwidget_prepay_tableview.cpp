/*
 * Gives the parked-order table its own item delegate and, on request, the multi-selection look of
 * the deal tables with fixed widths for six of its columns.
 */
#include "dealwidget_prepay_tableview.h"

#include "dealtablerules.h"
#include "dealwidget_prepay_tabledelegate.h"

DealWidget_PrePay_TableView::DealWidget_PrePay_TableView(QWidget *parent)
    : RynRecordTableView(parent)
{
    DealWidget_PrePay_TableDelegate *delegate = new DealWidget_PrePay_TableDelegate(this);
    setItemDelegate(delegate);
}

void DealWidget_PrePay_TableView::applyStyle()
{
    RynRecordTableLook look = DealTableRules::look(QAbstractItemView::MultiSelection);
    look.columnWidths = {{0, 50}, {1, 100}, {3, 50}, {5, 75}, {7, 200}, {2, 200}};
    applyLook(look);
}
