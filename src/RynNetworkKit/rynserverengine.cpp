#include "rynserverengine.h"

#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>
#include <QTimer>

namespace {

const int flush01Ms = 1000;
const int flush02Ms = 2000;
const int flush03Ms = 3000;
const int heartBeatMs = 30000;
const int oneHourMs = 3600000;
// The revoke list the engine keeps fresh: its first page of 50 rows.
const int revokePage = 1;
const int revokeRows = 50;

// Asked for once at start-up (the market check and the notices only hourly after that), so
// no poll repairs a lost answer: it is asked for again, after a pause that doubles up to the
// heartbeat's interval, so a server that does not answer is not flooded. Each path has one
// chain of such asks, which the window's shows, the hourly refresh and board switches join.
const QStringList askedOncePaths = {URL_Request_Market_Info, URL_Request_Collection_Type,
                                    URL_Request_Market_Collection, URL_Request_Market_Check,
                                    URL_Request_Message};
const int firstAskAgainMs = 500;

// A collection id read as a decimal whole number; 0 when it does not read as one.
qlonglong idNumber(const QString &id)
{
    bool ok = false;
    const qlonglong n = id.toLongLong(&ok, 10);
    return ok ? n : 0;
}

} // namespace

RynServerEngine *RynServerEngine::rynServerEngineSingleTon = nullptr;

RynServerEngine *RynServerEngine::getRynServerEngineInstance()
{
    // No parent: the engine outlives every window and is never freed.
    if (!rynServerEngineSingleTon)
        rynServerEngineSingleTon = new RynServerEngine(nullptr);
    return rynServerEngineSingleTon;
}

RynServerEngine::RynServerEngine(QObject *parent)
    : QObject(parent)
{
    timer01S = new QTimer(this);
    timer02S = new QTimer(this);
    timer03S = new QTimer(this);
    timerHeartBeat = new QTimer(this);
    timerOneHour = new QTimer(this);
    connect(timer01S, &QTimer::timeout, this, &RynServerEngine::flushEngineNormal_01S);
    connect(timer02S, &QTimer::timeout, this, &RynServerEngine::flushEngineNormal_02S);
    connect(timer03S, &QTimer::timeout, this, &RynServerEngine::flushEngineNormal_03S);
    connect(timerHeartBeat, &QTimer::timeout, this, &RynServerEngine::sendRequest_heartBeat);
    connect(timerOneHour, &QTimer::timeout, this, &RynServerEngine::sendRequest_oneHour);
    // Heartbeat and hourly refresh run from the start, whatever is on screen.
    timerHeartBeat->start(heartBeatMs);
    timerOneHour->start(oneHourMs);
    RynServerAccessManager *access = RynServerAccessManager::getRynServerAccessManagerInstance();
    connect(access, &RynServerAccessManager::signal_queryLost, this, &RynServerEngine::askAgain);
    // An answer dropped while a login waits is no answer either.
    connect(access, &RynServerAccessManager::signal_answerDropped, this, &RynServerEngine::askOwedAgain);
    connect(access, &RynServerAccessManager::receivedJsonObject, this, &RynServerEngine::answered);
    isLogged = false;
    stopEngine();
}

RynServerEngine::~RynServerEngine() = default;

QString RynServerEngine::getGlobalCollectionID()
{
    return globalCollectionID;
}

void RynServerEngine::setGlobalCollectionID(QString id)
{
    if (id != globalCollectionID) {
        const QString now = QTime::currentTime().toString(QStringLiteral("mm:ss"));
        qDebug().noquote() << now + QStringLiteral(" Old GlobalID:") + globalCollectionID;
        globalCollectionID = id;
        qDebug().noquote() << now + QStringLiteral(" New GlobalID:") + globalCollectionID;

        // Listeners read what the cache already holds for the new collection at once.
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        emit cache->signal_cache_Market_Jit_changed(id);
        emit cache->signal_cache_Market_KLine_day_changed(id);
        emit cache->signal_cache_Market_KLine_week_changed(id);
        emit cache->signal_cache_Market_KLine_month_changed(id);
        emit cache->signal_cache_CollectionItem_changed(id);
        emit cache->signal_cache_CollectionTrade_changed(id);
        emit cache->signal_cache_CollectionLatestDeal_changed(id);
        flushEngineNormal();
    }
    followTradeCollection(id);
}

// The traded collection follows the shown one: a real id is copied, -1 picks the first
// collection of the current server's directory, anything else leaves it.
void RynServerEngine::followTradeCollection(const QString &id)
{
    const qlonglong n = idNumber(id);
    if (n > 0) {
        globalTradeCollectionID = id;
    } else if (n == -1) {
        RynQzBriefInfo brief = RynServerCache::getRynServerCacheInstance()->getCurrentBriefInfo();
        const QStringList codes = brief.getCodeList();
        if (!codes.isEmpty())
            globalTradeCollectionID = brief.getCollectionIDFromCode(codes.first());
    }
}

QString RynServerEngine::getGlobalTradeCollectionID()
{
    return globalTradeCollectionID;
}

bool RynServerEngine::isTopFivePolled(const QString &id) const
{
    return (pageTransaction && id == globalTradeCollectionID) || (pageTopFive && id == globalCollectionID);
}

void RynServerEngine::setGlobalTradeCollectionID(QString id)
{
    if (id == globalTradeCollectionID)
        return;
    globalTradeCollectionID = id;
    emit RynServerCache::getRynServerCacheInstance()->signal_cache_SellbuyTrade_changed(id);
}

int RynServerEngine::getDealLatestLimit()
{
    return dealLatestLimit;
}

void RynServerEngine::setDealLatestLimit(int limit)
{
    dealLatestLimit = limit;
}

int RynServerEngine::getCollectionTypeId() const
{
    return collectionTypeId;
}

void RynServerEngine::setCollectionTypeId(int typeId)
{
    collectionTypeId = typeId;
}

bool RynServerEngine::getIsOptionalCollectionIds() const
{
    return isOptionalCollectionIds;
}

void RynServerEngine::setIsOptionalCollectionIds(bool optional)
{
    isOptionalCollectionIds = optional;
}

bool RynServerEngine::isEngineConnected()
{
    return RynServerAccessManager::getRynServerAccessManagerInstance()->isConnectedToWeb();
}

// ---------------------------------------------------------------------------- page switches

void RynServerEngine::clearMarketPages()
{
    pageMarketList = false;
    pageTimeLine = false;
    pageDayKLine = false;
    pageWeekKLine = false;
    pageMonthKLine = false;
    pageTopFive = false;
    pageItem = false;
    pageLatestDeal = false;
}

void RynServerEngine::changedToMarketList()
{
    clearMarketPages();
    pageMarketList = true;
    sendRequest_Market_List();
}

void RynServerEngine::changedToTimeLine()
{
    clearMarketPages();
    // Platform RZ shows the time-share page without polling anything of the collection.
    const bool polled = !onPlatformRZ();
    pageTimeLine = polled;
    pageTopFive = polled;
    pageItem = polled;
    pageLatestDeal = polled;
    flushEngineNormal();
}

// A K-line page polls its series with the quote, properties and latest deals beside it.
void RynServerEngine::showKLinePage(bool RynServerEngine::*page)
{
    clearMarketPages();
    this->*page = true;
    pageTopFive = true;
    pageItem = true;
    pageLatestDeal = true;
    flushEngineNormal();
}

void RynServerEngine::changedToDayKLine()
{
    showKLinePage(&RynServerEngine::pageDayKLine);
}

void RynServerEngine::changedToWeekKLine()
{
    showKLinePage(&RynServerEngine::pageWeekKLine);
}

void RynServerEngine::changedToMonthKLine()
{
    showKLinePage(&RynServerEngine::pageMonthKLine);
}

void RynServerEngine::changedToMaketDetail()
{
    // The detail page asks for its pages itself.
    clearMarketPages();
    flushEngineNormal();
}

void RynServerEngine::changedToEmptyPage()
{
    clearMarketPages();
}

void RynServerEngine::changedToTransctionVisible()
{
    pageTransaction = true;
    flushCurrentTop5Normal();
}

void RynServerEngine::changedToTransctionHidden()
{
    pageTransaction = false;
}

void RynServerEngine::changedToGatherVisible()
{
    sendRequest_Gather();
    pageGather = true;
}

void RynServerEngine::changedToGatherHidden()
{
    pageGather = false;
}

void RynServerEngine::changedToDelegateVisible()
{
    pageDelegate = true;
}

void RynServerEngine::changedToDelegateHidden()
{
    pageDelegate = false;
}

void RynServerEngine::changedToMainVisible()
{
    sendRequest_Market_Check();
    sendRequest_Message();
}

void RynServerEngine::changedToMainHidden()
{
}

// ---------------------------------------------------------------------------- start and stop

void RynServerEngine::startFlushTimers()
{
    timer01S->start(flush01Ms);
    timer02S->start(flush02Ms);
    timer03S->start(flush03Ms);
}

void RynServerEngine::startEngine()
{
    if (isLogged)
        startLoggedEngine();
    else
        startUnloggedEngine();
    // Set after the flush: the first market list goes out with the first 2 s tick.
    pageMarketList = true;
}

void RynServerEngine::startLoggedEngine()
{
    // A heartbeat's account request from before the login answers for nobody, and while it
    // is pending the access manager would drop this one.
    RynServerAccessManager::getRynServerAccessManagerInstance()->clearPendingRequestsOf(
        URL_Request_MyAccount);
    sendRequest_Myaccount();
    sendRequest_getURL_INOUT();
    isLogged = true;
    pageCap = true;
    flushEngineNormal();
    startFlushTimers();
}

void RynServerEngine::startUnloggedEngine()
{
    isLogged = false;
    pageCap = false;
    flushEngineNormal();
    startFlushTimers();
}

void RynServerEngine::endLogin(const QString &reason)
{
    isLogged = false;
    // Forgotten first: the requests given up below are reported as dropped, which would ask
    // them again.
    owedAnswers.clear();
    for (auto it = waitingAsks.cbegin(); it != waitingAsks.cend(); ++it) {
        if (RynServerAccessManager::isAccountPath(it.key()))
            forgetAskAgain(it.key());
    }
    RynServerAccessManager::getRynServerAccessManagerInstance()->endLogin(reason);
    // The polls of the logged-out client, none of them given up at once.
    startUnloggedEngine();
}

void RynServerEngine::stopEngine()
{
    clearMarketPages();
    pageTransaction = false;
    pageCap = false;
    pageGather = false;
    pageDelegate = false;
    timer01S->stop();
    timer02S->stop();
    timer03S->stop();
}

// ---------------------------------------------------------------------------- polling

void RynServerEngine::flushCurrentTop5Normal()
{
    if (pageTransaction) {
        // One request serves both panels when they show the same collection.
        if (pageTopFive && globalCollectionID != globalTradeCollectionID)
            sendRequest_Collection_Trade(globalCollectionID);
        sendRequest_Collection_Trade_InBuySell(globalTradeCollectionID);
    } else if (pageTopFive) {
        sendRequest_Collection_Trade(globalCollectionID);
    }
}

void RynServerEngine::flushCurrentTop5()
{
    // Only stale quotes are dropped; user actions and queries in flight go on.
    RynServerAccessManager::getRynServerAccessManagerInstance()->clearPendingRequestsOf(
        URL_Request_Collection_Trade);
    flushCurrentTop5Normal();
}

void RynServerEngine::flushEngineNormal_01S()
{
    flushCurrentTop5Normal();
}

void RynServerEngine::flushEngineNormal_02S()
{
    const bool rz = onPlatformRZ();
    if (pageMarketList)
        sendRequest_Market_List();
    if (pageTimeLine && !rz)
        sendRequest_Market_Jit(globalCollectionID);
    if (pageItem && !rz)
        sendRequest_Collection_Item(globalCollectionID);
    if (pageLatestDeal && !rz)
        sendRequest_Collection_LatestList(globalCollectionID);
    if (pageCap)
        sendRequest_Cap();
}

void RynServerEngine::flushEngineNormal_03S()
{
    if (pageDayKLine)
        sendRequest_Market_Day(globalCollectionID);
    if (pageWeekKLine)
        sendRequest_Market_Week(globalCollectionID);
    if (pageMonthKLine)
        sendRequest_Market_Month(globalCollectionID);
    if (pageDelegate)
        sendRequest_RevokeList(revokePage, revokeRows);
    if (pageGather)
        sendRequest_Gather();
}

void RynServerEngine::flushEngineNormal()
{
    const bool rz = onPlatformRZ();
    flushCurrentTop5Normal();
    if (pageMarketList)
        sendRequest_Market_List();
    if (pageTimeLine && !rz)
        sendRequest_Market_Jit(globalCollectionID);
    if (pageDayKLine)
        sendRequest_Market_Day(globalCollectionID);
    if (pageWeekKLine)
        sendRequest_Market_Week(globalCollectionID);
    if (pageMonthKLine)
        sendRequest_Market_Month(globalCollectionID);
    if (pageItem && !rz)
        sendRequest_Collection_Item(globalCollectionID);
    if (pageLatestDeal && !rz)
        sendRequest_Collection_LatestList(globalCollectionID);
    if (pageCap)
        sendRequest_Cap();
    // Unlike the 3 s tick, the burst leaves the revoke list out on platform RZ.
    if (pageDelegate && !rz)
        sendRequest_RevokeList(revokePage, revokeRows);
    if (pageGather)
        sendRequest_Gather();
}

void RynServerEngine::flushDataWhenServerChanged()
{
    sendRequest_Message();
}

void RynServerEngine::sendRequest_heartBeat()
{
    send(URL_Request_Sync);
    send(URL_Request_MyAccount);
}

void RynServerEngine::sendRequest_oneHour()
{
    askOnce(URL_Request_Message);
    askOnce(URL_Request_Market_Check);
}

void RynServerEngine::askAgain(const QString &path)
{
    if (askedOncePaths.contains(path))
        askAgainLater(path, this, [path] { send(path); });
    else
        askOwedAgain(path);
}

void RynServerEngine::askUntilAnswered(const QString &path, QObject *context, std::function<void()> ask)
{
    // Logged out meanwhile: the next login asks the account's data anew.
    if (!isLogged)
        return;
    owedAnswers.insert(path, OwedAnswer{context, ask});
    // What of the path is still on its way was asked before the loss: its answer may not show
    // the lost action, so it neither ends the reload nor holds the reload back. Given up
    // unreported, so that every later answer of the path is to a request sent from now on.
    RynServerAccessManager::getRynServerAccessManagerInstance()->clearPendingRequestsOf(path);
    ask();
}

void RynServerEngine::reloadCapUntilAnswered()
{
    askUntilAnswered(URL_Request_Cap, this, [this] { sendRequest_Cap(); });
}

// The ask is looked up when it is made: the latest one of the path is the one asked again.
void RynServerEngine::askOwedAgain(const QString &path)
{
    if (!owedAnswers.contains(path))
        return;
    if (!owedAnswers.value(path).context || !isLogged) {
        owedAnswers.remove(path);
        return;
    }
    askAgainLater(path, this, [this, path] {
        const OwedAnswer owed = owedAnswers.value(path);
        if (owed.context && owed.ask && isLogged)
            owed.ask();
    });
}

void RynServerEngine::askAgainLater(const QString &path, QObject *context, std::function<void()> ask)
{
    WaitingAsk &waiting = waitingAsks[path];
    const QString board = currentBoard();
    if (waiting.timer && waiting.timer->isActive() && waiting.board == board)
        return;
    // The pauses grew on a board the user has left: of no use for this one.
    if (waiting.board != board)
        askAgainPauses.remove(path);
    if (!waiting.timer) {
        waiting.timer = new QTimer(this);
        waiting.timer->setSingleShot(true);
        connect(waiting.timer, &QTimer::timeout, this, [this, path] {
            const WaitingAsk now = waitingAsks.value(path);
            if (now.context && now.ask)
                now.ask();
        });
    }
    waiting.context = context;
    waiting.ask = std::move(ask);
    waiting.board = board;
    const int pause = askAgainPauses.value(path, firstAskAgainMs);
    askAgainPauses.insert(path, qMin(2 * pause, heartBeatMs));
    qDebug().noquote() << "answer lost, asked again in" << pause << "ms:" << path;
    waiting.timer->start(pause);
}

bool RynServerEngine::askAgainWaits(const QString &path) const
{
    const QTimer *timer = waitingAsks.value(path).timer;
    return timer && timer->isActive();
}

void RynServerEngine::forgetAskAgain(const QString &path)
{
    askAgainPauses.remove(path);
    if (QTimer *timer = waitingAsks.value(path).timer)
        timer->stop();
}

// The window's shows, the hourly refresh and board switches ask as well: while an ask of the
// path waits, theirs is that one. An ask that waits for a board the user has left is not
// waited for: the board now shown is asked at once.
void RynServerEngine::askOnce(const QString &path)
{
    if (askAgainWaits(path)) {
        if (waitingAsks.value(path).board == currentBoard()) {
            qDebug().noquote() << "asked again later already:" << path;
            return;
        }
        forgetAskAgain(path);
    }
    send(path);
}

// An answer (of an ask made elsewhere, too) makes the waiting ask needless, unless it is
// the answer of a board the user has left.
void RynServerEngine::answered(const QString &path, const QJsonObject &reply)
{
    const QString board = reply.value(QStringLiteral("serverPrefix")).toString();
    if (!board.isEmpty() && board != currentBoard())
        return;
    owedAnswers.remove(path);
    forgetAskAgain(path);
}

QString RynServerEngine::currentBoard()
{
    return RynServerAccessManager::getRynServerAccessManagerInstance()->urlPrefix;
}

// ---------------------------------------------------------------------------- requests

bool RynServerEngine::onPlatformRZ()
{
    return RynServerConfig::getRynServerConfigInstance()->getCurrentPlatform()
        == RynServerConfig::Platform_RZ;
}

void RynServerEngine::send(const QString &path, const QJsonObject &params)
{
    const QString json = QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact));
    RynServerAccessManager::getRynServerAccessManagerInstance()->sendRynRequest(
        path, json, QMap<QString, QString>());
}

// The access manager then sends an object holding only its time stamp.
void RynServerEngine::send(const QString &path)
{
    RynServerAccessManager::getRynServerAccessManagerInstance()->sendRynRequest(
        path, QString(), QMap<QString, QString>());
}

void RynServerEngine::sendRequest_Update()
{
    send(URL_Request_Update);
}

void RynServerEngine::sendRequest_Collection_Type()
{
    askOnce(URL_Request_Collection_Type);
}

void RynServerEngine::sendRequest_Market_Info()
{
    askOnce(URL_Request_Market_Info);
}

void RynServerEngine::sendRequest_Market_Check()
{
    askOnce(URL_Request_Market_Check);
}

void RynServerEngine::sendRequest_Message()
{
    askOnce(URL_Request_Message);
}

void RynServerEngine::sendRequest_Market_Composite()
{
    send(URL_Request_Market_Composite);
}

void RynServerEngine::sendRequest_Market_Collection()
{
    askOnce(URL_Request_Market_Collection);
}

void RynServerEngine::sendRequest_Myaccount()
{
    send(URL_Request_MyAccount);
}

void RynServerEngine::sendRequest_getURL_INOUT()
{
    send(URL_Request_Action_getURL_INOUT);
}

void RynServerEngine::sendRequest_Mybankcard()
{
    RynServerAccessManager::getRynServerAccessManagerInstance()->sendSynchronizeRynRequest(
        URL_Request_Action_bankCard, QString(), QMap<QString, QString>());
}

void RynServerEngine::sendRequest_Cap()
{
    send(URL_Request_Cap);
}

void RynServerEngine::sendRequest_Gather()
{
    send(URL_Request_Gather);
}

void RynServerEngine::sendRequest_Market_List()
{
    if (isOptionalCollectionIds) {
        sendRequest_Market_List_Option();
    } else if (collectionTypeId < 0) {
        send(URL_Request_Market_Composite);
        send(URL_Request_Market_List);
    } else {
        send(URL_Request_Market_List, QJsonObject{{QStringLiteral("typeID"), collectionTypeId}});
    }
}

void RynServerEngine::sendRequest_Market_List_Option()
{
    const QStringList ids =
        RynServerCache::getRynServerCacheInstance()->getMarketListOption(QString());
    // The server reads the ids from the text of an indented array.
    const QString idsText = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Indented));
    send(URL_Request_Market_List, QJsonObject{{QStringLiteral("collectionIDs"), idsText}});
}

void RynServerEngine::sendCollectionRequest(const QString &path, const QString &id)
{
    if (id.isEmpty())
        return;
    send(path, QJsonObject{{QStringLiteral("collectionID"), id}});
}

void RynServerEngine::sendRequest_Collection_Item(QString id)
{
    if (!onPlatformRZ())
        sendCollectionRequest(URL_Request_Collection_Item, id);
}

void RynServerEngine::sendRequest_Collection_Trade(QString id)
{
    if (!onPlatformRZ())
        sendCollectionRequest(URL_Request_Collection_Trade, id);
}

void RynServerEngine::sendRequest_Collection_Trade_InBuySell(QString id)
{
    if (id.isEmpty() || idNumber(id) < 0)
        return;
    // The access manager takes the mark off and puts it on the reply.
    send(URL_Request_Collection_Trade,
         QJsonObject{{QStringLiteral("collectionID"), id},
                     {QStringLiteral("FromSellBuy"), QStringLiteral("FromSellBuy")}});
}

void RynServerEngine::sendRequest_Collection_LatestList(QString id)
{
    if (id.isEmpty() || onPlatformRZ())
        return;
    send(URL_Request_Collection_LatestList,
         QJsonObject{{QStringLiteral("collectionID"), id},
                     {QStringLiteral("limit"), dealLatestLimit}});
}

void RynServerEngine::sendRequest_Market_Jit(QString id)
{
    if (!onPlatformRZ())
        sendCollectionRequest(URL_Request_Market_Jit, id);
}

void RynServerEngine::sendRequest_Market_Day(QString id)
{
    sendCollectionRequest(URL_Request_Market_Day, id);
}

void RynServerEngine::sendRequest_Market_Week(QString id)
{
    sendCollectionRequest(URL_Request_Market_Week, id);
}

void RynServerEngine::sendRequest_Market_Month(QString id)
{
    sendCollectionRequest(URL_Request_Market_Month, id);
}

void RynServerEngine::sendRequest_Market_Detail(QString id, int page, int limit)
{
    qDebug() << "collectionID:" << id << "pageID:" << page << "limit:" << limit;
    if (onPlatformRZ())
        return;
    send(URL_Request_Market_Detail, QJsonObject{{QStringLiteral("collectionID"), id},
                                                {QStringLiteral("page"), page},
                                                {QStringLiteral("limit"), limit}});
}

void RynServerEngine::sendRequest_ApplyList(int page)
{
    send(URL_Request_Action_ApplyList, QJsonObject{{QStringLiteral("page"), page}});
}

void RynServerEngine::sendRequest_RevokeList(int page, int limit)
{
    qDebug().noquote() << QStringLiteral("查询====撤单列表");
    send(URL_Request_RevokeList, QJsonObject{{QStringLiteral("page"), QString::number(page)},
                                             {QStringLiteral("limit"), QString::number(limit)}});
}

// Page and rows travel as text, the type as a number and only when one is chosen.
void RynServerEngine::sendAccountQuery(const QString &path, int page, int limit, int typeID)
{
    QJsonObject params{{QStringLiteral("page"), QString::number(page)},
                       {QStringLiteral("limit"), QString::number(limit)}};
    if (typeID != 0)
        params.insert(QStringLiteral("typeID"), typeID);
    send(path, params);
}

void RynServerEngine::sendRequest_Select_DelegateToday(int page, int limit, int typeID)
{
    sendAccountQuery(URL_Request_Select_DelegateToday, page, limit, typeID);
}

// Entrust history and deals: nothing without both dates or with a page before the first.
void RynServerEngine::sendHistoryQuery(const QString &path, const QString &start,
                                       const QString &end, int page, int typeID, int limit)
{
    if (start.isEmpty() || end.isEmpty() || page < 1)
        return;
    QJsonObject params{{QStringLiteral("start"), start},
                       {QStringLiteral("end"), end},
                       {QStringLiteral("page"), QString::number(page)},
                       {QStringLiteral("limit"), QString::number(limit)}};
    if (typeID != 0)
        params.insert(QStringLiteral("typeID"), typeID);
    send(path, params);
}

void RynServerEngine::sendRequest_Select_DelegateRecord(QString start, QString end, int page,
                                                        int typeID, int limit)
{
    sendHistoryQuery(URL_Request_Select_DelegateRecord, start, end, page, typeID, limit);
}

void RynServerEngine::sendRequest_Select_DealRecord(QString start, QString end, int page,
                                                    int typeID, int limit)
{
    sendHistoryQuery(URL_Request_Select_DealRecord, start, end, page, typeID, limit);
}

void RynServerEngine::sendRequest_Select_MoneyFlow(int page, int typeID, QString start,
                                                   QString end)
{
    QJsonObject params{{QStringLiteral("start"), start},
                       {QStringLiteral("end"), end},
                       {QStringLiteral("page"), QString::number(page)}};
    if (typeID != 0)
        params.insert(QStringLiteral("typeID"), typeID);
    send(URL_Request_Select_MoneyFlow, params);
}

void RynServerEngine::sendDatedQuery(const QString &path, int page, const QString &start,
                                     const QString &end)
{
    send(path, QJsonObject{{QStringLiteral("page"), QString::number(page)},
                           {QStringLiteral("start"), start},
                           {QStringLiteral("end"), end}});
}

void RynServerEngine::sendRequest_Select_ApplyRecord(int page, QString start, QString end)
{
    sendDatedQuery(URL_Request_Select_ApplyRecord, page, start, end);
}

void RynServerEngine::sendRequest_Select_DeliveryRecord(int page, QString start, QString end)
{
    sendDatedQuery(URL_Request_Select_DeliveryRecord, page, start, end);
}
