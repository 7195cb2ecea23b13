#include "shotregistry.h"

#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynsharedwaits.h"
#include "rynwidgetsignalslotpool.h"
#include "standinserver.h"
#include "transaction_lock.h"
#include "transaction_widget.h"

#include "siminstrument.h"
#include "simmarket.h"
#include "simmarketquotes.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The trading panel's width in a maximised main window, high enough for the open sub-menu.
const QSize PanelSize(1600, 360);

// Three buys that deal at once and one that rests in the book, so the pages have rows.
void trade(ShotContext &ctx)
{
    SimMarket &market = ctx.standIn().server->market();
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    const QList<const SimInstrument *> collections = market.collections(0);
    for (int i = 0; i < 4 && i < collections.size(); ++i) {
        const SimQuote quote = SimMarketQuotes::quote(market, QString::number(collections.at(i)->id));
        const double price = (i < 3 ? quote.upperLimit : quote.lowerLimit) / 100.0;
        actions->sendRequest_trade_buy(quote.collectionID, price, 20 + 10 * i);
    }
}

// The main window shows the panel once the user is logged in, and its market list gives the
// panel the first collection of the board at start: the engine then polls its quote.
void showAsTheMainWindowDoes(ShotContext &ctx, QWidget *panel)
{
    const QString first = RynServerCache::getRynServerCacheInstance()->getCurrentBriefInfo().getIDList().value(0);
    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_collectionTableView_clicked(first);
    panel->show();
    auto *latest = panel->findChild<QLabel *>(QStringLiteral("label_upperLimitPrice_value"));
    if (!ctx.settleUntil([latest] { return latest->text() != QLatin1String("--"); }))
        qWarning().noquote() << ctx.name() << ": no quote in the order panel";
}

QPushButton *menuButton(QWidget *panel, const QString &text)
{
    for (QPushButton *button :
         panel->findChild<QFrame *>(QStringLiteral("frame_dealStyle"))->findChildren<QPushButton *>()) {
        if (button->text().trimmed() == text)
            return button;
    }
    return nullptr;
}

} // namespace

RYN_SHOT(panel_lock)
{
    ctx.login();
    auto *panel = new Transaction_Widget;
    panel->resize(PanelSize);
    panel->slot_showTransctionLock();
    ctx.save(panel, QStringLiteral("locked"));
    // A wrong password typed and 立即解锁 pressed: the stand-in refuses it.
    auto *lock = panel->findChild<Transaction_Lock *>();
    lock->findChild<QLineEdit *>()->setText(QStringLiteral("wrong-pass"));
    lock->findChild<QPushButton *>()->click();
    ctx.save(panel, QStringLiteral("refused"));
    // A login waits for its answer: the unlock button is off and looks it.
    RynSharedWaits::login()->begin();
    ctx.save(panel, QStringLiteral("login_waiting"));
    RynSharedWaits::login()->end();
}

RYN_SHOT(panel_menu)
{
    // Trades first: the order panel answers each order with a box of its own.
    ctx.login();
    trade(ctx);
    auto *panel = new Transaction_Widget;
    panel->resize(PanelSize);
    // The order panel fills its code and name boxes from the next collection directory.
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Market_Collection();
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Cap();
    emit RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->signal_loadTradeData_fromServer();
    StandInServer::waitIdle();
    showAsTheMainWindowDoes(ctx, panel);
    ctx.save(panel, QStringLiteral("buy"));

    const QList<QPair<QString, QString>> clicks = {
        {QStringLiteral("卖出"), QStringLiteral("sell")},
        {QStringLiteral("撤单"), QStringLiteral("revoke")},
        {QStringLiteral("预埋"), QStringLiteral("parked")},
        {QStringLiteral("提货"), QStringLiteral("delivery")},
        {QStringLiteral("查询"), QStringLiteral("query_deals")},
        {QStringLiteral("当日委托"), QStringLiteral("query_entrusts_today")},
        {QStringLiteral("历史委托"), QStringLiteral("query_entrusts_history")},
        {QStringLiteral("申购记录"), QStringLiteral("query_subscriptions")},
        {QStringLiteral("提货记录"), QStringLiteral("query_delivery_records")},
        {QStringLiteral("出入金记录"), QStringLiteral("query_money_flow")},
        {QStringLiteral("查询"), QStringLiteral("query_closed")},
    };
    for (const auto &click : clicks) {
        QTest::mouseClick(menuButton(panel, click.first), Qt::LeftButton);
        ctx.save(panel, click.second);
    }
}
