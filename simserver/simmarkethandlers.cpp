/*
 * Registers the market-data request paths and turns SimMarket state into replies. Most handlers
 * check parameters with requestedId and numberParam, then read the collection's session from the
 * market, which first brings it up to the clock. They return a QJsonObject wrapped by
 * SimReplies::ok, or SimReplies::refused on bad input. The three candle paths build their JSON as
 * text directly, joining candles with indicator rows from SimIndicators. Field names, including
 * the "frist" spellings and numbers sent as strings, are written as the replies carry them.
 */
#include "simmarkethandlers.h"

#include "simclock.h"
#include "simhandlerregistry.h"
#include "simindicators.h"
#include "simmarket.h"
#include "simreplies.h"
#include "simserveroptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtMath>

#include <charconv>
#include <cstdio>

namespace {

// Read from requests and written into replies; the id always travels as a string.
const QString kId = QStringLiteral("collectionID");

double money(double value)
{
    return std::round(value * 100.0) / 100.0;
}

QString priceText(double price)
{
    // Two-decimal text, used for order book prices.
    return QString::number(price, 'f', 2);
}

// The collection a request names: "collectionID" must be a string holding a known id.
bool requestedId(const SimRequest& request, SimMarket& market, int* id, QJsonObject* refusal)
{
    // Only a JSON string is accepted. A JSON number such as 1001, or text such as "abc", leaves ok
    // false and gives bad parameters. Index ids pass too, since instrument() knows "-1".
    const QJsonValue value = request.params.value(kId);
    bool ok = false;
    *id = value.isString() ? value.toString().toInt(&ok) : 0;
    if (!ok) {
        *refusal = SimReplies::refused(SimReplies::badParameters());
        return false;
    }
    if (!market.instrument(*id)) {
        *refusal = SimReplies::refused(QStringLiteral("藏品不存在"));
        return false;
    }
    return true;
}

// An optional whole-number parameter sent as a JSON number.
bool numberParam(const SimRequest& request, const QString& key, int low, int high, int* value)
{
    // A missing key succeeds and leaves the caller's default. A present value must be a JSON
    // number with no fraction inside [low, high], so limit 2.5, "10" or 600 is refused.
    const QJsonValue json = request.params.value(key);
    if (json.isUndefined())
        return true;
    // The default applies only to non-numbers, which the isDouble test rejects anyway.
    const double number = json.toDouble(-1e18);
    if (!json.isDouble() || std::floor(number) != number || number < low || number > high)
        return false;
    *value = int(number);
    return true;
}

QString listingText(SimMarket& market)
{
    return market.listingDay().toString(QStringLiteral("yyyyMMdd"));
}

QString introUrl(const SimContext& context, int id)
{
    return context.baseUrl() + QStringLiteral("intro/%1.html").arg(id);
}

QJsonObject row(const SimInstrument& item, SimContext& context)
{
    // session() creates and advances the day's session if needed.
    const SimSession& day = context.market.session(item.id);
    const SimBook book = day.book();
    const double price = day.price();
    QJsonObject row;
    row.insert(QStringLiteral("max"), day.high());
    row.insert(QStringLiteral("min"), day.low());
    row.insert(QStringLiteral("amount"), money(day.amount()));
    row.insert(QStringLiteral("qty"), double(day.qty()));
    row.insert(QStringLiteral("avg"), money(day.avg()));
    row.insert(QStringLiteral("price"), price);
    if (day.hasDeals()) {   // without a deal the row shows no change at all
        row.insert(QStringLiteral("chg"), money(day.change()));
        row.insert(QStringLiteral("rate"), money(day.rate()));
    }
    row.insert(QStringLiteral("frist"), day.open());
    row.insert(QStringLiteral("last"), day.previousClose());
    row.insert(QStringLiteral("turnover"), money(day.turnover()));
    // The market value falls back to the previous close when the price is 0. For example, price 0,
    // previous close 12.5 and 20000 shares give 250000.
    row.insert(QStringLiteral("cap"), money((price > 0 ? price : day.previousClose()) * double(item.shares)));
    // The best bid and ask are the first level of each side, or 0 when a side is empty. Their
    // counts are sent as strings.
    row.insert(QStringLiteral("buyPrice"), book.bids.isEmpty() ? 0.0 : book.bids.first().price);
    row.insert(QStringLiteral("buyQty"), QString::number(book.bids.isEmpty() ? 0 : book.bids.first().count));
    row.insert(QStringLiteral("sellPrice"), book.asks.isEmpty() ? 0.0 : book.asks.first().price);
    row.insert(QStringLiteral("sellQty"), QString::number(book.asks.isEmpty() ? 0 : book.asks.first().count));
    row.insert(QStringLiteral("name"), item.name);
    row.insert(QStringLiteral("code"), item.code);
    // Computed per row; listingDay() caches per session day, so repeats are cheap.
    row.insert(QStringLiteral("fristDay"), listingText(context.market));
    row.insert(QStringLiteral("url"), introUrl(context, item.id));
    row.insert(kId, QString::number(item.id));
    return row;
}

QJsonObject types(const SimRequest& request, SimContext& context)
{
    QJsonArray list;
    for (const auto& type : context.market.types(context.market.boardOf(request.board))) {
        QJsonObject entry;
        entry.insert(QStringLiteral("name"), type.first);
        entry.insert(QStringLiteral("typeID"), QString::number(type.second));
        list.append(entry);
    }
    return SimReplies::ok(QJsonObject{{QStringLiteral("list"), list}});
}

QJsonObject directory(const SimRequest& request, SimContext& context)
{
    QJsonArray list;
    const QString listing = listingText(context.market);
    // Only the previous close is shown, but session() still builds each collection's session.
    for (const SimInstrument* item : context.market.collections(context.market.boardOf(request.board))) {
        QJsonObject entry;
        entry.insert(QStringLiteral("code"), item->code);
        entry.insert(QStringLiteral("name"), item->name);
        entry.insert(kId, QString::number(item->id));
        entry.insert(QStringLiteral("fristDay"), listing);
        entry.insert(QStringLiteral("last"), context.market.session(item->id).previousClose());
        entry.insert(QStringLiteral("url"), introUrl(context, item->id));
        list.append(entry);
    }
    return SimReplies::ok(QJsonObject{{QStringLiteral("list"), list}});
}

QJsonObject composite(const SimRequest& request, SimContext& context)
{
    return SimReplies::ok(row(context.market.composite(context.market.boardOf(request.board)), context));
}

// "collectionIDs" holds the text of a JSON array of ids, each id a string.
bool favouriteIds(const QJsonValue& value, QList<int>* ids)
{
    // The parameter must be a string holding JSON array text, e.g. "[\"1001\",\"1002\"]". Any
    // non-string element refuses the whole request, while strings that are not integers are
    // skipped.
    if (!value.isString())
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
    if (!document.isArray())
        return false;
    for (const QJsonValue& element : document.array()) {
        if (!element.isString())
            return false;
        bool ok = false;
        const int id = element.toString().toInt(&ok);
        if (ok)
            ids->append(id);
    }
    return true;
}

QJsonObject marketList(const SimRequest& request, SimContext& context)
{
    const int board = context.market.boardOf(request.board);
    QList<const SimInstrument*> items;
    // A favourites list takes precedence over typeID and is not limited to the requested board.
    // Ids keep the given order, a repeated id gives a repeated row, and unknown or index ids are
    // dropped.
    if (request.params.contains(QStringLiteral("collectionIDs"))) {
        QList<int> ids;
        if (!favouriteIds(request.params.value(QStringLiteral("collectionIDs")), &ids))
            return SimReplies::refused(SimReplies::badParameters());
        for (int id : ids) {
            const SimInstrument* item = context.market.instrument(id);
            if (item && !item->isIndex)
                items.append(item);
        }
    } else {
        // -1, whether defaulted or sent, lists every collection of the board. 0 matches none,
        // since collection typeIds start at 1.
        int typeId = -1;
        if (!numberParam(request, QStringLiteral("typeID"), -1, 1000000, &typeId))
            return SimReplies::refused(SimReplies::badParameters());
        for (const SimInstrument* item : context.market.collections(board)) {
            if (typeId < 0 || item->typeId == typeId)
                items.append(item);
        }
    }
    QJsonArray list;
    for (const SimInstrument* item : items)
        list.append(row(*item, context));
    return SimReplies::ok(QJsonObject{{QStringLiteral("list"), list}});
}

QJsonObject item(const SimRequest& request, SimContext& context)
{
    int id = 0;
    QJsonObject refusal;
    if (!requestedId(request, context.market, &id, &refusal))
        return refusal;
    const SimSession& day = context.market.session(id);
    const SimBook book = day.book();
    double bids = 0, asks = 0;
    for (const SimLevel& level : book.bids)
        bids += level.count;
    for (const SimLevel& level : book.asks)
        asks += level.count;
    QJsonObject reply;
    reply.insert(kId, QString::number(id));
    reply.insert(QStringLiteral("amount"), money(day.amount()));
    reply.insert(QStringLiteral("avg"), money(day.avg()));
    // Sums every book level: 300 bid units and 100 ask units give (300-100)/400·100 = 50. An empty
    // book gives 0.
    reply.insert(QStringLiteral("entrustRate"), bids + asks > 0 ? money((bids - asks) / (bids + asks) * 100.0) : 0.0);
    reply.insert(QStringLiteral("frist"), day.open());
    reply.insert(QStringLiteral("max"), day.high());
    reply.insert(QStringLiteral("min"), day.low());
    reply.insert(QStringLiteral("turnover"), money(day.turnover()));
    reply.insert(QStringLiteral("qty"), double(day.qty()));
    reply.insert(QStringLiteral("outvol"), double(day.outerVolume()));
    reply.insert(QStringLiteral("invol"), double(day.innerVolume()));
    return SimReplies::ok(reply);
}

QJsonArray levels(const QVector<SimLevel>& side)
{
    QJsonArray array;
    for (const SimLevel& level : side) {
        QJsonObject entry;
        entry.insert(QStringLiteral("price"), priceText(level.price));
        entry.insert(QStringLiteral("count"), QString::number(level.count));
        array.append(entry);
    }
    return array;
}

// Asks go out as sell_top and bids as buy_top. priceLimit carries the lower limit and
// upperLimitPrice the upper one.
QJsonObject topFive(const SimRequest& request, SimContext& context)
{
    int id = 0;
    QJsonObject refusal;
    if (!requestedId(request, context.market, &id, &refusal))
        return refusal;
    const SimSession& day = context.market.session(id);
    const SimBook book = day.book();
    QJsonObject reply;
    reply.insert(QStringLiteral("name"), day.instrument().name);
    reply.insert(QStringLiteral("code"), day.instrument().code);
    reply.insert(kId, QString::number(id));
    reply.insert(QStringLiteral("sell_top"), levels(book.asks));
    reply.insert(QStringLiteral("buy_top"), levels(book.bids));
    reply.insert(QStringLiteral("latest"), day.price());
    reply.insert(QStringLiteral("rate"), money(day.rate()));
    reply.insert(QStringLiteral("priceLimit"), day.limitDown());
    reply.insert(QStringLiteral("upperLimitPrice"), day.limitUp());
    reply.insert(QStringLiteral("beforePrice"), day.previousClose());
    return SimReplies::ok(reply);
}

QJsonArray dealList(const QVector<SimDeal>& deals, int from, int count)
{
    // Newest first: from counts back from the last deal.
    QJsonArray list;
    // from skips the newest deals. With 25 deals, from 20 and count 20, i runs from 4 down to 0
    // and gives five entries. When from is at least the deal count, the loop never starts.
    for (int i = deals.size() - 1 - from; i >= 0 && list.size() < count; --i) {
        const SimDeal& deal = deals[i];
        QJsonObject entry;
        // A deal's second is counted from midnight, so 34200 shows as 09:30:00.
        entry.insert(QStringLiteral("time"), QTime(0, 0).addSecs(deal.second).toString(QStringLiteral("hh:mm:ss")));
        entry.insert(QStringLiteral("price"), deal.price);
        entry.insert(QStringLiteral("qty"), QString::number(deal.qty));
        entry.insert(QStringLiteral("type"), QString::number(deal.type));
        list.append(entry);
    }
    return list;
}

QJsonObject latestDeals(const SimRequest& request, SimContext& context)
{
    int id = 0;
    QJsonObject refusal;
    if (!requestedId(request, context.market, &id, &refusal))
        return refusal;
    int limit = 10;
    // Defaults to the ten newest deals; limit must be 1 to 500.
    if (!numberParam(request, QStringLiteral("limit"), 1, 500, &limit))
        return SimReplies::refused(SimReplies::badParameters());
    QJsonObject reply;
    reply.insert(kId, QString::number(id));
    reply.insert(QStringLiteral("list"), dealList(context.market.session(id).deals(), 0, limit));
    return SimReplies::ok(reply);
}

QJsonObject detail(const SimRequest& request, SimContext& context)
{
    int id = 0;
    QJsonObject refusal;
    if (!requestedId(request, context.market, &id, &refusal))
        return refusal;
    int page = 1;
    int limit = 20;
    if (!numberParam(request, QStringLiteral("page"), 1, 1000000, &page)
        || !numberParam(request, QStringLiteral("limit"), 1, 500, &limit))
        return SimReplies::refused(SimReplies::badParameters());
    const QVector<SimDeal>& deals = context.market.session(id).deals();
    QJsonObject reply;
    reply.insert(kId, QString::number(id));
    reply.insert(QStringLiteral("page"), page);
    reply.insert(QStringLiteral("limit"), limit);
    reply.insert(QStringLiteral("total"), deals.size());
    // Page 1 starts at the newest deal, and page 3 with limit 20 skips 40. The product is taken in
    // 64 bits and capped at the deal count, so a page far past the end gives an empty list.
    const int from = int(qMin<qint64>(qint64(page - 1) * limit, deals.size()));
    reply.insert(QStringLiteral("list"), dealList(deals, from, limit));
    return SimReplies::ok(reply);
}

QJsonObject timeShare(const SimRequest& request, SimContext& context)
{
    int id = 0;
    QJsonObject refusal;
    if (!requestedId(request, context.market, &id, &refusal))
        return refusal;
    const SimSession& day = context.market.session(id);
    QJsonObject minutes;
    for (const SimMinute& minute : day.minutes()) {
        // minuteOfDay splits into hour and minute. The "hh:mm" keys are zero-padded, so
        // QJsonObject's sorted keys also run in time order.
        const QTime time(minute.minuteOfDay / 60, minute.minuteOfDay % 60);
        QJsonObject point;
        point.insert(QStringLiteral("qty"), minute.qty);
        // createTime is that minute on the session day, given as epoch seconds through
        // cstDateTime.
        point.insert(QStringLiteral("createTime"), QString::number(SimClock::cstDateTime(day.day(), time).toSecsSinceEpoch()));
        point.insert(QStringLiteral("price"), minute.price);
        point.insert(QStringLiteral("avg"), money(minute.avg));
        point.insert(QStringLiteral("amount"), money(minute.amount));
        point.insert(QStringLiteral("sum"), double(minute.sum));
        minutes.insert(time.toString(QStringLiteral("hh:mm")), point);
    }
    QJsonObject reply;
    reply.insert(kId, QString::number(id));
    reply.insert(QStringLiteral("close"), day.previousClose());
    reply.insert(QStringLiteral("list"), minutes);
    return SimReplies::ok(reply);
}

// Candle replies can hold tens of thousands of candles: written as text directly.
void appendNumber(QByteArray& out, double value)
{
    char buffer[40];
    // Twelve significant digits in general form fit the 40-byte buffer. A NaN or infinity is
    // written as 0, since JSON has no literal for either.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::isfinite(value) ? value : 0.0,
                                      std::chars_format::general, 12);
    out.append(buffer, int(result.ptr - buffer));
}

QByteArray number(double value)
{
    QByteArray out;
    appendNumber(out, value);
    return out;
}

void field(QByteArray& out, const char* key, double value)
{
    out += '"';
    // Writes "key":value followed by a comma; candleText removes the last comma.
    out += key;
    out += "\":";
    appendNumber(out, value);
    out += ',';
}

QByteArray dateText(const QDate& date)
{
    char buffer[16];
    // Writes the date as yyyy-MM-dd, e.g. 2024-03-05.
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02d", date.year(), date.month(), date.day());
    return QByteArray(buffer);
}

QByteArray candleText(const SimCandle& candle, const SimIndicatorRow& row)
{
    static const char* maKeys[5] = {"MA5", "MA10", "MA20", "MA30", "MA60"};
    QByteArray out = "{";
    field(out, "before", candle.before);
    field(out, "max", candle.high);
    field(out, "min", candle.low);
    field(out, "frist", candle.open);
    field(out, "end", candle.close);
    field(out, "avg", money(candle.avg()));
    field(out, "turnover", candle.turnover);
    field(out, "amount", money(candle.amount));
    field(out, "qty", double(candle.qty));
    // Moving averages and volume averages appear only once enough candles exist. MACD and KDJ
    // fields are always written.
    for (int m = 0; m < 5; ++m) {
        if (row.maValid[m])
            field(out, maKeys[m], row.ma[m]);
    }
    if (row.vol5Valid)
        field(out, "VOL5", row.vol5);
    if (row.vol10Valid)
        field(out, "VOL10", row.vol10);
    field(out, "DIFF", row.diff);
    field(out, "DEA", row.dea);
    field(out, "BAR", row.bar);
    field(out, "KDJ_K", row.k);
    field(out, "KDJ_D", row.d);
    field(out, "KDJ_J", row.j);
    // At least the nine fixed fields precede this, so a trailing comma is always there to remove.
    out.chop(1);
    out += '}';
    return out;
}

QByteArray candlesText(int id, const QVector<SimCandle>& candles)
{
    // rows[i] is read for each candle, so compute must return one row per candle.
    const QVector<SimIndicatorRow> rows = SimIndicators::compute(candles);
    QByteArray out;
    // About 420 bytes per candle, so long histories avoid repeated growth.
    out.reserve(candles.size() * 420 + 128);
    out += "{\"status\":1,\"collectionID\":\"" + QByteArray::number(id) + "\",\"fristDay\":\"";
    // An empty history gives fristDay "" and fristPrice 0.
    out += candles.isEmpty() ? QByteArray() : dateText(candles.first().date);
    out += "\",\"fristPrice\":" + number(candles.isEmpty() ? 0.0 : candles.first().open) + ",\"list\":{";
    for (int i = 0; i < candles.size(); ++i) {
        if (i > 0)
            out += ',';
        out += '"';
        out += dateText(candles[i].date);
        out += "\":";
        out += candleText(candles[i], rows[i]);
    }
    out += "}}";
    return out;
}

using CandleSource = QVector<SimCandle> (SimMarket::*)(int);

// Binds one SimMarket candle method into a text handler. A refusal is serialized compactly because
// this handler returns text, not an object.
SimHandlerRegistry::TextHandler candles(CandleSource source)
{
    return [source](const SimRequest& request, SimContext& context) {
        int id = 0;
        QJsonObject refusal;
        if (!requestedId(request, context.market, &id, &refusal))
            return QJsonDocument(refusal).toJson(QJsonDocument::Compact);
        return candlesText(id, (context.market.*source)(id));
    };
}

} // namespace

// Maps each request path to its handler; the three candle paths differ only in the SimMarket
// method they bind.
void SimMarketHandlers::registerAll(SimHandlerRegistry& registry)
{
    registry.addJson(QStringLiteral("collection/type.html"), types);
    registry.addJson(QStringLiteral("market/collection.html"), directory);
    registry.addJson(QStringLiteral("market/composite.html"), composite);
    registry.addJson(QStringLiteral("market/list.html"), marketList);
    registry.addJson(QStringLiteral("collection/item.html"), item);
    registry.addJson(QStringLiteral("collection/trade.html"), topFive);
    registry.addJson(QStringLiteral("market/latest-list.html"), latestDeals);
    registry.addJson(QStringLiteral("market/detail.html"), detail);
    registry.addJson(QStringLiteral("market/jit.html"), timeShare);
    registry.addJsonText(QStringLiteral("market/day.html"), candles(&SimMarket::dayCandles));
    registry.addJsonText(QStringLiteral("market/week.html"), candles(&SimMarket::weekCandles));
    registry.addJsonText(QStringLiteral("market/month.html"), candles(&SimMarket::monthCandles));
}
