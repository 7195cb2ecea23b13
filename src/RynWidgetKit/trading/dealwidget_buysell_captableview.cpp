/*
 * Builds the holdings table. It installs its own model and a delegate parented to the view,
 * applies the shared deal-table look with the id column hidden, and turns a double click into a
 * switch to the time-share chart of that row's collection.
 */
#include "dealwidget_buysell_captableview.h"

#include "dealtablerules.h"
#include "dealwidget_buysell_captabledelegate.h"
#include "rynwidgetsignalslotpool.h"

DealWidget_BuySell_CapTableView::DealWidget_BuySell_CapTableView(QWidget *parent)
    : RynRecordTableView(parent)
{
    // The model is installed first because the look's hidden column and widths refer to the
    // model's columns.
    installRecordTable(&tableModel, new DealWidget_BuySell_CapTableDelegate(this));
    applyStyle();
    createConnections();
}

DealWidget_BuySell_CapTableView::~DealWidget_BuySell_CapTableView() = default;

void DealWidget_BuySell_CapTableView::setRecordList(const QList<RynQzCapItem> &list)
{
    tableModel.setRecordList(list);
}

DealWidget_BuySell_CapTableModel *DealWidget_BuySell_CapTableView::recordModel()
{
    return &tableModel;
}

void DealWidget_BuySell_CapTableView::applyStyle()
{
    RynRecordTableLook look = DealTableRules::look(QAbstractItemView::NoSelection);
    look.hiddenColumns = {DealWidget_BuySell_CapTableModel::CollectionIdColumn};
    // Only column 1 gets a fixed width of 200; the other columns keep the look's sizing.
    look.columnWidths = {{1, 200}};
    applyLook(look);
}

void DealWidget_BuySell_CapTableView::createConnections()
{
    connect(this, &QTableView::doubleClicked, this, &DealWidget_BuySell_CapTableView::slot_doubleClicked);
}

void DealWidget_BuySell_CapTableView::slot_doubleClicked(const QModelIndex &index)
{
    // The id is read from the record behind the row rather than from a cell, because its column is
    // hidden.
    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_collectionTableView_clicked_and_changeToTimeLine(
        tableModel.collectionIdAt(index.row()));
}
