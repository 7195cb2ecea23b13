#include "shotregistry.h"

#include "standinserver.h"

#include "dealwidget_delivery.h"
#include "dealwidget_revoke.h"
#include "dealwidget_revoke_tableview.h"
#include "dealwidget_select_applyrecord.h"
#include "dealwidget_select_dealrecord.h"
#include "dealwidget_select_delegaterecord.h"
#include "dealwidget_select_delegatetoday.h"
#include "dealwidget_select_deliveryrecord.h"
#include "dealwidget_select_moneyflow.h"
#include "lumoactionwait.h"
#include "oskelmainwindow.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "small_deliveryhandling_dialog.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "simmarket.h"
#include "simmarketquotes.h"
#include "siminstrument.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QMetaObject>
#include <QTest>

namespace {

// The trading panel's width in a maximised main window and a height of a dozen rows.
const QSize PageSize(1400, 330);

QStringList collectionIds(ShotContext &ctx)
{
    QStringList ids;
    for (const SimInstrument *instrument : ctx.standIn().server->market().collections(0))
        ids << QString::number(instrument->id);
    return ids;
}

// A buy at the day's upper limit deals at once, a sell at the lower limit too; an order at
// the other limit rests in the book.
void order(ShotContext &ctx, const QString &id, int type, bool dealing, int count)
{
    const SimQuote quote = SimMarketQuotes::quote(ctx.standIn().server->market(), id);
    const bool atUpper = (type == 1) == dealing;
    const double price = (atUpper ? quote.upperLimit : quote.lowerLimit) / 100.0;
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    if (type == 1)
        actions->sendRequest_trade_buy(id, price, count);
    else
        actions->sendRequest_trade_sell(id, price, count);
}

// The demo account logged in after a few trades: buys and sells that dealt, two orders
// resting, money drawn out once.
bool loginAndTrade(ShotContext &ctx)
{
    if (!ctx.login())
        return false;
    const QStringList ids = collectionIds(ctx);
    for (int i = 0; i < 4; ++i)
        order(ctx, ids.at(i), 1, true, 10 + i * 5);
    order(ctx, ids.at(0), 2, true, 4);
    order(ctx, ids.at(1), 2, true, 6);
    order(ctx, ids.at(4), 1, false, 3);
    order(ctx, ids.at(2), 2, false, 2);
    RynServerActionResult::getRynServerActionResultInstance()->sendRequest_outMoney(QStringLiteral("2000.00"));
    return true;
}

// Shows the page and presses its select button, as the user does.
void query(ShotContext &ctx, QWidget *page)
{
    page->resize(PageSize);
    page->show();
    QMetaObject::invokeMethod(page, "slot_selectButton_clicked");
    ctx.settle(500);
}

} // namespace

RYN_SHOT(query_deals)
{
    loginAndTrade(ctx);
    auto *page = new DealWidget_Select_DealRecord;
    query(ctx, page);
    ctx.save(page, "history");
    page->hideRecordPanel();
    ctx.save(page, "today");
}

RYN_SHOT(query_entrusts_today)
{
    loginAndTrade(ctx);
    auto *page = new DealWidget_Select_DelegateToday;
    query(ctx, page);
    ctx.save(page);
}

RYN_SHOT(query_entrusts_history)
{
    loginAndTrade(ctx);
    auto *page = new DealWidget_Select_DelegateRecord;
    query(ctx, page);
    ctx.save(page);
}

// Subscriptions come only from the stand-in's account settings: the demo account is given
// three before the server starts again, before the program's start.
void giveSubscriptions(ShotContext &ctx)
{
    StandInServer &standIn = ctx.standIn();
    standIn.server.reset();
    const QDir data(standIn.options.dataFolder);
    QFile::remove(data.filePath(QStringLiteral("accounts-state.json")));
    QFile file(data.filePath(QStringLiteral("accounts.json")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonObject settings = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonArray accounts = settings.value(QStringLiteral("accounts")).toArray();
    QJsonObject demo = accounts.first().toObject();
    const auto apply = [](const char *code, const QString &name, double price, int qyt, int status) {
        return QJsonObject{{"code", code}, {"name", name}, {"price", price}, {"qyt", qyt}, {"status", status},
                           {"amount", status == 1 ? price * qyt : 0.0},
                           {"poundage", status == 1 ? price * qyt * 0.003 : 0.0},
                           {"time", "2026-12-14 09:15:00"}};
    };
    demo.insert(QStringLiteral("applies"),
                QJsonArray{apply("600011", QStringLiteral("明青花瓶"), 12.0, 500, 1),
                           apply("600012", QStringLiteral("清玉如意"), 8.5, 200, 2),
                           apply("600013", QStringLiteral("民国银元"), 30.0, 100, 0)});
    accounts.replace(0, demo);
    settings.insert(QStringLiteral("accounts"), accounts);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(QJsonDocument(settings).toJson());
    file.close();
    QString error;
    if (!standIn.startServer(&error))
        qWarning().noquote() << "stand-in server:" << error;
    RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(standIn.board());
}

RYN_SHOT_BEFORE_START(query_subscriptions)
{
    giveSubscriptions(ctx);
    ctx.startProgram();
    loginAndTrade(ctx);
    auto *page = new DealWidget_Select_ApplyRecord;
    query(ctx, page);
    ctx.save(page);
}

RYN_SHOT(query_moneyflow)
{
    loginAndTrade(ctx);
    auto *page = new DealWidget_Select_MoneyFlow;
    query(ctx, page);
    ctx.save(page);
}

RYN_SHOT(revoke)
{
    loginAndTrade(ctx);
    const QStringList ids = collectionIds(ctx);
    order(ctx, ids.at(5), 1, false, 8);
    order(ctx, ids.at(3), 2, false, 5);
    auto *page = new DealWidget_Revoke;
    page->resize(PageSize);
    ctx.save(page, "resting");
    auto *view = page->findChild<DealWidget_Revoke_TableView *>();
    view->model()->setData(view->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    view->model()->setData(view->model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    ctx.save(page, "checked");
    // A revoke waits for its answer: the four revoke buttons are off and look it.
    view->revokeWait()->begin();
    ctx.save(page, "waiting");
    view->revokeWait()->end();
}

RYN_SHOT(delivery)
{
    loginAndTrade(ctx);
    auto *page = new DealWidget_Delivery;
    page->resize(PageSize);
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Cap();
    ctx.settle(500);
    ctx.save(page);
}

RYN_SHOT(delivery_dialog)
{
    loginAndTrade(ctx);
    const QString id = collectionIds(ctx).at(3);
    const SimQuote quote = SimMarketQuotes::quote(ctx.standIn().server->market(), id);
    auto *dialog = new Small_DeliveryHandling_Dialog;
    dialog->setCollectionID(id);
    dialog->setCollectionCode(quote.code);
    dialog->setCollectionName(quote.name);
    dialog->setAvailableNumber(25);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_userName"))->setText(QStringLiteral("张三"));
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_userPhone"))->setText(QStringLiteral("1380000"));
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_userAddr"))->setText(QStringLiteral("北京市朝阳区"));
    ctx.save(dialog, "filled");
    // A phone number too short: the prompt beside it, nothing sent.
    dialog->slot_ok_clicked();
    ctx.save(dialog, "prompt");
}

RYN_SHOT(delivery_records)
{
    loginAndTrade(ctx);
    const QStringList ids = collectionIds(ctx);
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    // Short texts: the stand-in of the pictures has a 1024-bit key, one block takes 117 bytes.
    for (int i = 0; i < 3; ++i)
        actions->sendRequest_delivery(ids.at(i), 2 + i, QStringLiteral("张三"), QStringLiteral("13800000000"),
                                      QStringLiteral("北京"));
    // The oldest request cancelled: one row shows "已取消", the others can still be cancelled.
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance(); // it takes the replies from now on
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Select_DeliveryRecord(1, QString(), QString());
    StandInServer::waitIdle();
    const QList<RynQzDeliveryRecordItem> records = cache->getDeliveryRecordList();
    if (!records.isEmpty())
        actions->sendRequest_deliveryCancel(records.last().takeID);
    auto *page = new DealWidget_Select_DeliveryRecord;
    // Wide enough for the operation column.
    page->resize(1800, PageSize.height());
    ctx.save(page);
    // An action waits for its answer: the rows' 取消 are still there, greyed.
    LumoActionWait waiting;
    waiting.begin();
    ctx.save(page, "waiting");
    waiting.end();
}

// A window of 1600 x 900, logged in, on the market list and on 提货记录 with a request that
// can still be cancelled: every figure whole, the 取消 in view.
RYN_SHOT_BEFORE_START(mainwindow_1600)
{
    // Traded and the request made before the window is there: their boxes are the order
    // panel's, not this picture's.
    ctx.startProgram();
    loginAndTrade(ctx);
    RynServerActionResult::getRynServerActionResultInstance()->sendRequest_delivery(
        collectionIds(ctx).at(1), 2, QStringLiteral("张三"), QStringLiteral("13800000000"), QStringLiteral("北京"));
    auto *window = new OskelMainWindow;
    window->show();
    window->setGeometry(QRect(0, 0, 1600, 900));
    ctx.login();
    ctx.settle(3000);
    ctx.save(window, "marketlist");
    for (const QString &menu : {QStringLiteral("查询"), QStringLiteral("提货记录")}) {
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            if (button->text().trimmed() == menu && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
        }
        ctx.settle(1000);
    }
    ctx.save(window, "deliveryrecords");
}
