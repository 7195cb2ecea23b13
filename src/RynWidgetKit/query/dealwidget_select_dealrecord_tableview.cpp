/*
 * Sets up the paged deal table over the cache's deal list. It uses the query look with fixed
 * widths and column 1 yielding. selectRecords stores the dates and the type before beginSelect.
 * sendPage then sends them with the page it is given, at a fixed ten rows.
 */
#include "dealwidget_select_dealrecord_tableview.h"

#include "requestpathtable.h"
#include "rynserverengine.h"
#include "ryntablelooks.h"

DealWidget_Select_DealRecord_TableView::DealWidget_Select_DealRecord_TableView(QWidget *parent)
    : RynPagedRecordView(&RynServerCache::getDealRecordList, parent)
{
    applyStyle();
    createConnections();
}

void DealWidget_Select_DealRecord_TableView::applyStyle()
{
    RynRecordTableLook look = RynTableLooks::query();
    look.columnWidths = {{0, 100}, {1, 320}, {2, 100}, {3, 100}, {4, 100}, {5, 100}, {6, 100}, {7, 200}};
    look.wholeColumns = {0, 2, 3, 4, 5, 6, 7};
    look.yieldingColumns = {1};
    applyLook(look);
}

void DealWidget_Select_DealRecord_TableView::createConnections()
{
    followCache(&RynServerCache::signal_cache_Select_DealRecord_changed);
    setQueryPath(URL_Request_Select_DealRecord);
}

void DealWidget_Select_DealRecord_TableView::selectRecords(QString start, QString stop, int page, int type)
{
    startDate = start;
    stopDate = stop;
    // The type is stored with the dates, so that turning the page keeps the same filter.
    selectType = type;
    beginSelect(page);
}

void DealWidget_Select_DealRecord_TableView::sendPage(int page)
{
    // The page size is fixed at 10 here rather than kept in a field.
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Select_DealRecord(
        startDate, stopDate, page, selectType, 10);
}
