/*
 * Money-flow table: it takes its rows from the cache's money-flow list, follows that list's change
 * signal and request path, and sends each page with the type and dates kept by the last
 * selectRecords.
 */
#include "dealwidget_select_moneyflow_tableview.h"

#include "requestpathtable.h"
#include "rynserverengine.h"
#include "ryntablelooks.h"

DealWidget_Select_MoneyFlow_TableView::DealWidget_Select_MoneyFlow_TableView(QWidget *parent)
    : RynPagedRecordView(&RynServerCache::getMoneyFlowList, parent)
{
    applyStyle();
    createConnections();
}

void DealWidget_Select_MoneyFlow_TableView::applyStyle()
{
    RynRecordTableLook look = RynTableLooks::query();
    // Pixel widths keyed by column index, for columns 0 to 4.
    look.columnWidths = {{0, 100}, {1, 100}, {2, 200}, {3, 100}, {4, 200}};
    look.wholeColumns = {0, 1, 2, 3, 4};
    applyLook(look);
}

void DealWidget_Select_MoneyFlow_TableView::createConnections()
{
    followCache(&RynServerCache::signal_cache_Select_MoneyFlow_changed);
    setQueryPath(URL_Request_Select_MoneyFlow);
}

void DealWidget_Select_MoneyFlow_TableView::selectRecords(int page, int type, QString start, QString stop)
{
    // Kept before beginSelect runs, since sendPage reads them for this page and for every later
    // page turn or reload.
    startDate = start;
    stopDate = stop;
    selectType = type;
    beginSelect(page);
}

void DealWidget_Select_MoneyFlow_TableView::sendPage(int page)
{
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Select_MoneyFlow(
        page, selectType, startDate, stopDate);
}
