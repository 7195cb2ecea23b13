#include "dealwidget_select_delegate_today_tableview.h"

#include "requestpathtable.h"
#include "rynserveractionresult.h"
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
    setQueryPath(URL_Request_Select_DelegateToday);
    // The user is sent here to look for an order whose answer was lost.
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    connect(actions, &RynServerActionResult::signal_trade_buy_failed, this,
            [this] { reloadAfterLostOrder({URL_Request_Action_Trade_Buy}); });
    connect(actions, &RynServerActionResult::signal_trade_sell_failed, this,
            [this] { reloadAfterLostOrder({URL_Request_Action_Trade_Sell}); });
    // A parked order goes as a buy or a sell.
    connect(actions, &RynServerActionResult::signal_prepay_send_failed, this, [this] {
        reloadAfterLostOrder({URL_Request_Action_Trade_Buy, URL_Request_Action_Trade_Sell});
    });
}

// The list shows what the server holds now, asked until it answers, with the criteria of the
// page's last query.
void DealWidget_Select_Delegate_today_TableView::reloadAfterLostOrder(const QStringList &paths)
{
    // Logged out meanwhile (under the order's box): the account's list is no longer the
    // client's to ask.
    if (!RynServerEngine::getRynServerEngineInstance()->isLogged)
        return;
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    for (const QString &path : paths) {
        if (actions->lastOutcome(path).isLost()) {
            beginSelectUntilAnswered(1);
            return;
        }
    }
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
