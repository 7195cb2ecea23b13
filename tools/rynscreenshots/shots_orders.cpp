#include "shotregistry.h"

#include "dealwidget_buysell.h"
#include "oskelmainwindow.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "standinserver.h"

#include "siminstrument.h"
#include "simmarket.h"
#include "simserver.h"
#include "simmarketquotes.h"

#include "rynwidgetsignalslotpool.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The first collections of the board, bought at their upper limit so each deals at once.
QList<SimQuote> buyFirstCollections(ShotContext &ctx, int count)
{
    SimMarket &market = ctx.standIn().server->market();
    QList<SimQuote> bought;
    for (const SimInstrument *instrument : market.collections(0)) {
        if (bought.size() == count)
            break;
        const SimQuote quote = SimMarketQuotes::quote(market, QString::number(instrument->id));
        RynServerActionResult::getRynServerActionResultInstance()->sendRequest_trade_buy(
            quote.collectionID, quote.upperLimit / 100.0, 100 + 50 * bought.size());
        bought << quote;
    }
    return bought;
}

// Most of the account's money in one collection, then half of it sold back at its lower
// limit: the summaries carry figures of every kind, as large as one day of the account makes.
void tradeMostOfTheMoney(ShotContext &ctx)
{
    SimMarket &market = ctx.standIn().server->market();
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    const QList<const SimInstrument *> collections = market.collections(0);
    for (int i = 0; i < 3 && i < collections.size(); ++i) {
        const SimQuote quote = SimMarketQuotes::quote(market, QString::number(collections.at(i)->id));
        const int count = i == 0 ? int(950000.0 / (quote.upperLimit / 100.0 * 1.003)) : 100;
        actions->sendRequest_trade_buy(quote.collectionID, quote.upperLimit / 100.0, count);
        actions->sendRequest_trade_sell(quote.collectionID, quote.lowerLimit / 100.0, count / 2);
    }
}

} // namespace

RYN_SHOT(orderpanel)
{
    const QList<QPair<RynServerConfig::Platform, QString>> platforms = {
        {RynServerConfig::Platform_TQ, QStringLiteral("tq")}, {RynServerConfig::Platform_RZ, QStringLiteral("rz")},
        {RynServerConfig::Platform_WV, QStringLiteral("wv")}, {RynServerConfig::Platform_QH, QStringLiteral("qh")}};
    RynServerCache::getRynServerCacheInstance();
    ctx.login();
    const QList<SimQuote> held = buyFirstCollections(ctx, 3);
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    for (const auto &platform : platforms) {
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(platform.first);
        auto *panel = new DealWidget_BuySell;
        panel->resize(1600, 300);
        // The directory, the capital and the quote of the first holding, as the engine brings them.
        engine->sendRequest_Market_Collection();
        engine->sendRequest_Cap();
        StandInServer::waitIdle();
        RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_collectionTableView_clicked(held.first().collectionID);
        engine->sendRequest_Collection_Trade_InBuySell(held.first().collectionID);
        StandInServer::waitIdle();
        for (int i = 0; i < held.size(); ++i) {
            RynQzTradeItem order;
            order.code = held.at(i).code;
            order.name = held.at(i).name;
            order.type = 1 + i % 2;
            order.price = held.at(i).latest / 100.0;
            order.count = 10 * (i + 1);
            order.checked = i == 1;
            // Parked now, by the exchange's clock the client took from the stand-in.
            order.time = ctx.standIn().server->clock().nowCst().time().toString(QStringLiteral("hh:mm:ss"));
            order.remark.clear();
            order.id = QString::number(i);
            panel->prePayTableModel()->addTradeItem(order);
        }
        ctx.save(panel, platform.second + QStringLiteral("_holdings"));
        panel->setDealMode(2);
        ctx.save(panel, platform.second + QStringLiteral("_parked"));
    }
}

RYN_SHOT(orderentry)
{
    RynServerCache::getRynServerCacheInstance();
    ctx.standIn().server->clock().setRunning(true);
    ctx.login();
    const QList<SimQuote> held = buyFirstCollections(ctx, 2);
    auto *panel = new DealWidget_BuySell;
    panel->resize(1600, 300);
    panel->show();
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Market_Collection();
    StandInServer::waitIdle();
    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_collectionTableView_clicked(held.first().collectionID);
    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_adjustSize(QSize(1920, 1080));
    ctx.settle(2500);

    auto fill = [panel](int count) {
        // As a click on the latest price puts it into the price box.
        QLabel *latest = panel->findChild<QLabel *>(QStringLiteral("label_latest_value"));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(latest, &press);
        panel->findChild<QSpinBox *>(QStringLiteral("spinBox_buysellNumber"))->setValue(count);
    };
    fill(10);
    ctx.save(panel, QStringLiteral("buy"));
    // The price emptied: no buyable maximum from the next quote on.
    auto *price = panel->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_buysellPrice"));
    price->clear();
    ctx.settle(1500);
    ctx.save(panel, QStringLiteral("buy_price_emptied"));
    panel->setDealMode(1);
    fill(50);
    ctx.save(panel, QStringLiteral("sell"));
    panel->setDealMode(2);
    fill(5);
    auto *order = panel->findChild<QPushButton *>(QStringLiteral("pushButton_buysell"));
    order->click();
    panel->findChild<QPushButton *>(QStringLiteral("pushButton_out"))->click();
    fill(8);
    order->click();
    panel->prePayTableModel()->setData(panel->prePayTableModel()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    ctx.save(panel, QStringLiteral("parked"));
}

// The summary lines of the holdings and of the day's deals in the main window at its least
// size, and maximised, after a day of large deals.
RYN_SHOT_BEFORE_START(ordersummaries)
{
    ctx.login();
    tradeMostOfTheMoney(ctx);
    auto *window = new OskelMainWindow;
    ctx.startProgram();
    window->show();
    ctx.login();
    for (const QSize &size : {window->minimumSize(), QSize(1920, 1080)}) {
        window->setGeometry(QRect(QPoint(0, 0), size));
        auto *panel = window->findChild<DealWidget_BuySell *>();
        ctx.settleUntil([panel] {
            // "--" until the account's answer has come.
            return panel->findChild<QLabel *>(QStringLiteral("label_poundage_total_value"))->text().toDouble() > 0;
        });
        ctx.settle(1500);
        const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_capData"))->click();
        ctx.save(window, at + QStringLiteral("_holdings"));
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_dealData"))->click();
        ctx.save(window, at + QStringLiteral("_deals"));
    }
}
