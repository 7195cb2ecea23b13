/*
 * Sets up the paged subscription table. The base view reads its rows from the cache's apply list.
 * The look fixes each column's width and lets column 1 yield, and the view follows the cache's
 * change signal and this request path. selectRecords stores the dates before beginSelect, and
 * sendPage sends them with whatever page it is given.
 */
#include "dealwidget_select_applyrecord_tableview.h"

#include "requestpathtable.h"
#include "rynserverengine.h"
#include "ryntablelooks.h"

DealWidget_Select_ApplyRecord_TableView::DealWidget_Select_ApplyRecord_TableView(QWidget *parent)
    : RynPagedRecordView(&RynServerCache::getApplyList, parent)
{
    applyStyle();
    createConnections();
}

void DealWidget_Select_ApplyRecord_TableView::applyStyle()
{
    RynRecordTableLook look = RynTableLooks::query();
    // Eight fixed widths add up to 1120: 100, then 320 for column 1, five columns of 100, and 200
    // for column 7.
    look.columnWidths = {{0, 100}, {1, 320}, {2, 100}, {3, 100}, {4, 100}, {5, 100}, {6, 100}, {7, 200}};
    look.wholeColumns = {0, 2, 3, 4, 5, 6, 7};
    // Only column 1 is left to take the room that remains.
    look.yieldingColumns = {1};
    applyLook(look);
}

void DealWidget_Select_ApplyRecord_TableView::createConnections()
{
    followCache(&RynServerCache::signal_cache_Select_ApplyRecord_changed);
    setQueryPath(URL_Request_Select_ApplyRecord);
}

void DealWidget_Select_ApplyRecord_TableView::selectRecords(int page, QString start, QString stop)
{
    // The dates are stored before beginSelect so that each later page repeats the same range.
    startDate = start;
    stopDate = stop;
    beginSelect(page);
}

void DealWidget_Select_ApplyRecord_TableView::sendPage(int page)
{
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Select_ApplyRecord(
        page, startDate, stopDate);
}
