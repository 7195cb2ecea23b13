/*
 * Keeps the latest server replies in stores keyed by server prefix and collection id, and tells
 * listeners by signal when a store changes. Replies arrive through receivedJsonObject, connected
 * to the access manager in the constructor, or through receivedJson with raw text. dispatchReply
 * looks the path up in the route table, applies its platform gate, writes a debug line when
 * DebugOption.ini asks for it, reads "status" and calls that route's handler. Per-id day maps
 * record the trading date each record was stored on, so getters and previous-close lookups skip
 * records of an earlier day. A one-second timer moves the server clock, sync replies reset it, and
 * an account switch blanks the account stores.
 */
#include "rynservercache.h"

#include "requestpathtable.h"
#include "rynappfolder.h"
#include "rynexchangetime.h"
#include "rynlogmask.h"
#include "rynqzread.h"
#include "rynreplyjson.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynserversettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

#include <climits>

// The trade date is the exchange's date of the server's clock, so it moves with the clock.
static void setGlobalTime(RYNQZTradeTime &tradeTime, uint seconds)
{
    // Both fields are always written together, so tradeDate changes exactly when the clock passes
    // into the exchange's next day, and every storedToday test starts failing for records stamped
    // before it.
    tradeTime.globalTime = seconds;
    tradeTime.tradeDate = RynExchangeTime::at(seconds).date();
}

// One row of the route table: the reply path, the key looked up in DebugOption.ini, the platform
// gate, and the member function that takes the parsed reply and its status.
struct RynServerCache::Route
{
    // Open replies are always handled; DroppedOnRZBeforeLog replies are dropped on the RZ platform
    // before any debug line is written; DroppedOnRZAfterLog replies are logged first and then
    // dropped on RZ.
    enum Gate { Open, DroppedOnRZBeforeLog, DroppedOnRZAfterLog };

    QString path;
    const char *debugKey;
    Gate gate;
    void (RynServerCache::*dispatch)(const QJsonObject &, int);
};

RynServerCache *RynServerCache::rynServerCacheSingleTon = nullptr;

// Built on first use with the application object as parent, so Qt deletes it with the application;
// the destructor then clears the pointer.
RynServerCache *RynServerCache::getRynServerCacheInstance()
{
    if (!rynServerCacheSingleTon)
        rynServerCacheSingleTon = new RynServerCache(QCoreApplication::instance());
    return rynServerCacheSingleTon;
}

RynServerCache::RynServerCache(QObject *parent)
    : QObject(parent)
{
    bankCard.host = RynServerSettings().bankPictureHost();
    // Until a market check reply carrying all four hour keys sets isTrade, every tick reports the
    // market closed.
    tradeTime.isTrade = false;

    appFilePath = rynApplicationFolder();
    debugSettings = new QSettings(appFilePath + QStringLiteral("/DebugOption.ini"),
                                  QSettings::IniFormat, this);

    // The chart hours are set only here; the trading hours below are defaults that
    // dispatchMarketCheck replaces.
    tradeTime.chartMorningStart = QTime(9, 30);
    tradeTime.chartMorningEnd = QTime(11, 30);
    tradeTime.chartAfternoonStart = QTime(13, 0);
    tradeTime.chartAfternoonEnd = QTime(15, 0);
    // The clock starts from this machine's time and stays on it until a valid sync reply gives the
    // server's seconds.
    setGlobalTime(tradeTime, uint(QDateTime::currentSecsSinceEpoch()));
    tradeTime.morningStart = QTime(9, 30);
    tradeTime.morningEnd = QTime(11, 30);
    tradeTime.afternoonStart = QTime(13, 0);
    tradeTime.afternoonEnd = QTime(15, 0);

    globalTimer = new QTimer(this);
    connect(globalTimer, &QTimer::timeout, this, &RynServerCache::addSecondToGlobalTime);
    // Each timeout adds exactly one second, so any drift between ticks stays until the next sync
    // reply.
    globalTimer->start(1000);

    // Only the parsed-object signal is connected; receivedJson serves callers that hold raw reply
    // text.
    connect(RynServerAccessManager::getRynServerAccessManagerInstance(),
            &RynServerAccessManager::receivedJsonObject, this, &RynServerCache::receivedJsonObject);
    // Calling the getter here builds the action result singleton if it does not exist yet, so the
    // switch signal is always connected.
    connect(RynServerActionResult::getRynServerActionResultInstance(),
            &RynServerActionResult::signal_account_switched, this, &RynServerCache::forgetAccountBefore);
}

RynServerCache::~RynServerCache()
{
    // A cache built outside the getter leaves the singleton pointer alone when it is destroyed.
    if (rynServerCacheSingleTon == this)
        rynServerCacheSingleTon = nullptr;
}

QString RynServerCache::getAppFilePath() const
{
    return appFilePath;
}

void RynServerCache::debugLog(QString key, QString path, QString json)
{
    // Takes the path as given, so the debug line names whatever the caller passes.
    if (debugWanted(key))
        writeDebugLine(path, json);
}

// Logging is on only when the key is present under LOG_OPTION and its value reads exactly "true";
// a missing key, a missing file or any other value means no line.
bool RynServerCache::debugWanted(const QString &key)
{
    // Read the file anew, so edits made while the program runs count at the next reply.
    debugSettings->sync();
    debugSettings->beginGroup(QStringLiteral("LOG_OPTION"));
    const bool wanted = debugSettings->contains(key)
        && debugSettings->value(key).toString() == QLatin1String("true");
    // The group is closed before returning so the next read starts again at the root of the file.
    debugSettings->endGroup();
    return wanted;
}

void RynServerCache::writeDebugLine(const QString &path, const QString &json)
{
    // Both texts pass through the local 8-bit encoding and back, and the reply goes through
    // RynLogMask::mask before it is printed.
    qDebug().noquote() << QStringLiteral("收到：") << QString::fromLocal8Bit(path.toLocal8Bit())
                       << "\n" << QStringLiteral("字符：")
                       << QString::fromLocal8Bit(RynLogMask::mask(json).toLocal8Bit());
}

// ---------------------------------------------------------------------------- clock

static bool withinHours(const QTime &start, const QTime &t, const QTime &end)
{
    // secsTo gives 0 for an invalid time, so an invalid bound never fails its test.
    return start.secsTo(t) >= 0 && t.secsTo(end) >= 0;
}

// Example with isTrade true and morning hours 09:30 to 11:30: at 11:30:00 secsTo(end) is 0, so the
// market reads open; at 11:30:01 it is -1 and, outside the afternoon hours, closed. Both ends are
// inclusive.
void RynServerCache::addSecondToGlobalTime()
{
    setGlobalTime(tradeTime, tradeTime.globalTime + 1);
    // The clock signal goes out on every tick, whether or not trading is on.
    emit signal_cache_globalTime_Changed(int(tradeTime.globalTime));
    if (!tradeTime.isTrade) {
        emit signal_cache_MarketCheck_changed(false);
        return;
    }
    // Hours are compared in the exchange's time of day taken from the server clock, not in this
    // machine's local time.
    const QTime t = RynExchangeTime::at(tradeTime.globalTime).time();
    emit signal_cache_MarketCheck_changed(
        withinHours(tradeTime.morningStart, t, tradeTime.morningEnd)
        || withinHours(tradeTime.afternoonStart, t, tradeTime.afternoonEnd));
}

// ---------------------------------------------------------------------------- helpers

QString RynServerCache::currentServer()
{
    // This prefix is the key of every per-server store, so switching boards in the access manager
    // switches which stored rows the getters see.
    return RynServerAccessManager::getRynServerAccessManagerInstance()->urlPrefix;
}

QString RynServerCache::shownCollectionID()
{
    return RynServerEngine::getRynServerEngineInstance()->getGlobalCollectionID();
}

bool RynServerCache::onPlatformRZ()
{
    return RynServerConfig::getRynServerConfigInstance()->getCurrentPlatform()
        == RynServerConfig::Platform_RZ;
}

// A reply without its own id is filed under the collection the engine shows now; one with an id is
// read as text, a number allowed.
QString RynServerCache::extractCollectionIDFromJson(QJsonObject jsonObject)
{
    if (!jsonObject.contains(QStringLiteral("collectionID")))
        return shownCollectionID();
    return RynQzRead::textNumberAllowed(jsonObject, QStringLiteral("collectionID"));
}

// Only the latest price, rate, change and the first buy and sell level are copied onto the row;
// the row's other fields stay.
static void takeQuote(RynQzObject &row, RynQzTopFive quote)
{
    row.setPrice(quote.latest);
    row.setRate(quote.rate);
    row.setChg(quote.chg);
    row.setBuyPriceCount(quote.getBuy1Price(), quote.getBuy1Count());
    row.setSellPriceCount(quote.getSell1Price(), quote.getSell1Count());
}

// Without a previous close a deal is read against its own price: shown unchanged, neither
// rising nor falling.
static RynQzDealItem dealAgainst(const QJsonObject &object, double previousClose)
{
    // Example: previous close 0 and a deal price of 12.5 give a reference of 12.5, so the deal
    // shows a change of zero.
    return RynQzDealItem(object, previousClose > 0 ? previousClose
                                                   : RynQzRead::number(object, QStringLiteral("price")));
}

// Only a quote polled now and come after the list's row is fresher than the row: any other
// stored quote is whatever came last before the panel left that collection.
RynQzObject RynServerCache::mergedWithTopFive(RynQzObject row) const
{
    // quotesAfterRows gains an id when dispatchCollectionTrade stores its quote and loses it when
    // dispatchMarketList stores a new row. Example: row at t1, quote at t2, row at t3: between t2
    // and t3 the quote is merged in, after t3 the row is shown as it came.
    if (!quotesAfterRows.contains(row.collectionID)
        || !RynServerEngine::getRynServerEngineInstance()->isTopFivePolled(row.collectionID))
        return row;
    // The find is still checked, so a row whose quote is missing is returned unchanged.
    const auto quote = topFiveById.constFind(row.collectionID);
    if (quote != topFiveById.constEnd())
        takeQuote(row, quote.value());
    return row;
}

// ---------------------------------------------------------------------------- getters

RynQzBriefInfo RynServerCache::getCurrentBriefInfo()
{
    // An unknown server gives a default-constructed brief.
    return briefInfoByServer.value(currentServer());
}

RynQzBriefInfo RynServerCache::getBriefInfo(QString server)
{
    return briefInfoByServer.value(server);
}

// An empty server means the current one; when no composite is stored, out is reset to a blank
// object and false is returned.
bool RynServerCache::getCompsite(RynQzObject &out, QString server)
{
    if (server.isEmpty())
        server = currentServer();
    const auto row = compositeByServer.constFind(server);
    const bool found = row != compositeByServer.constEnd();
    out = found ? row.value() : RynQzObject();
    return found;
}

RynQzTopFive RynServerCache::getTopFive(QString collectionID)
{
    return topFiveById.value(collectionID);
}

void RynServerCache::setMarketListOption(QStringList ids, QString server)
{
    if (server.isEmpty())
        server = currentServer();
    // Favourites are kept twice per server, one list while logged in and one while not; the getter
    // picks by the same flag, so a list set while logged out is not shown after logging in.
    if (RynServerEngine::getRynServerEngineInstance()->isLogged)
        optionIdsLoggedByServer.insert(server, ids);
    else
        optionIdsLocalByServer.insert(server, ids);
}

QStringList RynServerCache::getMarketListOption(QString server)
{
    if (server.isEmpty())
        server = currentServer();
    if (RynServerEngine::getRynServerEngineInstance()->isLogged)
        return optionIdsLoggedByServer.value(server);
    return optionIdsLocalByServer.value(server);
}

// Keeps the favourites' own order but drops ids the last favourites reply did not return. Example:
// favourites A, B, C and answered B, C, D give rows B, C.
QList<RynQzObject> RynServerCache::getMarketListOptionRows(QString server)
{
    if (server.isEmpty())
        server = currentServer();
    const QStringList answered = optionIdsAnsweredByServer.value(server);
    QStringList ids;
    for (const QString &id : getMarketListOption(server)) {
        if (answered.contains(id))
            ids.append(id);
    }
    return getMarketList(ids, server);
}

void RynServerCache::forgetMarketListOptionAnswer(QString server)
{
    if (server.isEmpty())
        server = currentServer();
    // Until the next favourites reply arrives, getMarketListOptionRows returns no rows.
    optionIdsAnsweredByServer.remove(server);
}

RynQzJitInfo RynServerCache::getJitInfo(QString collectionID)
{
    // Each of these getters returns a default-constructed value for an id never stored.
    return jitInfoById.value(collectionID);
}

RynQzKLineInfo RynServerCache::getKLineInfo_day(QString collectionID)
{
    return kLineDayById.value(collectionID);
}

RynQzKLineInfo RynServerCache::getKLineInfo_week(QString collectionID)
{
    return kLineWeekById.value(collectionID);
}

RynQzKLineInfo RynServerCache::getKLineInfo_month(QString collectionID)
{
    return kLineMonthById.value(collectionID);
}

RynQzProItem RynServerCache::getProItem(QString collectionID)
{
    return proItemById.value(collectionID);
}

QList<RynQzDealItem> RynServerCache::getMarketDetail()
{
    return marketDetailList;
}

QList<RynQzDealItem> RynServerCache::getLatestDealList(QString collectionID)
{
    // Deals of an earlier trading day are not the current day's.
    if (!storedToday(latestDealsDayById, collectionID))
        return {};
    return latestDealsById.value(collectionID);
}

QList<RynQzRevokeItem> RynServerCache::getRevokeList()
{
    return revokeList;
}

QList<RynQzEntrustItem> RynServerCache::getDelegateToday()
{
    return delegateTodayList;
}

QList<RynQzEntrustItem> RynServerCache::getDelegateRecord()
{
    return delegateRecordList;
}

QList<RynQzDealRecordItem> RynServerCache::getDealRecordList()
{
    return dealRecordList;
}

QList<RynQzApplyItem> RynServerCache::getApplyList()
{
    return applyRecordList;
}

QList<RynQzMoneyFlowItem> RynServerCache::getMoneyFlowList()
{
    return moneyFlowList;
}

QList<RynQzDeliveryRecordItem> RynServerCache::getDeliveryRecordList()
{
    return deliveryRecordList;
}

QList<QPair<QString, int>> RynServerCache::getCollectionTypeList(QString server) const
{
    // Unlike most getters here, an empty server is looked up as the empty key rather than the
    // current server.
    return collectionTypesByServer.value(server);
}

QList<RynQzObject> RynServerCache::getMarketList(QStringList ids, QString server)
{
    if (server.isEmpty())
        server = currentServer();
    // Taken as a copy of the inner hash; an id with no stored row yields a default row in its
    // place, so the result always has one entry per id, in the order given.
    const QHash<QString, RynQzObject> rows = marketListByServer.value(server);
    // While the trading panel shows, rows take the fresher five-level quotes.
    const bool withQuotes = RynServerEngine::getRynServerEngineInstance()->pageTransaction;
    QList<RynQzObject> result;
    result.reserve(ids.size());
    for (const QString &id : ids) {
        const RynQzObject row = rows.value(id);
        result.append(withQuotes ? mergedWithTopFive(row) : row);
    }
    return result;
}

QList<RynQzObject> RynServerCache::getMarketListByTypeId(int typeId, QString server)
{
    if (server.isEmpty())
        server = currentServer();
    // A negative type id means every stored row of the server, in the hash's own order, not in any
    // list order.
    if (typeId < 0)
        return getMarketListAllIds(server);
    // The ids are those the last list reply returned while the engine showed this type.
    return getMarketList(typeIdsByServer.value(server).value(typeId), server);
}

QList<RynQzObject> RynServerCache::getMarketListAllIds(QString server)
{
    return marketListByServer.value(server).values();
}

void RynServerCache::getTotalQtyAndAmount(int &qty, double &amount, double &cap)
{
    amount = 0;
    cap = 0;
    // Summed wide and held inside the int range: a day's volume over many rows can pass it.
    qint64 total = 0;
    // Sums the rows of the type the engine shows now, so the totals follow the list on screen.
    const int typeId = RynServerEngine::getRynServerEngineInstance()->getCollectionTypeId();
    const QList<RynQzObject> rows = getMarketListByTypeId(typeId, currentServer());
    for (const RynQzObject &row : rows) {
        total += row.qty;
        amount += row.amount;
        cap += row.cap;
    }
    qty = RynQzRead::truncated(double(total));
}

// ---------------------------------------------------------------------------- frame

const RynServerCache::Route *RynServerCache::routeOf(const QString &path)
{
    using C = RynServerCache;
    // Built once on the first call; the pointer returned points into this static list and stays
    // valid for the program's run. The debug key is the constant's own name, which is the key
    // looked up in DebugOption.ini.
    static const QList<Route> routes = {
        { URL_Request_Sync, "URL_Request_Sync", Route::Open, &C::dispatchSync },
        { URL_Request_Update, "URL_Request_Update", Route::Open, &C::dispatchUpdate },
        { URL_Request_Market_Info, "URL_Request_Market_Info", Route::Open, &C::dispatchMarketInfo },
        { URL_Request_Collection_Type, "URL_Request_Collection_Type", Route::Open,
          &C::dispatchCollectionType },
        { URL_Request_Message, "URL_Request_Message", Route::Open, &C::dispatchMessage },
        { URL_Request_Market_Check, "URL_Request_Market_Check", Route::Open, &C::dispatchMarketCheck },
        { URL_Request_Market_Collection, "URL_Request_Market_Collection", Route::Open,
          &C::dispatchMarketCollection },
        { URL_Request_Market_Composite, "URL_Request_Market_Composite", Route::Open,
          &C::dispatchComposite },
        { URL_Request_Market_List, "URL_Request_Market_List", Route::Open, &C::dispatchMarketList },
        { URL_Request_Action_Login, "URL_Request_Action_Login", Route::Open, &C::dispatchLogin },
        { URL_Request_MyAccount, "URL_Request_MyAccount", Route::Open, &C::dispatchMyAccount },
        { URL_Request_Action_getURL_INOUT, "URL_Request_Action_getURL_INOUT", Route::Open,
          &C::dispatchPayUrls },
        { URL_Request_Action_bankCard, "URL_Request_Action_bankCard", Route::Open, &C::dispatchBankCard },
        { URL_Request_Action_ApplyList, "URL_Request_Action_ApplyList", Route::Open,
          &C::dispatchOpenApplyList },
        { URL_Request_Cap, "URL_Request_Cap", Route::Open, &C::dispatchCap },
        { URL_Request_Gather, "URL_Request_Gather", Route::Open, &C::dispatchGather },
        { URL_Request_Collection_Trade, "URL_Request_Collection_Trade", Route::DroppedOnRZBeforeLog,
          &C::dispatchCollectionTrade },
        { URL_Request_Collection_Item, "URL_Request_Collection_Item", Route::DroppedOnRZAfterLog,
          &C::dispatchCollectionItem },
        { URL_Request_Collection_LatestList, "URL_Request_Collection_LatestList",
          Route::DroppedOnRZBeforeLog, &C::dispatchLatestList },
        { URL_Request_Market_Jit, "URL_Request_Market_Jit", Route::DroppedOnRZBeforeLog, &C::dispatchJit },
        { URL_Request_Market_Day, "URL_Request_Market_Day", Route::Open, &C::dispatchKLineDay },
        { URL_Request_Market_Week, "URL_Request_Market_Week", Route::Open, &C::dispatchKLineWeek },
        { URL_Request_Market_Month, "URL_Request_Market_Month", Route::Open, &C::dispatchKLineMonth },
        { URL_Request_Market_Detail, "URL_Request_Market_Detail", Route::DroppedOnRZBeforeLog,
          &C::dispatchMarketDetail },
        { URL_Request_RevokeList, "URL_Request_RevokeList", Route::Open, &C::dispatchRevokeList },
        { URL_Request_Select_DelegateToday, "URL_Request_Select_DelegateToday",
          Route::DroppedOnRZBeforeLog, &C::dispatchDelegateToday },
        { URL_Request_Select_DelegateRecord, "URL_Request_Select_DelegateRecord", Route::Open,
          &C::dispatchDelegateRecord },
        { URL_Request_Select_DealRecord, "URL_Request_Select_DealRecord", Route::Open,
          &C::dispatchDealRecord },
        { URL_Request_Select_DeliveryRecord, "URL_Request_Select_DeliveryRecord", Route::Open,
          &C::dispatchDeliveryRecord },
        { URL_Request_Select_ApplyRecord, "URL_Request_Select_ApplyRecord", Route::Open,
          &C::dispatchApplyRecord },
        { URL_Request_Select_MoneyFlow, "URL_Request_Select_MoneyFlow", Route::Open, &C::dispatchMoneyFlow },
    };
    for (const Route &route : routes) {
        if (route.path == path)
            return &route;
    }
    return nullptr;
}

void RynServerCache::receivedJson(QString key, QString json)
{
    // Checked before parsing, so text for an unhandled path is never read; the original text is
    // passed on so a debug line shows the reply exactly as it arrived.
    if (!cacheHandledPaths.contains(key) || !routeOf(key))
        return;
    dispatchReply(key, RynReplyJson::read(json.toUtf8(), key), &json);
}

void RynServerCache::receivedJsonObject(QString key, QJsonObject json)
{
    // No text here, so a debug line shows the object written back compactly instead.
    dispatchReply(key, json, nullptr);
}

void RynServerCache::dispatchReply(const QString &key, const QJsonObject &reply, const QString *text)
{
    // Checked here too, since receivedJsonObject and dispatchWaitingLatestDeals enter without the
    // test receivedJson makes.
    if (!cacheHandledPaths.contains(key))
        return;
    const Route *route = routeOf(key);
    if (!route)
        return;

    // The gate order matters: BeforeLog routes on RZ leave no debug line, while AfterLog routes
    // are logged and then dropped.
    if (route->gate == Route::DroppedOnRZBeforeLog && onPlatformRZ())
        return;
    const QString debugKey = QString::fromLatin1(route->debugKey);
    if (debugWanted(debugKey))
        writeDebugLine(key, text ? *text : RynReplyJson::compact(reply));
    if (route->gate == Route::DroppedOnRZAfterLog && onPlatformRZ())
        return;

    // Status is read once and passed on; each handler decides which statuses it takes.
    const int status = RynQzRead::integer(reply, QStringLiteral("status"));
    (this->*(route->dispatch))(reply, status);
}

// ---------------------------------------------------------------------------- market replies

static QJsonArray listOf(const QJsonObject &reply)
{
    // A missing or non-array "list" yields an empty array, so loops over it do nothing.
    return reply.value(QStringLiteral("list")).toArray();
}

void RynServerCache::dispatchSync(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    // A time that is not a positive whole number would throw the clock back to 1970.
    const QJsonValue t = reply.value(QStringLiteral("t"));
    // A missing or non-number "t" gives -1 here, which the test rejects. Example: 100.5 fails
    // because qint64(100.5) is 100, and -3 fails the sign test.
    const double seconds = t.toDouble(-1);
    // The range is tested before the cast: casting a double beyond it is undefined.
    if (!t.isDouble() || seconds <= 0 || seconds > double(UINT_MAX) || seconds != qint64(seconds))
        return;
    setGlobalTime(tradeTime, uint(seconds));
}

void RynServerCache::dispatchUpdate(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    // The version and address are only passed on; nothing here compares the version with the
    // running program.
    const QString version = RynQzRead::text(reply, QStringLiteral("v"));
    qDebug().noquote() << QStringLiteral("========V in update=======") << version;
    const QString url = RynQzRead::text(reply, QStringLiteral("url"));
    emit signal_cache_version(version, url);
}

// A board's "api" becomes a server prefix for every later request: only a plain
// host[:port][/path] is taken, so a reply cannot point the client at another scheme,
// user info or query.
static bool isPlainBoardAddress(const QString &api)
{
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?(?::[0-9]{1,5})?(?:/[A-Za-z0-9._~/-]*)?$"));
    return plain.match(api).hasMatch();
}

void RynServerCache::dispatchMarketInfo(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    QList<QPair<QString, QString>> boards;
    for (const QJsonValue &element : listOf(reply)) {
        const QJsonObject board = element.toObject();
        const QString name = RynQzRead::text(board, QStringLiteral("name"));
        const QString api = RynQzRead::text(board, QStringLiteral("api"));
        if (!isPlainBoardAddress(api)) {
            qDebug().noquote() << QStringLiteral("market board skipped, address not plain:") << name;
            continue;
        }
        // Each kept address gets a scheme and a trailing slash so it can serve as a prefix.
        boards.append(qMakePair(name, QStringLiteral("http://") + api + QStringLiteral("/")));
    }
    // The whole list is replaced, even by an empty one when every board was skipped, and the
    // signal goes out even when nothing changed.
    marketInfoList = boards;
    emit signal_cache_MarketInfo_changed();
}

void RynServerCache::dispatchCollectionType(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    QList<QPair<QString, int>> types;
    for (const QJsonValue &element : listOf(reply)) {
        const QJsonObject type = element.toObject();
        types.append(qMakePair(RynQzRead::text(type, QStringLiteral("name")),
                               RynQzRead::integerInString(type, QStringLiteral("typeID"))));
    }
    // Filed under the reply's own serverPrefix, not the current server, so types of several boards
    // can be held at once.
    collectionTypesByServer.insert(RynQzRead::text(reply, QStringLiteral("serverPrefix")), types);
    emit signal_cache_CollectionType_Changed();
}

void RynServerCache::dispatchMessage(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    QList<QPair<QString, QString>> notices;
    for (const QJsonValue &element : listOf(reply)) {
        const QJsonObject notice = element.toObject();
        notices.append(qMakePair(RynQzRead::text(notice, QStringLiteral("title")),
                                 RynQzRead::text(notice, QStringLiteral("url"))));
    }
    // Same count with other texts is news too.
    if (notices == messageList)
        return;
    messageList = notices;
    emit signal_cache_MessageList_changed();
}

void RynServerCache::dispatchMarketCheck(const QJsonObject &reply, int status)
{
    // Status 1 reads as open and 0 as closed; any other status changes nothing.
    if (status != 0 && status != 1)
        return;
    // Only a real, non-negative rate replaces the fee; a missing one must not make trading free.
    const QJsonValue rate = reply.value(QStringLiteral("poundage_rate"));
    if (rate.isDouble() && rate.toDouble() >= 0)
        myAccount.setPoundageRage(rate.toDouble());

    emit signal_cache_MarketCheck_changed(status == 1);

    // The fee and the open flag have already been taken; a reply missing any of the four hour keys
    // leaves isTrade and all hours as they were.
    static const QStringList hourKeys = { QStringLiteral("m_start"), QStringLiteral("m_end"),
                                          QStringLiteral("a_start"), QStringLiteral("a_end") };
    for (const QString &key : hourKeys) {
        if (!reply.contains(key))
            return;
    }
    tradeTime.isTrade = RynQzRead::integer(reply, QStringLiteral("is_trade")) == 1;
    qDebug().noquote() << QStringLiteral("is trade") << (tradeTime.isTrade ? "true" : "false");
    const QString format = QStringLiteral("hh:mm");
    // Text that does not parse as hh:mm gives an invalid QTime, which withinHours lets pass.
    tradeTime.morningStart = QTime::fromString(RynQzRead::text(reply, hourKeys.at(0)), format);
    tradeTime.morningEnd = QTime::fromString(RynQzRead::text(reply, hourKeys.at(1)), format);
    tradeTime.afternoonStart = QTime::fromString(RynQzRead::text(reply, hourKeys.at(2)), format);
    tradeTime.afternoonEnd = QTime::fromString(RynQzRead::text(reply, hourKeys.at(3)), format);
}

void RynServerCache::dispatchMarketCollection(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    // Filed under the reply's own server prefix and signalled with it, so listeners can skip
    // boards they do not show.
    const QString server = RynQzRead::text(reply, QStringLiteral("serverPrefix"));
    RynQzBriefInfo brief;
    brief.read(reply);
    briefInfoByServer.insert(server, brief);
    emit signal_cache_briefInfo_changed(server);
}

void RynServerCache::dispatchComposite(const QJsonObject &reply, int status)
{
    // A composite needs both "code" and "name"; without "serverPrefix" it is taken as the current
    // board's, and one for another board is dropped without a signal.
    if (status != 1 || !reply.contains(QStringLiteral("code")) || !reply.contains(QStringLiteral("name")))
        return;
    const QString current = currentServer();
    const QString server = reply.contains(QStringLiteral("serverPrefix"))
        ? RynQzRead::text(reply, QStringLiteral("serverPrefix"))
        : current;
    if (server != current)
        return;
    RynQzObject composite;
    if (onPlatformRZ())
        composite.readOnlyName(reply);
    else
        composite.read(reply);
    compositeByServer.insert(server, composite);
}

void RynServerCache::dispatchMarketList(const QJsonObject &reply, int status)
{
    const QString server = RynQzRead::text(reply, QStringLiteral("serverPrefix"));
    // A reply of a board the user has left meanwhile is dropped.
    if (status != 1 || server != currentServer())
        return;

    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    // This flag, read when the reply arrives, decides whether the ids go to the favourites answer
    // or to the current type's id list.
    const bool favourites = engine->getIsOptionalCollectionIds();
    const QJsonArray list = listOf(reply);
    // The favourites' list names what the client asked for: an empty one means no rows.
    if (list.isEmpty() && !favourites)
        return;

    const bool nameOnly = onPlatformRZ();
    // Written in place: a copy of the server's rows would cost as much as reading them.
    QHash<QString, RynQzObject> &inner = marketListByServer[server];
    QHash<QString, QDate> &days = rowDayByServer[server];
    QStringList ids;
    ids.reserve(list.size());
    for (const QJsonValue &element : list) {
        RynQzObject row;
        if (nameOnly)
            row.readOnlyName(element.toObject());
        else
            row.read(element.toObject());
        // A row whose best levels cross borrows the stored quote's levels when one exists, of any
        // day; otherwise the levels are cleared.
        if (row.isIllegal()) {
            // Crossed best levels: take the stored quote's, or show no levels at all.
            const auto quote = topFiveById.constFind(row.collectionID);
            if (quote != topFiveById.constEnd())
                takeQuote(row, quote.value());
            else
                row.removeUnLegal();
        }
        // The row is now newer than any stored quote, so mergedWithTopFive shows it as it is until
        // the next quote arrives.
        quotesAfterRows.remove(row.collectionID);
        inner.insert(row.collectionID, row);
        // The day stamp lets rowOfToday, and so previousCloseOf, ignore rows from an earlier
        // trading day.
        days.insert(row.collectionID, tradeTime.tradeDate);
        ids.append(row.collectionID);
    }

    if (favourites)
        optionIdsAnsweredByServer.insert(server, ids);
    else
        typeIdsByServer[server].insert(engine->getCollectionTypeId(), ids);
    emit signal_cache_MarketList_changed();
}

void RynServerCache::dispatchCollectionTrade(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    RynQzTopFive quote;
    quote.read(reply);
    const QString id = quote.collectionID;
    double before = 0;
    // The reference is taken before storing, so the comparison below sees whether this quote
    // changed it.
    const bool known = latestDealsReference(id, before);
    // A crossed quote keeps the stored one of the same day; one of an earlier day is stale.
    const bool stored = quote.isLegal() || !quoteOfToday(id);
    if (stored) {
        if (!quote.isLegal())
            quote.removeUnLegal();
        topFiveById.insert(id, quote);
        topFiveDayById.insert(id, tradeTime.tradeDate);
        quotesAfterRows.insert(id);
        // The day's first reference, or its first previous close, brings the deals in again.
        double after = 0;
        // Example: with no series or quote today, known is false; a stored quote with a previous
        // close of 10 makes after 10 and the waiting deals run again. With before and after both
        // 10, nothing runs.
        if (latestDealsReference(id, after) && (!known || after != before))
            dispatchWaitingLatestDeals();
    }

    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    // Quotes flagged FromSellBuy signal only for the trade panel's collection, others only for the
    // shown one; the list signal goes out on every status-1 reply, even when the quote was not
    // stored.
    if (reply.value(QStringLiteral("FromSellBuy")).toBool(false)) {
        if (id == engine->getGlobalTradeCollectionID())
            emit signal_cache_SellbuyTrade_changed(id);
    } else if (id == engine->getGlobalCollectionID()) {
        emit signal_cache_CollectionTrade_changed(id);
    }
    emit signal_cache_MarketList_changed();
}

void RynServerCache::dispatchCollectionItem(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    RynQzProItem item;
    item.read(reply);
    const QString id = item.collectionID;
    // Every item is stored whatever its id; only the shown collection's is signalled.
    proItemById.insert(id, item);
    if (id == shownCollectionID())
        emit signal_cache_CollectionItem_changed(id);
}

void RynServerCache::dispatchLatestList(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    const QString id = extractCollectionIDFromJson(reply);
    // The reply and its day are kept so a later series or quote can run it again through
    // dispatchWaitingLatestDeals.
    lastLatestListJson = reply;
    lastLatestListDay = tradeTime.tradeDate;
    // Until a series or quote of today is stored the deals wait, and the reply that stores it
    // dispatches them again. The deals of an earlier day go meanwhile.
    double reference = 0;
    if (!latestDealsReference(id, reference)) {
        // Without a reference the old deals are removed; the signal goes out only if there were
        // deals to remove, so a repeated empty state stays quiet.
        const bool earlierDeals = latestDealsById.contains(id);
        latestDealsById.remove(id);
        latestDealsDayById.remove(id);
        if (earlierDeals && id == shownCollectionID())
            emit signal_cache_CollectionLatestDeal_changed(id);
        return;
    }

    // Times are compared as text: "14:59:59" and "15:00:00" are kept, "15:00:01" is dropped.
    static const QString closeOfTrading = QStringLiteral("15:00:00");
    QList<RynQzDealItem> deals;
    for (const QJsonValue &element : listOf(reply)) {
        const RynQzDealItem deal = dealAgainst(element.toObject(), reference);
        if (deal.time <= closeOfTrading)
            deals.append(deal);
    }
    // An empty result still replaces the stored deals and gets today's stamp.
    latestDealsById.insert(id, deals);
    latestDealsDayById.insert(id, tradeTime.tradeDate);
    if (id == shownCollectionID())
        emit signal_cache_CollectionLatestDeal_changed(id);
}

void RynServerCache::dispatchJit(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    const QString id = extractCollectionIDFromJson(reply);
    RynQzJitInfo series;
    series.setCollectionID(id);
    series.read(reply);

    // Read before the insert below, which would otherwise make every series look like one of
    // today.
    const bool firstOfDay = !seriesOfToday(id);
    const bool shown = id == shownCollectionID();
    // Stored first, so that the waiting deals find their reference price.
    jitInfoById.insert(id, series);
    jitDayById.insert(id, tradeTime.tradeDate);
    // Deals run again for the day's first series, whose close can give them a reference, and for
    // every series of the shown collection.
    if (firstOfDay || shown)
        dispatchWaitingLatestDeals();
    if (shown)
        emit signal_cache_Market_Jit_changed(id);
}

// Returns true only for a status-1 reply of the shown collection; id is set only when the status
// is 1.
bool RynServerCache::storeKLine(QHash<QString, RynQzKLineInfo> &store, const QJsonObject &reply,
                                int status, QString &id)
{
    if (status != 1)
        return false;
    RynQzKLineInfo series;
    if (onPlatformRZ())
        series.readStopDate(reply, QStringLiteral("2017-06-22"));
    else
        series.read(reply);
    id = extractCollectionIDFromJson(reply);
    store.insert(id, series);
    return id == shownCollectionID();
}

void RynServerCache::dispatchKLineDay(const QJsonObject &reply, int status)
{
    QString id;
    if (storeKLine(kLineDayById, reply, status, id))
        emit signal_cache_Market_KLine_day_changed(id);
}

void RynServerCache::dispatchKLineWeek(const QJsonObject &reply, int status)
{
    QString id;
    if (storeKLine(kLineWeekById, reply, status, id))
        emit signal_cache_Market_KLine_week_changed(id);
}

void RynServerCache::dispatchKLineMonth(const QJsonObject &reply, int status)
{
    QString id;
    if (storeKLine(kLineMonthById, reply, status, id))
        emit signal_cache_Market_KLine_month_changed(id);
}

void RynServerCache::dispatchMarketDetail(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    // Cleared before the id test, so a reply for another collection leaves the detail empty and
    // sends no signal.
    marketDetailList.clear();
    const QString id = extractCollectionIDFromJson(reply);
    if (id != shownCollectionID())
        return;
    // A reference of 0 makes each deal fall back to its own price in dealAgainst.
    const double reference = previousCloseOf(id);
    for (const QJsonValue &element : listOf(reply))
        marketDetailList.append(dealAgainst(element.toObject(), reference));
    emit signal_cache_Market_Detail_changed();
}

// The previous close of the first of these stored today: the market list row, the time-share
// series, the five-level quote; 0 when none of them knows it.
double RynServerCache::previousCloseOf(const QString &id) const
{
    // Example: a row whose last is 0 and a series whose close is 8.2 give 8.2; the quote is not
    // consulted.
    const RynQzObject *row = rowOfToday(id);
    if (row && row->last > 0)
        return row->last;
    const RynQzJitInfo *series = seriesOfToday(id);
    if (series && series->close > 0)
        return series->close;
    const RynQzTopFive *quote = quoteOfToday(id);
    if (quote && quote->beforePrice > 0)
        return quote->beforePrice;
    return 0;
}

// The previous close of today's time-share series, else of today's five-level quote: both are
// polled beside the deals. False while neither is stored today; 0 when neither knows it.
bool RynServerCache::latestDealsReference(const QString &id, double &reference) const
{
    // Unlike previousCloseOf, the market list row is not used. The result is true as soon as
    // either is stored today, even when both closes are 0, which lets the deals be read against
    // their own prices.
    const RynQzJitInfo *series = seriesOfToday(id);
    const RynQzTopFive *quote = quoteOfToday(id);
    reference = 0;
    if (series && series->close > 0)
        reference = series->close;
    else if (quote && quote->beforePrice > 0)
        reference = quote->beforePrice;
    return series || quote;
}

void RynServerCache::dispatchWaitingLatestDeals()
{
    // Deals kept from an earlier day would pass for today's.
    if (lastLatestListDay == tradeTime.tradeDate)
        dispatchReply(URL_Request_Collection_LatestList, lastLatestListJson, nullptr);
}

// A record stored on an earlier trading day holds that day's previous close: no reference now.
bool RynServerCache::storedToday(const QHash<QString, QDate> &days, const QString &id) const
{
    // An id with no stamp counts as not stored today.
    const auto day = days.constFind(id);
    return day != days.constEnd() && day.value() == tradeTime.tradeDate;
}

const RynQzJitInfo *RynServerCache::seriesOfToday(const QString &id) const
{
    const auto series = jitInfoById.constFind(id);
    if (series == jitInfoById.constEnd() || !storedToday(jitDayById, id))
        return nullptr;
    // The pointer is into the hash and holds only until the hash is next changed.
    return &series.value();
}

const RynQzTopFive *RynServerCache::quoteOfToday(const QString &id) const
{
    const auto quote = topFiveById.constFind(id);
    if (quote == topFiveById.constEnd() || !storedToday(topFiveDayById, id))
        return nullptr;
    return &quote.value();
}

const RynQzObject *RynServerCache::rowOfToday(const QString &id) const
{
    const QString server = currentServer();
    const auto rows = marketListByServer.constFind(server);
    // The day map of the current board is checked before its rows, so a row without a stamp for
    // today is treated as absent.
    if (rows == marketListByServer.constEnd() || !storedToday(rowDayByServer.value(server), id))
        return nullptr;
    const auto row = rows.value().constFind(id);
    return row == rows.value().constEnd() ? nullptr : &row.value();
}

// ---------------------------------------------------------------------------- account replies

// One row per element of "list", in reply order; an empty list still replaces the page.
template <typename Record>
static QList<Record> readRows(const QJsonObject &reply)
{
    // A row is read for every element, including one that is not an object, which reads as an
    // empty object.
    QList<Record> rows;
    for (const QJsonValue &element : listOf(reply)) {
        Record row;
        row.read(element.toObject());
        rows.append(row);
    }
    return rows;
}

// Banker entries name collections, so they are read as ids are (a large number included).
static QString textNumberAllowed(const QJsonValue &value)
{
    // The single value is wrapped in a one-key object so RynQzRead's id reading can be used for
    // it.
    const QString key = QStringLiteral("entry");
    return RynQzRead::textNumberAllowed(QJsonObject { { key, value } }, key);
}

void RynServerCache::dispatchLogin(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    // A status-1 reply without "banker" sets an empty list, replacing the banker list of any
    // earlier login.
    QStringList banker;
    if (reply.contains(QStringLiteral("banker"))) {
        const QJsonArray entries = reply.value(QStringLiteral("banker")).toArray();
        qDebug() << "banker:size" << entries.size();
        for (const QJsonValue &entry : entries)
            banker.append(textNumberAllowed(entry));
    }
    qDebug() << "banklist" << banker;
    myAccount.setBanker(banker);
}

void RynServerCache::dispatchMyAccount(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    // The flag lets hasMyAccount tell a real answer from the blank account kept before the first
    // reply.
    myAccount.read(reply);
    myAccountAnswered = true;
    emit signal_cache_Myaccount_changed();
}

void RynServerCache::dispatchPayUrls(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    // Only a status-1 reply replaces the two addresses; forgetAccountBefore clears them.
    payUrl = RynQzRead::text(reply, QStringLiteral("pay_url"));
    cashUrl = RynQzRead::text(reply, QStringLiteral("cash_url"));
}

void RynServerCache::dispatchBankCard(const QJsonObject &reply, int status)
{
    // Any status other than 1 sends the not-found signal with the reply's "qrcode" text and leaves
    // the stored card as it was.
    if (status != 1) {
        emit signal_cache_MyBankcard_notFinded(RynQzRead::text(reply, QStringLiteral("qrcode")));
        return;
    }
    bankCard.host = RynQzRead::text(reply, QStringLiteral("host"));
    bankCard.bankImg = RynQzRead::text(reply, QStringLiteral("bankImg"));
    bankCard.postfix = RynQzRead::text(reply, QStringLiteral("postfix"));
    bankCard.card = RynQzRead::text(reply, QStringLiteral("card"));
    emit signal_cache_MyBankcard_finded();
}

void RynServerCache::dispatchOpenApplyList(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    // The list is rebuilt from scratch, so a status-1 reply with no list empties it.
    openApplyList.clear();
    for (const QJsonValue &element : listOf(reply)) {
        const QJsonObject object = element.toObject();
        RYNQZOpenApplyItem item;
        item.name = RynQzRead::text(object, QStringLiteral("name"));
        item.code = RynQzRead::text(object, QStringLiteral("code"));
        item.price = RynQzRead::number(object, QStringLiteral("price"));
        item.count = RynQzRead::integer(object, QStringLiteral("count"));
        item.startTime = RynQzRead::text(object, QStringLiteral("startTime"));
        item.collectionID = RynQzRead::textNumberAllowed(object, QStringLiteral("collectionID"));
        openApplyList.append(item);
    }
    emit signal_cache_openApplyList_changed();
}

void RynServerCache::dispatchCap(const QJsonObject &reply, int status)
{
    // Status 2 signals the login ended elsewhere with the reply's "msg" and keeps the stored cap
    // info; any other status is ignored.
    if (status == 1) {
        capInfo.read(reply);
        capInfoAnswered = true;
        emit signal_cache_CapInfo_changed();
    } else if (status == 2) {
        qDebug().noquote() << QStringLiteral("========登录已失效，别处登录了===========");
        emit signal_cache_LoggedOtherPlace(RynQzRead::text(reply, QStringLiteral("msg")));
    }
}

void RynServerCache::dispatchGather(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    gatherInfo.read(reply);
    gatherInfoAnswered = true;
    emit signal_cache_GatherInfo_changed();
}

bool RynServerCache::hasMyAccount() const
{
    return myAccountAnswered;
}

bool RynServerCache::hasCapInfo() const
{
    return capInfoAnswered;
}

bool RynServerCache::hasGatherInfo() const
{
    return gatherInfoAnswered;
}

// Another account logged in: nothing of the account before is shown or acted on any more,
// and each store waits for the new account's first answer (the access manager has given up
// the requests asked for the account before). The fee rules stay: the banker list is the
// new login's, the rate the market's.
void RynServerCache::forgetAccountBefore()
{
    // A fresh account keeps only the banker list and fee rate; every other field returns to its
    // default.
    RynQzMyAcount blank;
    blank.banker = myAccount.banker;
    blank.poundageRate = myAccount.poundageRate;
    myAccount = blank;
    capInfo = RynQzCapInfo();
    gatherInfo = RynQzGatherInfo();
    bankCard = RYNQZBankCard();
    // The host falls back to the settings value, as in the constructor, rather than staying empty.
    bankCard.host = RynServerSettings().bankPictureHost();
    payUrl.clear();
    cashUrl.clear();
    // All three flags drop so the has-getters report no answer until the new account's first
    // reply.
    myAccountAnswered = capInfoAnswered = gatherInfoAnswered = false;
    // The signals let windows redraw from the blank stores straight away rather than showing the
    // previous account's values.
    emit signal_cache_Myaccount_changed();
    emit signal_cache_CapInfo_changed();
    emit signal_cache_GatherInfo_changed();
}

void RynServerCache::dispatchRevokeList(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    // Each record list is replaced as a whole by its latest status-1 reply, an empty list
    // included.
    revokeList = readRows<RynQzRevokeItem>(reply);
    emit signal_cache_RevokeList_changed();
}

void RynServerCache::dispatchDelegateToday(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    delegateTodayList = readRows<RynQzEntrustItem>(reply);
    emit signal_cache_Select_DelegateToday_changed();
}

void RynServerCache::dispatchDelegateRecord(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    delegateRecordList = readRows<RynQzEntrustItem>(reply);
    emit signal_cache_Select_DelegateRecord_changed();
}

void RynServerCache::dispatchDealRecord(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    dealRecordList = readRows<RynQzDealRecordItem>(reply);
    emit signal_cache_Select_DealRecord_changed();
}

void RynServerCache::dispatchDeliveryRecord(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    deliveryRecordList = readRows<RynQzDeliveryRecordItem>(reply);
    emit signal_cache_Select_DeliveryRecord_changed();
}

void RynServerCache::dispatchApplyRecord(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    applyRecordList = readRows<RynQzApplyItem>(reply);
    emit signal_cache_Select_ApplyRecord_changed();
}

void RynServerCache::dispatchMoneyFlow(const QJsonObject &reply, int status)
{
    if (status != 1)
        return;
    moneyFlowList = readRows<RynQzMoneyFlowItem>(reply);
    emit signal_cache_Select_MoneyFlow_changed();
}
