#include "shotregistry.h"

#include "standinserver.h"

#include "dealwidget_select_applyrecord.h"
#include "dealwidget_select_dealrecord.h"
#include "dealwidget_select_delegaterecord.h"
#include "dealwidget_select_delegatetoday.h"
#include "dealwidget_select_moneyflow.h"
#include "rynserveractionresult.h"
#include "simmarket.h"
#include "simmarketquotes.h"
#include "siminstrument.h"

#include <QDateEdit>
#include <QMetaObject>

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

RYN_SHOT(query_subscriptions)
{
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
