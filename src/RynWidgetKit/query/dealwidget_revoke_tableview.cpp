#include "dealwidget_revoke_tableview.h"

#include "accountquestion.h"
#include "lumoframlessmessagebox.h"
#include "lumoglobalfunction.h"
#include "requestpathtable.h"
#include "rynserveractionresult.h"
#include "rynserverengine.h"
#include "ryntablelooks.h"

DealWidget_Revoke_TableView::DealWidget_Revoke_TableView(QWidget *parent)
    : RynPagedRecordView(&RynServerCache::getRevokeList, parent)
{
    applyStyle();
    createConnections();
}

int DealWidget_Revoke_TableView::rowsForHeight(int viewHeight, int rows)
{
    const int fit = viewHeight / RowHeight - 1;
    return fit > rows ? fit : rows;
}

void DealWidget_Revoke_TableView::applyStyle()
{
    RynRecordTableLook look = RynTableLooks::trading(RowHeight);
    // A click selects a row without showing it; only the check boxes choose what to revoke.
    look.selectionMode = QAbstractItemView::MultiSelection;
    look.hiddenColumns = {1, 10, 13};
    look.columnWidths = {{0, 50}, {2, 200}, {3, 100}, {4, 200}, {5, 50}, {6, 100}, {15, 200}};
    applyLook(look);
}

void DealWidget_Revoke_TableView::createConnections()
{
    followCache(&RynServerCache::signal_cache_RevokeList_changed);
    setQueryPath(URL_Request_RevokeList);
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    connect(actions, &RynServerActionResult::signal_trade_revoke_succeed, this,
            [this] { slot_revoke_succeed(); });
    connect(actions, &RynServerActionResult::signal_trade_revoke_failed, this,
            [this](const QString &msg) { slot_revoke_failed(msg); });
}

void DealWidget_Revoke_TableView::selectRecords(int page, int rows, Ticks ticks)
{
    rowsPerPage = rowsForHeight(height(), rows);
    beginSelect(page);
    // Set after sendPage, which takes every request for a page turn.
    nextListTicks = ticks;
}

void DealWidget_Revoke_TableView::sendPage(int page)
{
    // A page turn is the user's, by the wheel over this table.
    nextListTicks = Ticks::Clear;
    RynServerEngine::getRynServerEngineInstance()->sendRequest_RevokeList(page, rowsPerPage);
}

// A reload asked again keeps each tick on its order, as its first ask does.
void DealWidget_Revoke_TableView::askPageAgain(int page)
{
    RynServerEngine::getRynServerEngineInstance()->sendRequest_RevokeList(page, rowsPerPage);
}

void DealWidget_Revoke_TableView::updateFromCache()
{
    QList<RynQzRevokeItem> list = RynServerCache::getRynServerCacheInstance()->getRevokeList();
    // Never a tick by row number: the cache's records come unticked, and a kept tick goes
    // with its order's id.
    if (nextListTicks == Ticks::FollowOrders)
        list = tableModel.withTicksKept(list);
    nextListTicks = Ticks::FollowOrders;
    showList(tableModel, list);
}

void DealWidget_Revoke_TableView::showEvent(QShowEvent *event)
{
    RynPagedRecordView::showEvent(event);
    // Opening the page is the user's query: should it fail, the user is told.
    selectAskedByUser();
    selectRecords(1, 10);
}

void DealWidget_Revoke_TableView::checkAll()
{
    tableModel.checkAll();
}

void DealWidget_Revoke_TableView::uncheckAll()
{
    tableModel.uncheckAll();
}

void DealWidget_Revoke_TableView::revokeSelected()
{
    revoke(tableModel.checkedIds(), QStringLiteral("当前没有选中要撤销的委托！"), QStringLiteral("确认撤掉选中？"));
}

void DealWidget_Revoke_TableView::revokeBuy()
{
    revoke(tableModel.buyIds(), QStringLiteral("当前没有任何买入委托！"), QStringLiteral("确认撤买？"));
}

void DealWidget_Revoke_TableView::revokeSell()
{
    revoke(tableModel.sellIds(), QStringLiteral("当前没有任何卖出委托！"), QStringLiteral("确认撤卖？"));
}

void DealWidget_Revoke_TableView::revokeLast()
{
    revoke(tableModel.firstId(), QStringLiteral("当前委托列表为空！"), QStringLiteral("确认撤掉最后一笔？"));
}

void DealWidget_Revoke_TableView::revoke(const QList<int> &ids, const QString &noneAlert,
                                         const QString &question)
{
    // Not offered while an action waits; the page's buttons are off then.
    if (LumoActionWait::anyWaiting())
        return;
    if (ids.isEmpty()) {
        LumoGlobalFunction::alertMessage(noneAlert);
        return;
    }
    LumoFramlessMessageBox box(QStringLiteral("<p align='center'>%1</p>").arg(question),
                               QStringLiteral("确认"), QStringLiteral("取消"),
                               QStringLiteral("撤单前信息确认"), 40, nullptr);
    if (execForThisAccount(box) == QDialog::Accepted)
        sendRevokeRequest(ids);
}

void DealWidget_Revoke_TableView::sendRevokeRequest(const QList<int> &ids)
{
    // Another action may have begun to wait while the question was open.
    if (!LumoActionWait::mayStart())
        return;
    // The result arrives before the request returns.
    revokingIds = ids;
    rememberPageInView([this, rows = rowsPerPage] { rowsPerPage = rows; });
    LumoActionWaitScope wait(&revoking);
    RynServerActionResult::getRynServerActionResultInstance()->sendRequest_trade_revoke(ids);
}

void DealWidget_Revoke_TableView::slot_revoke_succeed()
{
    revoking.end();
    tableModel.removeIds(revokingIds);
    revokingIds.clear();
    showOutcome(QStringLiteral("撤单成功"));
}

void DealWidget_Revoke_TableView::slot_revoke_failed(QString msg)
{
    // Answered or lost: the other actions are offered again as it is told.
    revoking.end();
    revokingIds.clear();
    const RynSyncOutcome outcome = RynServerActionResult::getRynServerActionResultInstance()->lastOutcome(
        URL_Request_Action_Trade_Revoke);
    if (outcome.isNotSent()) {
        showOutcome(outcome.notSentNotice(QStringLiteral("撤单"), QStringLiteral("撤单请求")));
        return;
    }
    if (outcome.isLost()) {
        // The server may have revoked them: the page the user was looking at shows what it
        // holds now, asked again until the server answers.
        reloadPageInView();
        nextListTicks = Ticks::FollowOrders;
        showOutcome(outcome.unknownNotice(QStringLiteral("撤单"),
                                          QStringLiteral("请在重新载入的列表中查看委托是否已撤销")));
        return;
    }
    // Refused only because its login had ended: the end's own box told it.
    if (!RynServerActionResult::getRynServerActionResultInstance()->refusalRepeatsTheEnd(
            URL_Request_Action_Trade_Revoke))
        showOutcome(msg.isEmpty() ? QStringLiteral("撤单失败") : msg);
}

void DealWidget_Revoke_TableView::showOutcome(const QString &text)
{
    // The server's reason is shown as text, not as markup.
    LumoFramlessMessageBox box(QStringLiteral("<p align='center'>%1</p>").arg(text.toHtmlEscaped()),
                               QStringLiteral("确认"), QString(), QStringLiteral("提示"), 40, nullptr);
    box.exec();
}
