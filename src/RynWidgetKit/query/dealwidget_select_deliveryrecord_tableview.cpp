#include "dealwidget_select_deliveryrecord_tableview.h"

#include "accountquestion.h"
#include "lumoframlessmessagebox.h"
#include "lumoglobalfunction.h"
#include "requestpathtable.h"
#include "rynserveractionresult.h"
#include "rynserverengine.h"
#include "ryntablelooks.h"

#include <QDebug>

DealWidget_Select_DeliveryRecord_TableView::DealWidget_Select_DeliveryRecord_TableView(QWidget *parent)
    : RynPagedRecordView(&RynServerCache::getDeliveryRecordList, parent)
{
    recordDelegate()->setView(this);
    setPageTurnsLogged(false);
    applyStyle();
    createConnections();
}

void DealWidget_Select_DeliveryRecord_TableView::applyStyle()
{
    RynRecordTableLook look = RynTableLooks::trading(24);
    look.hiddenColumns = {0, 9, 10};
    look.columnWidths = {{3, 250}, {1, 160}, {6, 200}, {8, 100}, {11, 100}, {12, 200}};
    look.wholeColumns = {1, 2, 4, 5, 6, 8, 12, DealWidget_Select_DeliveryRecord_Model::OperationColumn};
    look.yieldingColumns = {3, 7, 11};
    applyLook(look);
}

void DealWidget_Select_DeliveryRecord_TableView::createConnections()
{
    followCache(&RynServerCache::signal_cache_Select_DeliveryRecord_changed);
    setQueryPath(URL_Request_Select_DeliveryRecord);
    // The rows' buttons are drawn off while any action waits.
    connect(&cancelling, &LumoActionWait::anyWaitingChanged, viewport(), [this] { viewport()->update(); });
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    connect(actions, &RynServerActionResult::signal_cancelDelivery_succeed, this,
            [this] { slot_cancelDelivery_succeed(); });
    connect(actions, &RynServerActionResult::signal_cancelDelivery_failed, this,
            [this](const QString &msg) { slot_cancelDelivery_failed(msg); });
}

void DealWidget_Select_DeliveryRecord_TableView::selectRecords(int page, QString start, QString stop)
{
    startDate = start;
    stopDate = stop;
    qDebug().noquote() << "点击了提货记录查询";
    beginSelect(page);
}

void DealWidget_Select_DeliveryRecord_TableView::sendPage(int page)
{
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Select_DeliveryRecord(page, startDate, stopDate);
}

void DealWidget_Select_DeliveryRecord_TableView::updateFromCache()
{
    RynPagedRecordView::updateFromCache();
    repaint();
}

void DealWidget_Select_DeliveryRecord_TableView::showEvent(QShowEvent *event)
{
    RynPagedRecordView::showEvent(event);
    // Opening the page is the user's query: should it fail, the user is told.
    selectAskedByUser();
    selectRecords(1, QString(), QString());
}

void DealWidget_Select_DeliveryRecord_TableView::confirmCancelDelivery(int row)
{
    const QString takeID = tableModel.takeIdAt(row);
    if (takeID.isEmpty() || !isCancelOffered())
        return;
    // The server's texts go into the question as text, not as markup.
    const QString line = QStringLiteral("<p style='font-size:16px' align='center'>%1</p>");
    const QString content = line.arg(QStringLiteral("单号：") + tableModel.orderAt(row).toHtmlEscaped())
                            + line.arg(QStringLiteral("名称：") + tableModel.nameAt(row).toHtmlEscaped())
                            + line.arg(QStringLiteral("数量：") + tableModel.quantityAt(row).toHtmlEscaped())
                            + QStringLiteral("<p style='font-size:16px' align='center'>确定取消提货？");
    LumoFramlessMessageBox box(content, QStringLiteral("确认"), QStringLiteral("取消"),
                               QStringLiteral("温馨提示"), 40, nullptr);
    if (execForThisAccount(box) != QDialog::Accepted || !LumoActionWait::mayStart())
        return;
    rememberPageInView([this, start = startDate, stop = stopDate] {
        startDate = start;
        stopDate = stop;
    });
    // The result arrives before the request returns.
    LumoActionWaitScope wait(&cancelling);
    RynServerActionResult::getRynServerActionResultInstance()->sendRequest_deliveryCancel(takeID);
}

void DealWidget_Select_DeliveryRecord_TableView::reloadFirstPage()
{
    selectRecords(1, QString(), QString());
}

void DealWidget_Select_DeliveryRecord_TableView::slot_cancelDelivery_succeed()
{
    cancelling.end();
    // Logged out meanwhile (the login ended while the cancellation waited): the records are no
    // longer the client's to ask, and the next login asks them anew.
    if (RynServerEngine::getRynServerEngineInstance()->isLogged)
        reloadFirstPage();
    LumoGlobalFunction::alertMessage(QStringLiteral("取消提货成功"));
}

void DealWidget_Select_DeliveryRecord_TableView::slot_cancelDelivery_failed(QString msg)
{
    // Answered or lost: the other actions are offered again as it is told.
    cancelling.end();
    const RynSyncOutcome outcome = RynServerActionResult::getRynServerActionResultInstance()->lastOutcome(
        URL_Request_Action_DeliveryCancel);
    if (outcome.isNotSent()) {
        LumoGlobalFunction::alertMessage(
            outcome.notSentNotice(QStringLiteral("取消提货"), QStringLiteral("取消请求")));
        return;
    }
    if (outcome.isLost()) {
        // The server may have cancelled it: the page the user was looking at shows what it
        // holds now, asked again until the server answers.
        reloadPageInView();
        LumoGlobalFunction::alertMessage(
            outcome.unknownNotice(QStringLiteral("取消提货"), QStringLiteral("请在重新载入的提货记录中查看")));
        return;
    }
    // Refused only because its login had ended: the end's own box told it.
    if (!RynServerActionResult::getRynServerActionResultInstance()->refusalRepeatsTheEnd(
            URL_Request_Action_DeliveryCancel))
        LumoGlobalFunction::alertMessage(msg.isEmpty() ? QStringLiteral("取消提货失败") : msg);
}
