/*
 * Sets up the paged entrust history table over the cache's delegate record. It uses the shared
 * entrusts look, the cache's change signal and this request path. selectRecords stores the dates,
 * the type and the rows per page before beginSelect. sendPage repeats them for each page it is
 * given.
 */
#include "dealwidget_select_delegate_history_tableview.h"

#include "requestpathtable.h"
#include "rynserverengine.h"
#include "ryntablelooks.h"

DealWidget_Select_Delegate_history_TableView::DealWidget_Select_Delegate_history_TableView(QWidget *parent)
    : RynPagedRecordView(&RynServerCache::getDelegateRecord, parent)
{
    applyStyle();
    createConnections();
}

void DealWidget_Select_Delegate_history_TableView::applyStyle()
{
    // The look is the shared entrusts one, unchanged.
    applyLook(RynTableLooks::entrusts());
}

void DealWidget_Select_Delegate_history_TableView::createConnections()
{
    followCache(&RynServerCache::signal_cache_Select_DelegateRecord_changed);
    setQueryPath(URL_Request_Select_DelegateRecord);
}

void DealWidget_Select_Delegate_history_TableView::selectRecords(QString start, QString stop, int type, int page, int rows)
{
    startDate = start;
    stopDate = stop;
    selectType = type;
    // The row count comes from the caller and is kept, so every later page asks for the same size.
    rowsPerPage = rows;
    beginSelect(page);
}

void DealWidget_Select_Delegate_history_TableView::sendPage(int page)
{
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Select_DelegateRecord(
        startDate, stopDate, page, selectType, rowsPerPage);
}
