/*
 * Builds the deal summary table on the record-table base, with its own model, a delegate parented
 * to the view, and the shared look with the id column hidden and four fixed widths. Showing and
 * hiding the view tell the server engine whether the summary is visible. A double click switches
 * to the time-share chart of the row's collection.
 */
#include "dealwidget_buysell_dealtableview.h"

#include "dealtablerules.h"
#include "dealwidget_buysell_dealtabledelegate.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"

DealWidget_BuySell_DealTableView::DealWidget_BuySell_DealTableView(QWidget *parent)
    : RynRecordTableView(parent)
{
    installRecordTable(&tableModel, new DealWidget_BuySell_DealTableDelegate(this));
    applyStyle();
    createConnections();
}

void DealWidget_BuySell_DealTableView::setRecordList(const QList<RynQzGatherItem> &list)
{
    tableModel.setRecordList(list);
}

DealWidget_BuySell_DealTableModel *DealWidget_BuySell_DealTableView::recordModel()
{
    return &tableModel;
}

void DealWidget_BuySell_DealTableView::showEvent(QShowEvent *event)
{
    // The base handler runs before the engine is told that the summary is on screen.
    RynRecordTableView::showEvent(event);
    RynServerEngine::getRynServerEngineInstance()->changedToGatherVisible();
}

void DealWidget_BuySell_DealTableView::hideEvent(QHideEvent *event)
{
    RynRecordTableView::hideEvent(event);
    // The engine is told that the summary is hidden, mirroring the call in showEvent.
    RynServerEngine::getRynServerEngineInstance()->changedToGatherHidden();
}

void DealWidget_BuySell_DealTableView::applyStyle()
{
    RynRecordTableLook look = DealTableRules::look(QAbstractItemView::NoSelection);
    look.hiddenColumns = {DealWidget_BuySell_DealTableModel::CollectionIdColumn};
    // Columns 1, 2, 5 and 8 get fixed widths; the remaining columns keep the look's sizing.
    look.columnWidths = {{1, 150}, {2, 70}, {5, 70}, {8, 70}};
    applyLook(look);
}

void DealWidget_BuySell_DealTableView::createConnections()
{
    connect(this, &QTableView::doubleClicked, this, &DealWidget_BuySell_DealTableView::slot_doubleClicked);
}

void DealWidget_BuySell_DealTableView::slot_doubleClicked(const QModelIndex &index)
{
    // As in the holdings table, the id comes from the row's record because its column is hidden.
    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_collectionTableView_clicked_and_changeToTimeLine(
        tableModel.collectionIdAt(index.row()));
}
