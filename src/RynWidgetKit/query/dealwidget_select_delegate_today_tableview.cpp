#include "dealwidget_select_delegate_today_tableview.h"

#include "rynserverengine.h"
#include "ryntablelooks.h"

DealWidget_Select_Delegate_today_TableView::DealWidget_Select_Delegate_today_TableView(QWidget *parent)
    : RynPagedRecordView(&RynServerCache::getDelegateToday, parent)
{
    applyStyle();
    createConnections();
}

void DealWidget_Select_Delegate_today_TableView::applyStyle()
{
    applyLook(RynTableLooks::entrusts());
}

void DealWidget_Select_Delegate_today_TableView::createConnections()
{
    followCache(&RynServerCache::signal_cache_Select_DelegateToday_changed);
}

void DealWidget_Select_Delegate_today_TableView::selectRecords(int type, int page, int rows)
{
    selectType = type;
    rowsPerPage = rows;
    beginSelect(page);
}

void DealWidget_Select_Delegate_today_TableView::sendPage(int page)
{
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Select_DelegateToday(
        page, rowsPerPage, selectType);
}
