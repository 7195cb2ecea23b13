/*
 * Tests RynServerCache by feeding it reply text through receivedJson, as the access manager would,
 * and checking what the getters return and which signals a SignalLog records. The helpers in the
 * anonymous namespace build replies in the server's shape. asReceived then stamps each one with
 * the board, the panel flag and the requested collection. The engine and config singletons are
 * shared by every test and by the cache, so init resets the flags the tests change. Several tests
 * depend on call order: they set the clock through a sync reply, store a series, list row or quote
 * at that moment, then move the clock and feed deals.
 */
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "signallog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <limits>

namespace {

// init makes boardA the access manager's URL prefix, so boardA is the current board. Replies
// stamped with boardB act as replies from another board: they are either kept under that board or
// dropped.
const QString boardA = QStringLiteral("http://127.0.0.1:18080/a/");
const QString boardB = QStringLiteral("http://127.0.0.1:18080/b/");

QString text(const QJsonObject &object)
{
    // receivedJson takes text, not a QJsonObject, so every fed reply is serialised first; the
    // compact form is enough because the cache parses it back.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// What the access manager adds to every asynchronous reply.
QJsonObject asReceived(QJsonObject reply, const QString &path, const QString &server = boardA,
                       bool fromSellBuy = false, const QString &requestedId = QString())
{
    // serverPrefix defaults to boardA, so a reply counts for the current board unless a test
    // overrides or removes this key afterwards.
    reply.insert(QStringLiteral("serverPrefix"), server);
    reply.insert(QStringLiteral("FromSellBuy"), fromSellBuy);
    // A reply that already names its collection keeps that id. Only replies without one get the
    // requested id and the callback path, which is how feedSeries attaches collection 7 to a
    // time-share reply.
    if (!reply.contains(QStringLiteral("collectionID"))) {
        reply.insert(QStringLiteral("collectionID"), requestedId);
        reply.insert(QStringLiteral("callbackURL"), path);
    }
    return reply;
}

// The id is a QJsonValue so that a row can send it as a number or as text. Code and name are built
// from its text form, e.g. id 2 gives code "C2". The default buy 9.9 is below the default sell
// 10.1, so the book is not crossed; tests pass buy >= sell to cross it.
QJsonObject marketRow(const QJsonValue &id, double price, double buy = 9.9, double sell = 10.1)
{
    return { { "collectionID", id }, { "code", "C" + id.toVariant().toString() },
             { "name", "藏品" + id.toVariant().toString() }, { "price", price },
             { "rate", 1.5 }, { "chg", 0.15 }, { "buyPrice", buy }, { "buyQty", "10" },
             { "sellPrice", sell }, { "sellQty", "5" }, { "qty", 100 }, { "amount", 1000.5 },
             { "cap", 20000.25 }, { "last", 9.8 } };
}

// status defaults to 1. Tests pass 0 to check that a failed reply stores nothing and signals
// nothing.
QJsonObject listReply(const QJsonArray &rows, int status = 1)
{
    return { { "status", status }, { "list", rows } };
}

QJsonObject level(const QString &price, const QString &count)
{
    // Prices and counts are text, as in the server's book levels. crossedRowsTakeTheStoredQuote
    // expects the counts read back as integers (buyQty 7 from "7").
    return { { "price", price }, { "count", count } };
}

QJsonObject quoteReply(const QString &id, const QString &bid, const QString &ask, double latest = 10.0)
{
    // Only one bid level and one ask level are sent. The bid count "7" and ask count "3" come back
    // as buyQty and sellQty, and beforePrice 9.75 is the previous close that the deal tests read
    // against.
    return { { "status", 1 }, { "collectionID", id }, { "name", "藏品" }, { "code", "C" + id },
             { "latest", latest }, { "rate", 2.5 }, { "beforePrice", 9.75 },
             { "buy_top", QJsonArray { level(bid, "7") } },
             { "sell_top", QJsonArray { level(ask, "3") } } };
}

QJsonObject deal(const QString &time, const QString &price)
{
    // The price is sent as a number parsed from the text, so deal("10:00:00", "10.5") carries
    // 10.5. The other fields stay text.
    return { { "time", time }, { "price", price.toDouble() }, { "qty", "5" }, { "type", "1" } };
}

QJsonObject candle(double close)
{
    // The keys are the ones the cache reads, spelling included. The open is half a unit below the
    // close, and the high and low are one unit either side of it.
    return { { "frist", close - 0.5 }, { "end", close }, { "max", close + 1 }, { "min", close - 1 },
             { "before", close - 0.2 }, { "qty", "120" }, { "MA5", close } };
}

} // namespace

// Each private slot is one QtTest test function. Functions ending in _data supply the rows that
// QFETCH reads in the function of the same name.
class TestCacheMarket : public QObject
{
    Q_OBJECT

private:
    // Engine and config are process-wide singletons that the cache also reads, so settings made in
    // one test would leak into the next without init.
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();

    void feed(RynServerCache &cache, const QString &path, const QJsonObject &reply)
    {
        // receivedJson is the cache's single entry point: the path chooses the handler and the
        // text is the reply body.
        cache.receivedJson(path, text(reply));
    }

    // The cache's clock as the server's clock reply sets it.
    void setClock(RynServerCache &cache, qint64 seconds)
    {
        // The cache takes t only as a positive whole number with status 1 (see syncSetsTheClock).
        // Series, rows and quotes fed after this call are stamped with that moment, which the day
        // checks depend on.
        feed(cache, "sync.html", { { "status", 1 }, { "t", seconds } });
    }

    void feedSeries(RynServerCache &cache, double close)
    {
        // The time-share reply names no collection, so asReceived attaches the requested id "7". A
        // close of 0 gives a series without a previous close, as
        // latestDealsOfADayWithoutPreviousClose needs.
        feed(cache, "market/jit.html", asReceived({ { "status", 1 }, { "close", close }, { "list", QJsonObject() } },
                                                  "market/jit.html", boardA, false, "7"));
    }

    // A five-level quote of collection 7 with a previous close of 9.75, or the one given.
    void feedQuote(RynServerCache &cache, double previousClose = 9.75)
    {
        QJsonObject reply = quoteReply("7", "9.90", "10.10");
        // Overwriting beforePrice lets a test feed a quote of the day with another previous close,
        // or with 0 for none.
        reply.insert("beforePrice", previousClose);
        feed(cache, "collection/trade.html", asReceived(reply, "collection/trade.html"));
    }

    void feedLatestDeals(RynServerCache &cache, const QJsonArray &deals)
    {
        // This reply names collection "7" itself, so asReceived adds no requested id or callback
        // path.
        feed(cache, "market/latest-list.html",
             asReceived({ { "status", 1 }, { "collectionID", "7" }, { "list", deals } }, "market/latest-list.html"));
    }

    // The stored latest deals of collection 7 as "time trend".
    static QStringList latestDeals(RynServerCache &cache)
    {
        QStringList deals;
        for (const RynQzDealItem &item : cache.getLatestDealList("7"))
            deals << item.time + ' ' + QString::number(item.trend);
        return deals;
    }

    // Moments at the exchange (China Standard Time): the last second of 14 December 2025, the
    // first of the 15th and 10:30 of the 15th. A date read in the machine's zone goes wrong:
    // in UTC the first second of the 15th is still the 14th, in America/Los_Angeles all three are.
    static constexpr qint64 dayBeforeEnds = 1765727999;
    // dayStarts is exactly one second after dayBeforeEnds, so the two fall on opposite sides of
    // the exchange's midnight.
    static constexpr qint64 dayStarts = 1765728000;
    // dayMorning is 37800 seconds, i.e. ten and a half hours, after dayStarts.
    static constexpr qint64 dayMorning = 1765765800;

private Q_SLOTS:
    // QtTest calls init before every test function. The tests change the platform, login, panel
    // flag, type id, favourites flag and shown collection, so each starts from these values.
    void init()
    {
        // Tests on platform RZ switch to it themselves; TQ is the platform under which live quotes
        // are kept.
        config->setCurrentPlatform(RynServerConfig::Platform_TQ);
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(boardA);
        engine->isLogged = false;
        engine->pageTransaction = false;
        engine->setCollectionTypeId(-1);
        engine->setIsOptionalCollectionIds(false);
        // Collection 7 is the shown collection that the helpers' ids and the expected signal
        // arguments refer to.
        engine->setGlobalCollectionID(QStringLiteral("7"));
    }

    void pathsOutsideTheCacheAreIgnored_data()
    {
        // Each row is a path that the cache must not handle: path matching is exact and
        // case-sensitive, so a near miss is dropped as well as an action path.
        QTest::addColumn<QString>("path");
        QTest::newRow("letter case") << "Market/List.html";
        QTest::newRow("action path") << "trade/buy.html";
        QTest::newRow("unknown") << "market/lists.html";
    }

    void pathsOutsideTheCacheAreIgnored()
    {
        QFETCH(QString, path);
        RynServerCache cache;
        SignalLog log(&cache);
        // A well-formed list reply is sent so that only the path decides; the test expects no
        // signal and no stored row.
        feed(cache, path, asReceived(listReply({ marketRow("1", 10) }), path));
        QVERIFY(log.entries().isEmpty());
        QVERIFY(cache.getMarketListAllIds(boardA).isEmpty());
    }

    void marketListOnlyForTheCurrentBoard_data()
    {
        // stored is the number of rows expected under boardA. Only a successful, non-empty list
        // stamped with the current board is stored.
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QJsonValue>("server");
        QTest::addColumn<int>("stored");

        // Row 2 sends its id as a number, to check below that it is kept as text.
        const QJsonArray three { marketRow("1", 10), marketRow(2, 11), marketRow("3", 12) };
        QTest::newRow("current board, three rows") << 1 << three << QJsonValue(boardA) << 3;
        QTest::newRow("empty list") << 1 << QJsonArray() << QJsonValue(boardA) << 0;
        QTest::newRow("status 0") << 0 << three << QJsonValue(boardA) << 0;
        // The reply is stamped boardB while boardA is current, as when the user leaves the board
        // before the reply arrives. It is dropped rather than filed under boardB.
        QTest::newRow("board left meanwhile") << 1 << three << QJsonValue(boardB) << 0;
        // Undefined marks the case where serverPrefix is removed entirely. For market lists a
        // reply without a board is not taken, unlike the composite row, where it counts for the
        // current board.
        QTest::newRow("no server") << 1 << three << QJsonValue(QJsonValue::Undefined) << 0;
    }

    void marketListOnlyForTheCurrentBoard()
    {
        QFETCH(int, status);
        QFETCH(QJsonArray, rows);
        QFETCH(QJsonValue, server);
        QFETCH(int, stored);

        RynServerCache cache;
        SignalLog log(&cache);
        QJsonObject reply = asReceived(listReply(rows, status), "market/list.html");
        // Overriding after asReceived replaces its default boardA stamp, so one helper call serves
        // all rows.
        if (server.isUndefined())
            reply.remove(QStringLiteral("serverPrefix"));
        else
            reply.insert(QStringLiteral("serverPrefix"), server);
        feed(cache, "market/list.html", reply);

        QCOMPARE(cache.getMarketListAllIds(boardA).size(), stored);
        // boardB must stay empty in every row, including the one stamped boardB.
        QCOMPARE(cache.getMarketListAllIds(boardB).size(), 0);
        // A stored list signals MarketList_changed once. Empty, failed and foreign replies signal
        // nothing.
        QCOMPARE(log.entries(), stored ? QStringList { "signal_cache_MarketList_changed()" } : QStringList());
        if (stored) {
            // Ids sent as numbers are kept as text.
            const QList<RynQzObject> byId = cache.getMarketList({ "2" }, QString());
            QCOMPARE(byId.first().collectionID, QStringLiteral("2"));
            QCOMPARE(byId.first().price, 11.0);
        }
    }

    void marketListMergesRowsAndKeepsTypeLists()
    {
        // With type -1 the reply fills the store with rows 1 to 3; later replies merge into it.
        RynServerCache cache;
        feed(cache, "market/list.html",
             asReceived(listReply({ marketRow("1", 10), marketRow("2", 11), marketRow("3", 12) }),
                        "market/list.html"));

        engine->setCollectionTypeId(2);
        // This reply, made under type 2, updates row 2 to 21 in the merged store (still 3 rows)
        // and records row 2 as type 2's list.
        feed(cache, "market/list.html", asReceived(listReply({ marketRow("2", 21) }), "market/list.html"));

        QCOMPARE(cache.getMarketListAllIds(boardA).size(), 3);
        QList<RynQzObject> typeTwo = cache.getMarketListByTypeId(2, QString());
        QCOMPARE(typeTwo.size(), 1);
        QCOMPARE(typeTwo.first().price, 21.0);
        QCOMPARE(cache.getMarketListByTypeId(-1, QString()).size(), 3);
        // A type that no reply was stored for gives an empty list, as does type 2 asked on a board
        // that has no rows.
        QVERIFY(cache.getMarketListByTypeId(5, QString()).isEmpty());
        QVERIFY(cache.getMarketListByTypeId(2, boardB).isEmpty());

        // Favourites refresh rows but leave the type lists alone.
        engine->setIsOptionalCollectionIds(true);
        feed(cache, "market/list.html",
             asReceived(listReply({ marketRow("3", 33), marketRow("2", 22) }), "market/list.html"));
        // The type list still holds only row 2, but its price now reads 22: the type list keeps
        // ids and reads the rows from the merged store.
        typeTwo = cache.getMarketListByTypeId(2, QString());
        QCOMPARE(typeTwo.size(), 1);
        QCOMPARE(typeTwo.first().price, 22.0);
        QCOMPARE(cache.getMarketList({ "3" }, QString()).first().price, 33.0);

        // Ids without a row give a default row in place.
        const QList<RynQzObject> asked = cache.getMarketList({ "3", "99", "1" }, QString());
        // Unknown id 99 keeps its place as a default row with an empty id, so the result has one
        // entry per id asked, in the order asked.
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.at(0).collectionID, QStringLiteral("3"));
        QVERIFY(asked.at(1).collectionID.isEmpty());
        QCOMPARE(asked.at(2).price, 10.0);

        int qty = -1;
        double amount = -1;
        double cap = -1;
        // The outputs are preset to -1 so the check sees them overwritten. With type 2 current,
        // the totals come from a single row: 100, 1000.5 and 20000.25.
        cache.getTotalQtyAndAmount(qty, amount, cap);
        QCOMPARE(qty, 100);
        QCOMPARE(amount, 1000.5);
        QCOMPARE(cap, 20000.25);
        engine->setCollectionTypeId(-1);
        cache.getTotalQtyAndAmount(qty, amount, cap);
        // Back to type -1, all three rows count: qty 3 × 100 = 300 and amount 3 × 1000.5 = 3001.5.
        QCOMPARE(qty, 300);
        QCOMPARE(amount, 3001.5);
    }

    // The favourites' list names the rows of the favourites asked for: an empty one is
    // announced too, and a favourite that the last one did not name, or that no list of
    // the favourites named yet, has no row, whatever rows other lists stored.
    void favouritesShowTheRowsTheirListNames()
    {
        // Rows 1 and 2 come from an ordinary list before favourites are switched on. The first
        // check shows those rows are not shown as favourites.
        RynServerCache cache;
        SignalLog log(&cache);
        feed(cache, "market/list.html",
             asReceived(listReply({ marketRow("1", 10), marketRow("2", 11) }), "market/list.html"));
        engine->setIsOptionalCollectionIds(true);
        // The favourites asked for are 2 then 1; the shown rows follow this order, not the
        // reply's.
        cache.setMarketListOption({ "2", "1" }, QString());
        // Nothing is shown until a favourites' list reply arrives, even though rows 1 and 2 are
        // stored.
        QVERIFY(cache.getMarketListOptionRows(QString()).isEmpty());

        const auto shown = [&cache] {
            QStringList ids;
            for (const RynQzObject &row : cache.getMarketListOptionRows(QString()))
                ids << row.collectionID + '@' + QString::number(row.price);
            return ids;
        };
        feed(cache, "market/list.html",
             asReceived(listReply({ marketRow("1", 12), marketRow("2", 13) }), "market/list.html"));
        // The reply sent 1 then 2, but the shown order is the favourites' order, 2 then 1, at the
        // reply's prices.
        QCOMPARE(shown(), QStringList({ "2@13", "1@12" }));
        feed(cache, "market/list.html", asReceived(listReply({ marketRow("1", 14) }), "market/list.html"));
        // Row 2 is still in the store, but the last favourites' list did not name it, so it is not
        // shown.
        QCOMPARE(shown(), QStringList({ "1@14" }));
        feed(cache, "market/list.html", asReceived(listReply(QJsonArray()), "market/list.html"));
        QCOMPARE(shown(), QStringList());
        // The four announcements are the ordinary list and three favourites' lists, including the
        // empty one. Without favourites, an empty list announces nothing.
        QCOMPARE(log.entries().size(), 4);

        feed(cache, "market/list.html",
             asReceived(listReply({ marketRow("1", 15), marketRow("2", 16) }), "market/list.html"));
        // Forgetting the answer hides every row until the next favourites' list, even though the
        // last one named both.
        cache.forgetMarketListOptionAnswer(QString());
        QCOMPARE(shown(), QStringList());
        // Rows of the favourites the client no longer holds stay out.
        cache.setMarketListOption({ "1" }, QString());
        feed(cache, "market/list.html",
             asReceived(listReply({ marketRow("1", 17), marketRow("2", 18) }), "market/list.html"));
        // The reply names 1 and 2, but only 1 is still a favourite, so row 2 stays out.
        QCOMPARE(shown(), QStringList({ "1@17" }));
    }

    void totalsOfAnEmptyList()
    {
        RynServerCache cache;
        // The outputs are preset to -1 so that zeros prove the empty store overwrote them.
        int qty = -1;
        double amount = -1;
        double cap = -1;
        cache.getTotalQtyAndAmount(qty, amount, cap);
        QCOMPARE(qty, 0);
        QCOMPARE(amount, 0.0);
        QCOMPARE(cap, 0.0);
    }

    void totalQuantityHeldInsideTheIntRange()
    {
        RynServerCache cache;
        QJsonObject big = marketRow("1", 10);
        // Two rows of 2,000,000,000 sum to 4,000,000,000, above the int maximum of 2,147,483,647.
        // The expected total is clamped to that maximum.
        big.insert("qty", 2000000000);
        QJsonObject bigger = marketRow("2", 10);
        bigger.insert("qty", 2000000000);
        feed(cache, "market/list.html", asReceived(listReply({ big, bigger }), "market/list.html"));
        int qty = 0;
        double amount = 0;
        double cap = 0;
        cache.getTotalQtyAndAmount(qty, amount, cap);
        // An int sum would wrap to a negative total.
        QCOMPARE(qty, std::numeric_limits<int>::max());
        // The amount still sums normally: 2 × 1000.5 = 2001.
        QCOMPARE(amount, 2001.0);
    }

    void crossedRowsTakeTheStoredQuote()
    {
        RynServerCache cache;
        // The quote for collection 1 is stored first: bid 9.90 (count 7), ask 10.10 (count 3),
        // latest 10.0, rate 2.5.
        feed(cache, "collection/trade.html", asReceived(quoteReply("1", "9.90", "10.10", 10.0), "collection/trade.html"));
        feed(cache, "market/list.html",
             asReceived(listReply({ marketRow("1", 10.4, 10.5, 10.2), marketRow("2", 10.4, 10.5, 10.2),
                                    marketRow("3", 10.4, 10.0, 10.3) }),
                        "market/list.html"));
        const QList<RynQzObject> rows = cache.getMarketList({ "1", "2", "3" }, QString());
        // Row 1 is crossed and has a stored quote, so it takes the quote's price, rate and both
        // book sides in full.
        QCOMPARE(rows.at(0).price, 10.0);
        QCOMPARE(rows.at(0).rate, 2.5);
        QCOMPARE(rows.at(0).buyPrice, 9.9);
        QCOMPARE(rows.at(0).buyQty, 7);
        QCOMPARE(rows.at(0).sellPrice, 10.1);
        QCOMPARE(rows.at(0).sellQty, 3);
        // Row 2 is crossed but has no quote: its price stays 10.4 and its book reads zero.
        QCOMPARE(rows.at(1).price, 10.4);
        QCOMPARE(rows.at(1).buyPrice, 0.0);
        QCOMPARE(rows.at(1).sellQty, 0);
        // Row 3 is not crossed and keeps its book as sent.
        QCOMPARE(rows.at(2).buyPrice, 10.0);
        QCOMPARE(rows.at(2).sellPrice, 10.3);
    }

    void tradingPanelRowsTakeFreshQuotes()
    {
        RynServerCache cache;
        feed(cache, "market/list.html", asReceived(listReply({ marketRow("1", 5) }), "market/list.html"));
        feed(cache, "collection/trade.html", asReceived(quoteReply("1", "5.90", "6.10", 6.0), "collection/trade.html"));

        // Without the trading panel, the row reads as the list sent it (5.0), even though a newer
        // quote exists.
        QCOMPARE(cache.getMarketList({ "1" }, QString()).first().price, 5.0);
        engine->setGlobalTradeCollectionID(QStringLiteral("1"));
        engine->pageTransaction = true;
        // With the panel shown and collection 1 traded, the read takes the quote: latest 6.0, bid
        // 5.9, ask 6.1.
        const RynQzObject merged = cache.getMarketList({ "1" }, QString()).first();
        QCOMPARE(merged.price, 6.0);
        QCOMPARE(merged.buyPrice, 5.9);
        QCOMPARE(merged.sellPrice, 6.1);
        // The store itself keeps the row as the list reply sent it.
        QCOMPARE(cache.getMarketListAllIds(boardA).first().price, 5.0);
    }

    void tradingPanelRowsKeepTheQuotesCents()
    {
        RynServerCache cache;
        feed(cache, "market/list.html", asReceived(listReply({ marketRow("1", 5) }), "market/list.html"));
        feed(cache, "collection/trade.html",
             asReceived(quoteReply("1", "300000.01", "300000.02", 300000.01), "collection/trade.html"));
        engine->setGlobalTradeCollectionID(QStringLiteral("1"));
        engine->pageTransaction = true;
        // A float would make all three 300000.0 and the row crossed.
        const RynQzObject merged = cache.getMarketList({ "1" }, QString()).first();
        QCOMPARE(merged.price, 300000.01);
        QCOMPARE(merged.buyPrice, 300000.01);
        QCOMPARE(merged.sellPrice, 300000.02);
        QCOMPARE(merged.displayDataForModelUse(4), QStringLiteral("300000.01"));
        QCOMPARE(merged.displayDataForModelUse(13), QStringLiteral("300000.02"));
    }

    // With the trading panel shown a row takes only a quote polled now and come after the
    // list's row; a crossed row still takes the stored quote.
    void tradingPanelRowsTakeOnlyCurrentQuotes_data()
    {
        // traded is the collection the panel trades when the row is read. replies is the feed
        // order. price and bid are the values the row should show.
        QTest::addColumn<QString>("traded");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("bid");
        QTest::newRow("polled quote after the row") << "1" << QStringList { "row", "quote" } << 6.0 << 5.9;
        // The list row came after the panel's quote, so the row's own 5.0 and 4.9 are newer and
        // win.
        QTest::newRow("row after the polled quote") << "1" << QStringList { "quote", "row" } << 5.0 << 4.9;
        QTest::newRow("quote no longer polled") << "2" << QStringList { "row", "quote" } << 5.0 << 4.9;
        // The panel moved to 2 and back to 1 after the row, but the stored quote still predates
        // the row, so the row wins.
        QTest::newRow("polled again, its quote older than the row")
            << "1" << QStringList { "quote", "row", "trade 2", "trade 1" } << 5.0 << 4.9;
        QTest::newRow("crossed row, quote no longer polled")
            << "2" << QStringList { "quote", "crossed row" } << 6.0 << 5.9;
    }

    void tradingPanelRowsTakeOnlyCurrentQuotes()
    {
        QFETCH(QString, traded);
        QFETCH(QStringList, replies);
        QFETCH(double, price);
        QFETCH(double, bid);
        RynServerCache cache;
        // Trading starts on collection 1 with the panel shown, so the quotes fed below are the
        // panel's own.
        engine->setGlobalTradeCollectionID(QStringLiteral("1"));
        engine->pageTransaction = true;
        for (const QString &reply : replies) {
            if (reply == "row")
                feed(cache, "market/list.html", asReceived(listReply({ marketRow("1", 5, 4.9, 5.1) }), "market/list.html"));
            else if (reply == "crossed row")
                feed(cache, "market/list.html", asReceived(listReply({ marketRow("1", 5, 5.2, 5.1) }), "market/list.html"));
            else if (reply == "quote")
                feed(cache, "collection/trade.html",
                     asReceived(quoteReply("1", "5.90", "6.10", 6.0), "collection/trade.html", boardA, true));
            else
                engine->setGlobalTradeCollectionID(reply.section(' ', 1));
        }
        // The traded collection is set at the end, so the read sees the final panel state.
        engine->setGlobalTradeCollectionID(traded);
        const RynQzObject row = cache.getMarketList({ "1" }, QString()).first();
        QCOMPARE(row.price, price);
        QCOMPARE(row.buyPrice, bid);
    }

    void quoteReplies_data()
    {
        // fromSellBuy marks the panel's poll. An empty tradedId leaves the traded collection as
        // init left it. crossed feeds a book with bid 10.50 above ask 10.20. stored feeds an
        // earlier quote with bid 9.00. expected lists the signals and bid the best bid read
        // afterwards.
        QTest::addColumn<bool>("fromSellBuy");
        QTest::addColumn<QString>("tradedId");
        QTest::addColumn<QString>("quoteId");
        QTest::addColumn<bool>("crossed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<double>("bid");

        const QString list = QStringLiteral("signal_cache_MarketList_changed()");
        // A quote for the shown collection 7 announces CollectionTrade for it, then the market
        // list. Every row below ends with the list signal.
        QTest::newRow("shown collection") << false << "" << "7" << false << false
                                          << QStringList { "signal_cache_CollectionTrade_changed(7)", list } << 9.9;
        QTest::newRow("other collection") << false << "" << "8" << false << false << QStringList { list } << 9.9;
        // When the panel asked and trades 7, the reply announces SellbuyTrade instead of
        // CollectionTrade, even though 7 is also shown.
        QTest::newRow("panel's collection, also shown")
            << true << "7" << "7" << false << false
            << QStringList { "signal_cache_SellbuyTrade_changed(7)", list } << 9.9;
        // The panel asked, but it now trades 8, so the quote for 7 announces only the list.
        QTest::newRow("panel asked, other collection") << true << "8" << "7" << false << false << QStringList { list } << 9.9;
        // The crossed reply is not stored: the earlier quote's bid 9.00 stays. The signals are
        // still sent.
        QTest::newRow("crossed, quote stored") << false << "" << "7" << true << true
                                               << QStringList { "signal_cache_CollectionTrade_changed(7)", list } << 9.0;
        // With nothing stored before, the crossed reply leaves an empty book: bid 0 and no ask
        // levels.
        QTest::newRow("crossed, none stored") << false << "" << "7" << true << false
                                              << QStringList { "signal_cache_CollectionTrade_changed(7)", list } << 0.0;
    }

    void quoteReplies()
    {
        QFETCH(bool, fromSellBuy);
        QFETCH(QString, tradedId);
        QFETCH(QString, quoteId);
        QFETCH(bool, crossed);
        QFETCH(bool, stored);
        QFETCH(QStringList, expected);
        QFETCH(double, bid);

        RynServerCache cache;
        // The earlier quote is fed before the SignalLog exists, so its signals are not in
        // expected.
        if (stored)
            feed(cache, "collection/trade.html", asReceived(quoteReply(quoteId, "9.00", "9.50"), "collection/trade.html"));
        if (!tradedId.isEmpty())
            engine->setGlobalTradeCollectionID(tradedId);
        SignalLog log(&cache);
        feed(cache, "collection/trade.html",
             asReceived(crossed ? quoteReply(quoteId, "10.50", "10.20") : quoteReply(quoteId, "9.90", "10.10"),
                        "collection/trade.html", boardA, fromSellBuy));
        // The log keeps the emission order, so the expected order matters.
        QCOMPARE(log.entries(), expected);
        const RynQzTopFive quote = cache.getTopFive(quoteId);
        QCOMPARE(quote.getBuy1Price(), bid);
        if (crossed && !stored)
            QVERIFY(quote.sell_top.isEmpty());
    }

    void collectionTypes()
    {
        RynServerCache cache;
        SignalLog log(&cache);
        const QJsonArray types { QJsonObject { { "name", "书画" }, { "typeID", "3" } },
                                 QJsonObject { { "name", "钱币" }, { "typeID", 4 } } };
        feed(cache, "collection/type.html",
             asReceived({ { "status", 1 }, { "list", types } }, "collection/type.html", boardB));
        const QList<QPair<QString, int>> expected { { "书画", 3 }, { "钱币", 0 } };
        // Types are kept per board: the reply was stamped boardB, so boardA has none.
        QCOMPARE(cache.getCollectionTypeList(boardB), expected);
        QVERIFY(cache.getCollectionTypeList(boardA).isEmpty());
        // take returns the entries so far and clears the log, as the later empty checks show.
        QCOMPARE(log.take(), QStringList { "signal_cache_CollectionType_Changed()" });

        // A successful reply without a list clears the board's types and still announces the
        // change.
        feed(cache, "collection/type.html", asReceived({ { "status", 1 } }, "collection/type.html", boardB));
        QVERIFY(cache.getCollectionTypeList(boardB).isEmpty());
        QCOMPARE(log.take(), QStringList { "signal_cache_CollectionType_Changed()" });
        feed(cache, "collection/type.html",
             asReceived({ { "status", 0 }, { "list", types } }, "collection/type.html", boardB));
        // A failed reply with a list leaves the store as it was (empty) and announces nothing.
        QVERIFY(cache.getCollectionTypeList(boardB).isEmpty());
        QVERIFY(log.entries().isEmpty());
    }

    void favouritesStoreFollowsTheLogin()
    {
        RynServerCache cache;
        // While logged in, favourites go to one store, read back here under boardA, the current
        // board.
        engine->isLogged = true;
        cache.setMarketListOption({ "1", "2" }, QString());
        QCOMPARE(cache.getMarketListOption(boardA), QStringList({ "1", "2" }));
        engine->isLogged = false;
        // After logging out, a separate store is read, and it starts empty.
        QVERIFY(cache.getMarketListOption(QString()).isEmpty());
        cache.setMarketListOption({ "3" }, QString());
        QCOMPARE(cache.getMarketListOption(QString()), QStringList { "3" });
        // The logged-out favourites belong to the current board only; boardB has none.
        QVERIFY(cache.getMarketListOption(boardB).isEmpty());
        engine->isLogged = true;
        // Logging in again shows the first store unchanged, so the logged-out list did not replace
        // it.
        QCOMPARE(cache.getMarketListOption(QString()), QStringList({ "1", "2" }));
    }

    void compositeRow_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("stored");

        // Fed without asReceived, so serverPrefix is absent unless a row adds it. collectionID -1
        // is part of the reply as the server sends it.
        const QJsonObject row { { "status", 1 }, { "code", "000001" }, { "name", "综合指数" },
                                { "price", 1234.5 }, { "collectionID", -1 } };
        QJsonObject noName = row;
        noName.remove("name");
        QJsonObject otherBoard = row;
        otherBoard.insert("serverPrefix", boardB);
        QJsonObject current = row;
        current.insert("serverPrefix", boardA);
        QJsonObject failed = current;
        failed.insert("status", 0);
        QTest::newRow("current board") << current << true;
        // Unlike a market list, a composite reply with no board counts for the current one.
        QTest::newRow("no server counts for the current") << row << true;
        // The name is required; without it the row is not stored.
        QTest::newRow("no name") << noName << false;
        QTest::newRow("other board") << otherBoard << false;
        QTest::newRow("status 0") << failed << false;
    }

    void compositeRow()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, stored);

        RynServerCache cache;
        SignalLog log(&cache);
        feed(cache, "market/composite.html", reply);
        RynQzObject out;
        // The preset 99 shows that a failed lookup resets out to a default row, with price 0,
        // rather than leaving it untouched.
        out.price = 99;
        QCOMPARE(cache.getCompsite(out, QString()), stored);
        QCOMPARE(out.price, stored ? 1234.5 : 0.0);
        // Storing a composite row emits no signal in any row.
        QVERIFY(log.entries().isEmpty());
        QVERIFY(!cache.getCompsite(out, boardB));
    }

    void collectionDirectoryPerBoard()
    {
        RynServerCache cache;
        SignalLog log(&cache);
        // One entry sends its id as a number and the other as text; the directory gives both back
        // as text.
        const QJsonArray entries { QJsonObject { { "code", "A01" }, { "name", "甲" }, { "collectionID", 12 } },
                                   QJsonObject { { "code", "B02" }, { "name", "乙" }, { "collectionID", "13" } } };
        feed(cache, "market/collection.html",
             asReceived({ { "status", 1 }, { "list", entries } }, "market/collection.html", boardB));
        // The directory signal names the board the reply was stamped with.
        QCOMPARE(log.take(), QStringList { "signal_cache_briefInfo_changed(" + boardB + ")" });
        QCOMPARE(cache.getBriefInfo(boardB).getCodeList(), QStringList({ "A01", "B02" }));
        QCOMPARE(cache.getBriefInfo(boardB).getCollectionIDFromCode("A01"), QStringLiteral("12"));
        // The current directory follows the access manager's prefix, which is still boardA here.
        QVERIFY(cache.getCurrentBriefInfo().getCodeList().isEmpty());
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(boardB);
        // After switching the prefix to boardB, the same getter returns boardB's directory without
        // any new reply.
        QCOMPARE(cache.getCurrentBriefInfo().getNameList(), QStringList({ "甲", "乙" }));
    }

    void marketBoards()
    {
        RynServerCache cache;
        SignalLog log(&cache);
        // Only an api given as a bare host with an optional path is kept. Entries whose api has a
        // scheme, user part, query or space, or no api at all, are dropped.
        const QJsonArray boards {
            QJsonObject { { "name", "主板" }, { "api", "127.0.0.1:18080/a" } },
            QJsonObject { { "name", "二板" }, { "api", "quotes.example.com" } },
            QJsonObject { { "name", "带协议" }, { "api", "https://evil.example/x" } },
            QJsonObject { { "name", "带用户" }, { "api", "user@evil.example" } },
            QJsonObject { { "name", "带查询" }, { "api", "evil.example/x?y=1" } },
            QJsonObject { { "name", "带空格" }, { "api", "evil.example /x" } },
            QJsonObject { { "name", "无地址" } },
        };
        feed(cache, "market.html", asReceived({ { "status", 1 }, { "list", boards } }, "market.html"));
        const QList<QPair<QString, QString>> expected {
            { "主板", "http://127.0.0.1:18080/a/" }, { "二板", "http://quotes.example.com/" } };
        QCOMPARE(cache.marketInfoList, expected);
        QCOMPARE(log.take(), QStringList { "signal_cache_MarketInfo_changed()" });

        feed(cache, "market.html", asReceived({ { "status", 0 }, { "list", QJsonArray() } }, "market.html"));
        // A failed reply leaves the boards unchanged and announces nothing.
        QCOMPARE(cache.marketInfoList, expected);
        QVERIFY(log.entries().isEmpty());
        feed(cache, "market.html", asReceived({ { "status", 1 }, { "list", QJsonArray() } }, "market.html"));
        // A successful empty list clears the boards and announces it.
        QVERIFY(cache.marketInfoList.isEmpty());
        QCOMPARE(log.take(), QStringList { "signal_cache_MarketInfo_changed()" });
    }

    void noticesComparedByContent()
    {
        RynServerCache cache;
        SignalLog log(&cache);
        // Each notice's url is built from its title, so two lists with the same titles are equal
        // in full.
        auto notices = [](const QStringList &titles) {
            QJsonArray list;
            for (const QString &title : titles)
                list.append(QJsonObject { { "title", title }, { "url", "http://127.0.0.1/n/" + title } });
            return QJsonObject { { "status", 1 }, { "list", list } };
        };
        const QString changed = QStringLiteral("signal_cache_MessageList_changed()");

        feed(cache, "message.html", asReceived(notices({ "休市", "上新" }), "message.html"));
        QCOMPARE(log.take(), QStringList { changed });
        QCOMPARE(cache.messageList.size(), 2);

        feed(cache, "message.html", asReceived(notices({ "休市", "上新" }), "message.html"));
        // The same notices again announce nothing: the lists are compared by content, not just
        // stored.
        QVERIFY(log.take().isEmpty());

        // Same number of notices, other texts: still news.
        feed(cache, "message.html", asReceived(notices({ "休市", "分红" }), "message.html"));
        QCOMPARE(log.take(), QStringList { changed });
        QCOMPARE(cache.messageList.at(1).first, QStringLiteral("分红"));
        QCOMPARE(cache.messageList.at(1).second, QStringLiteral("http://127.0.0.1/n/分红"));

        // One more notice is a change too, and the list grows to three.
        feed(cache, "message.html", asReceived(notices({ "休市", "分红", "公告" }), "message.html"));
        QCOMPARE(log.take(), QStringList { changed });
        QCOMPARE(cache.messageList.size(), 3);

        QJsonObject failed = notices({ "x" });
        failed.insert("status", 0);
        // A failed reply keeps the three notices and announces nothing.
        feed(cache, "message.html", asReceived(failed, "message.html"));
        QVERIFY(log.take().isEmpty());
        QCOMPARE(cache.messageList.size(), 3);
    }

    void versionReply()
    {
        RynServerCache cache;
        SignalLog log(&cache);
        // A successful reply emits the version signal with v and url as its arguments.
        feed(cache, "update.html",
             asReceived({ { "status", 1 }, { "v", "2.1.0" }, { "url", "http://127.0.0.1/p.zip" } }, "update.html"));
        // A failed reply emits nothing, so only the first reply's signal is logged.
        feed(cache, "update.html", asReceived({ { "status", 0 }, { "v", "9" } }, "update.html"));
        QCOMPARE(log.entries(), QStringList { "signal_cache_version(2.1.0,http://127.0.0.1/p.zip)" });
    }

    void syncSetsTheClock_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("taken");
        // taken says whether t replaces the preset clock. Only a positive whole number with status
        // 1 is accepted.
        QTest::newRow("whole seconds") << QJsonObject { { "status", 1 }, { "t", 1700000000 } } << true;
        QTest::newRow("status 0") << QJsonObject { { "status", 0 }, { "t", 1700000000 } } << false;
        QTest::newRow("no t") << QJsonObject { { "status", 1 } } << false;
        QTest::newRow("zero") << QJsonObject { { "status", 1 }, { "t", 0 } } << false;
        QTest::newRow("negative") << QJsonObject { { "status", 1 }, { "t", -5 } } << false;
        QTest::newRow("fraction") << QJsonObject { { "status", 1 }, { "t", 1700000000.5 } } << false;
        QTest::newRow("text") << QJsonObject { { "status", 1 }, { "t", "1700000000" } } << false;
        // 4294967296 is 2^32, one more than the largest 32-bit unsigned value.
        QTest::newRow("past the clock's range") << QJsonObject { { "status", 1 }, { "t", 4294967296.0 } } << false;
        QTest::newRow("far past any range") << QJsonObject { { "status", 1 }, { "t", 1e300 } } << false;
    }

    void syncSetsTheClock()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, taken);
        RynServerCache cache;
        SignalLog log(&cache);
        // The clock is preset so that a rejected reply can be seen leaving it unchanged.
        cache.tradeTime.globalTime = 1600000000;
        cache.receivedJson("sync.html", text(reply));
        QCOMPARE(cache.tradeTime.globalTime, taken ? 1700000000u : 1600000000u);
        // Setting the clock emits no signal in any row.
        QVERIFY(log.entries().isEmpty());
    }

    // Deals wait for a time-share series stored on the exchange's current day; the first one
    // of the day brings the waiting deals in at once.
    void latestDealsWaitForTheTimeShareSeries_data()
    {
        // earlierSeriesAt is the clock when a series with close 11.00 is stored, 0 for none. waits
        // says whether the deals fed at dayMorning are held back.
        QTest::addColumn<qint64>("earlierSeriesAt");
        QTest::addColumn<bool>("waits");
        // The deals come at 10:30 of the 15th.
        QTest::newRow("no series") << qint64(0) << true;
        QTest::newRow("series of the day before") << dayBeforeEnds << true;
        QTest::newRow("series of the same day") << dayStarts << false;
    }

    void latestDealsWaitForTheTimeShareSeries()
    {
        QFETCH(qint64, earlierSeriesAt);
        QFETCH(bool, waits);
        RynServerCache cache;
        // 0 means no series; otherwise the series is stamped with the given moment.
        if (earlierSeriesAt) {
            setClock(cache, earlierSeriesAt);
            feedSeries(cache, 11.0);
        }
        setClock(cache, dayMorning);
        SignalLog log(&cache);
        const QJsonObject deals { { "status", 1 }, { "collectionID", 7 },
                                  { "list", QJsonArray { deal("14:59:59", "10.5"), deal("15:00:00", "9.5"),
                                                         deal("15:00:01", "10.0"), deal("9:35:00", "10.0") } } };
        feed(cache, "market/latest-list.html", asReceived(deals, "market/latest-list.html"));
        if (waits) {
            QVERIFY(cache.getLatestDealList("7").isEmpty());
            QVERIFY(log.entries().isEmpty());
        } else {
            // Both below the series' 11.00.
            QCOMPARE(log.take(), QStringList { "signal_cache_CollectionLatestDeal_changed(7)" });
            // 10.5 is below 11.00, so the first deal reads -1.
            QCOMPARE(cache.getLatestDealList("7").first().trend, -1);
        }

        // A new series brings the deals in at once, read against it.
        feedSeries(cache, 10.0);
        // The deal signal comes before the series' own Market_Jit signal.
        QCOMPARE(log.take(), QStringList({ "signal_cache_CollectionLatestDeal_changed(7)",
                                           "signal_cache_Market_Jit_changed(7)" }));
        const QList<RynQzDealItem> stored = cache.getLatestDealList("7");
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0).time, QStringLiteral("14:59:59"));
        QCOMPARE(stored.at(0).trend, 2);
        QCOMPARE(stored.at(1).time, QStringLiteral("15:00:00"));
        QCOMPARE(stored.at(1).trend, -1);
        QCOMPARE(cache.getJitInfo("7").close, 10.0);
    }

    // Without a time-share series of the day, the deals read against the day's five-level
    // quote; one of an earlier day is no reference, and the day's first brings the deals in.
    void latestDealsReadAgainstTheQuoteOfTheDay_data()
    {
        // seriesAt and quoteAt are the moments a series (close 10.00) and a quote (close 9.75) are
        // stored, 0 for none. atOnce is the deals read when they arrive, empty when they wait.
        QTest::addColumn<qint64>("seriesAt");
        QTest::addColumn<qint64>("quoteAt");
        QTest::addColumn<QStringList>("atOnce");
        // Deals at 9.80 and 9.70 at 10:30 of the 15th; the series closed at 10.00, the quote
        // at 9.75.
        const QStringList againstQuote { "10:29:01 2", "10:29:00 -1" };
        // Against the quote's 9.75, 9.80 reads 2 and 9.70 reads -1.
        QTest::newRow("quote of the day") << qint64(0) << dayMorning << againstQuote;
        QTest::newRow("quote of the day's first second") << qint64(0) << dayStarts << againstQuote;
        // A series of the day takes precedence over the quote of the day: both deals are below
        // 10.00.
        QTest::newRow("series of the day first") << dayMorning << dayMorning
                                                 << QStringList { "10:29:01 -1", "10:29:00 -1" };
        QTest::newRow("series of the day before") << dayBeforeEnds << dayMorning << againstQuote;
        // A quote of the day before is no reference, so the deals wait.
        QTest::newRow("quote of the day before") << qint64(0) << dayBeforeEnds << QStringList();
        QTest::newRow("series and quote of the day before") << dayBeforeEnds << dayBeforeEnds << QStringList();
    }

    void latestDealsReadAgainstTheQuoteOfTheDay()
    {
        QFETCH(qint64, seriesAt);
        QFETCH(qint64, quoteAt);
        QFETCH(QStringList, atOnce);
        RynServerCache cache;
        if (seriesAt) {
            setClock(cache, seriesAt);
            feedSeries(cache, 10.0);
        }
        // The quote is stored at quoteAt, then the clock moves to dayMorning, when the deals
        // arrive.
        setClock(cache, quoteAt);
        feedQuote(cache);
        setClock(cache, dayMorning);
        SignalLog log(&cache);
        feedLatestDeals(cache, { deal("10:29:01", "9.80"), deal("10:29:00", "9.70") });
        QCOMPARE(latestDeals(cache), atOnce);
        const QString announced = QStringLiteral("signal_cache_CollectionLatestDeal_changed(7)");
        // The deal signal comes only when the deals are read on arrival.
        QCOMPARE(log.take().contains(announced), !atOnce.isEmpty());

        // The next quote of the day: waiting deals come in against it, the others stay.
        feedQuote(cache);
        QCOMPARE(log.take().contains(announced), atOnce.isEmpty());
        const QStringList againstQuote { "10:29:01 2", "10:29:00 -1" };
        QCOMPARE(latestDeals(cache), atOnce.isEmpty() ? againstQuote : atOnce);
    }

    // Deals stored on the day before are not the new day's: gone when the new day's deals
    // come without a reference, and the new day's first reference does not bring back the
    // day before's reply.
    void latestDealsOfTheDayBeforeAreNotTheDays_data()
    {
        QTest::addColumn<bool>("dealsFirst");
        QTest::newRow("the day's deals, then its quote") << true;
        QTest::newRow("the day's quote, then its deals") << false;
    }

    void latestDealsOfTheDayBeforeAreNotTheDays()
    {
        QFETCH(bool, dealsFirst);
        RynServerCache cache;
        // On the day before, series close 10.00; the deal at 10.20 reads 2.
        setClock(cache, dayBeforeEnds);
        feedSeries(cache, 10.0);
        feedLatestDeals(cache, { deal("14:59:00", "10.20") });
        QCOMPARE(latestDeals(cache), QStringList { "14:59:00 2" });

        setClock(cache, dayMorning);
        // Moving the clock into the new day is enough for the stored deals to read empty.
        QVERIFY(latestDeals(cache).isEmpty());
        SignalLog log(&cache);
        const QString announced = QStringLiteral("signal_cache_CollectionLatestDeal_changed(7)");
        const QJsonArray deals { deal("10:29:00", "9.80") };
        if (dealsFirst) {
            // The day's deals have no reference yet. They are held, but the change is announced
            // because the day before's deals are let go.
            feedLatestDeals(cache, deals);
            // The panel lets the day before's deals go while the day's wait.
            QCOMPARE(log.take(), QStringList { announced });
            QVERIFY(latestDeals(cache).isEmpty());
        }
        // The quote of the day is the day's first reference. It brings in only the day's held
        // deals, or nothing if none came.
        feedQuote(cache);
        QCOMPARE(log.take().contains(announced), dealsFirst);
        if (!dealsFirst) {
            QVERIFY(latestDeals(cache).isEmpty());
            feedLatestDeals(cache, deals);
            QCOMPARE(log.take(), QStringList { announced });
        }
        // Against 9.75, the deal at 9.80 reads 2 in both orders.
        QCOMPARE(latestDeals(cache), QStringList { "10:29:00 2" });
    }

    // A series or quote of the day without a previous close is no reference: the deals read
    // against the other one, else unchanged, and come without waiting; the day's first
    // previous close reads them again.
    void latestDealsOfADayWithoutPreviousClose_data()
    {
        // series feeds a series of the day with close 0. quoteClose is the close of a quote of the
        // day, with -1 meaning no quote and 0 meaning no close. read is what the deals show on
        // arrival.
        QTest::addColumn<bool>("series");
        QTest::addColumn<double>("quoteClose");
        QTest::addColumn<QStringList>("read");
        // Deals at 9.80 and 9.70 at 10:30 of the 15th; a series of that day without a close
        // when `series`, a quote of that day with the close given unless negative.
        const QStringList unchanged { "10:29:01 0", "10:29:00 0" };
        // The series has no close, so the quote's 9.75 is the reference: 9.80 reads 2 and 9.70
        // reads -1.
        QTest::newRow("series without close, quote") << true << 9.75 << QStringList { "10:29:01 2", "10:29:00 -1" };
        QTest::newRow("series without close") << true << -1.0 << unchanged;
        QTest::newRow("quote without close") << false << 0.0 << unchanged;
        QTest::newRow("series and quote without close") << true << 0.0 << unchanged;
    }

    void latestDealsOfADayWithoutPreviousClose()
    {
        QFETCH(bool, series);
        QFETCH(double, quoteClose);
        QFETCH(QStringList, read);
        RynServerCache cache;
        setClock(cache, dayMorning);
        if (series)
            feedSeries(cache, 0);
        if (quoteClose >= 0)
            feedQuote(cache, quoteClose);
        SignalLog log(&cache);
        const QString announced = QStringLiteral("signal_cache_CollectionLatestDeal_changed(7)");
        feedLatestDeals(cache, { deal("10:29:01", "9.80"), deal("10:29:00", "9.70") });
        QCOMPARE(latestDeals(cache), read);
        // In every row the deals are stored and announced at once rather than held.
        QVERIFY(log.take().contains(announced));

        // A quote with a previous close of 9.80 reads them again: 9.80 equals it (0) and 9.70 is
        // below it (-1).
        feedQuote(cache, 9.80);
        QVERIFY(log.take().contains(announced));
        QCOMPARE(latestDeals(cache), QStringList({ "10:29:01 0", "10:29:00 -1" }));
    }

    void previousCloseOfOneDoesNotHoldDealsBack()
    {
        RynServerCache cache;
        // This series of collection 8 has close 1.0, the value a collection with no series reads
        // (see platformRZDropsLiveQuotes). It must still count as a reference.
        feed(cache, "market/jit.html", asReceived({ { "status", 1 }, { "close", 1.0 } }, "market/jit.html",
                                                  boardA, false, "8"));
        SignalLog log(&cache);
        const QJsonObject deals { { "status", 1 }, { "collectionID", "8" },
                                  { "list", QJsonArray { deal("10:00:00", "1.2") } } };
        feed(cache, "market/latest-list.html", asReceived(deals, "market/latest-list.html"));
        QCOMPARE(cache.getLatestDealList("8").size(), 1);
        // 1.2 is above 1.0, so the deal reads 2.
        QCOMPARE(cache.getLatestDealList("8").first().trend, 2);
        // Not the shown collection: stored without a signal.
        QVERIFY(log.entries().isEmpty());
    }

    void latestDealsWithoutIdBelongToTheShownCollection()
    {
        RynServerCache cache;
        feed(cache, "market/jit.html", asReceived({ { "status", 1 }, { "close", 10.0 } }, "market/jit.html",
                                                  boardA, false, "7"));
        SignalLog log(&cache);
        // Fed without asReceived, so neither the reply nor a requested id names a collection.
        const QJsonObject deals { { "status", 1 }, { "list", QJsonArray { deal("10:00:00", "10") } } };
        cache.receivedJson("market/latest-list.html", text(deals));
        QCOMPARE(cache.getLatestDealList("7").size(), 1);
        // The deals go to the shown collection 7 and announce under its id.
        QCOMPARE(log.entries(), QStringList { "signal_cache_CollectionLatestDeal_changed(7)" });
    }

    void extractCollectionID_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("id");
        // String ids are kept, integral numbers become their digits, fractions and booleans give
        // "0", and a missing id falls back to the shown collection 7 set by init.
        QTest::newRow("string") << QJsonObject { { "collectionID", "12" } } << "12";
        QTest::newRow("number") << QJsonObject { { "collectionID", 12 } } << "12";
        QTest::newRow("fraction") << QJsonObject { { "collectionID", 12.5 } } << "0";
        QTest::newRow("boolean") << QJsonObject { { "collectionID", true } } << "0";
        QTest::newRow("missing") << QJsonObject() << "7";
    }

    void extractCollectionID()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, id);
        RynServerCache cache;
        QCOMPARE(cache.extractCollectionIDFromJson(reply), id);
    }

    void candles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<int>("platform");
        // candles is the number of keys expected in the stored list. On RZ the list is cut after
        // its second key for the day and month paths.
        QTest::addColumn<int>("candles");

        const int tq = RynServerConfig::Platform_TQ;
        const int rz = RynServerConfig::Platform_RZ;
        QTest::newRow("day") << "market/day.html" << "signal_cache_Market_KLine_day_changed" << tq << 4;
        QTest::newRow("week") << "market/week.html" << "signal_cache_Market_KLine_week_changed" << tq << 4;
        QTest::newRow("month") << "market/month.html" << "signal_cache_Market_KLine_month_changed" << tq << 4;
        QTest::newRow("day on RZ ends 2017-06-22") << "market/day.html" << "signal_cache_Market_KLine_day_changed" << rz << 2;
        QTest::newRow("month on RZ") << "market/month.html" << "signal_cache_Market_KLine_month_changed" << rz << 2;
    }

    void candles()
    {
        QFETCH(QString, path);
        QFETCH(QString, signal);
        QFETCH(int, platform);
        QFETCH(int, candles);

        config->setCurrentPlatform(RynServerConfig::Platform(platform));
        RynServerCache cache;
        SignalLog log(&cache);
        const QJsonObject list { { "2017-06-21", candle(10) }, { "2017-06-22", candle(11) },
                                 { "2017-06-23", candle(12) }, { "2017-07-01", candle(13) } };
        const QJsonObject reply { { "status", 1 }, { "fristDay", "2017-06-21" }, { "fristPrice", 9.5 }, { "list", list } };
        // The first reply names no collection, so the requested id 7 (the shown one) is attached.
        // It is the only reply that signals.
        feed(cache, path, asReceived(reply, path, boardA, false, "7"));
        QJsonObject other = reply;
        // A reply naming collection 8 is stored under 8 without a signal, since 8 is not shown.
        other.insert("collectionID", 8);
        feed(cache, path, asReceived(other, path));
        QJsonObject failed = reply;
        failed.insert("status", 0);
        // A failed reply for 9 stores nothing, so reading 9 gives a default list with its default
        // start day.
        failed.insert("collectionID", 9);
        feed(cache, path, asReceived(failed, path));

        QCOMPARE(log.entries(), QStringList { signal + "(7)" });
        // Each path has its own store and getter; the lambda picks the one that matches the row.
        auto stored = [&](const QString &id) {
            if (path == "market/day.html")
                return cache.getKLineInfo_day(id);
            if (path == "market/week.html")
                return cache.getKLineInfo_week(id);
            return cache.getKLineInfo_month(id);
        };
        QCOMPARE(stored("7").list.size(), candles);
        // The last key stored is the second one when the list is cut, otherwise the fourth.
        QCOMPARE(stored("7").list.lastKey(), candles == 2 ? QStringLiteral("2017-06-22") : QStringLiteral("2017-07-01"));
        QCOMPARE(stored("8").list.size(), candles);
        QCOMPARE(stored("9").fristDay, QStringLiteral("1970-01-01"));
    }

    void collectionProperties()
    {
        RynServerCache cache;
        SignalLog log(&cache);
        feed(cache, "collection/item.html",
             asReceived({ { "status", 1 }, { "collectionID", 7 }, { "avg", 10.25 }, { "qty", "120" } }, "collection/item.html"));
        // Collection 8 is stored as well, but only the shown collection 7 signals.
        feed(cache, "collection/item.html",
             asReceived({ { "status", 1 }, { "collectionID", "8" }, { "avg", 3.5 } }, "collection/item.html"));
        QCOMPARE(log.entries(), QStringList { "signal_cache_CollectionItem_changed(7)" });
        QCOMPARE(cache.getProItem("7").avg, 10.25);
        QCOMPARE(cache.getProItem("7").qty, 120);
        QCOMPARE(cache.getProItem("8").avg, 3.5);
    }

    void marketDetailOfTheShownCollection()
    {
        RynServerCache cache;
        // The series of collection 7 gives the reference close 10.00 for the detail's deals.
        feed(cache, "market/jit.html", asReceived({ { "status", 1 }, { "close", 10.0 } }, "market/jit.html",
                                                  boardA, false, "7"));
        SignalLog log(&cache);
        const QJsonArray deals { deal("10:00:00", "10.5"), deal("15:30:00", "9.5") };
        feed(cache, "market/detail.html", asReceived({ { "status", 1 }, { "collectionID", 7 }, { "list", deals } },
                                                     "market/detail.html"));
        // The detail signal carries no id: the detail belongs to the shown collection.
        QCOMPARE(log.take(), QStringList { "signal_cache_Market_Detail_changed()" });
        const QList<RynQzDealItem> detail = cache.getMarketDetail();
        QCOMPARE(detail.size(), 2);
        // 10.5 is above 10.00 and reads 2; 9.5 is below and reads -1. Unlike the latest deals, the
        // 15:30:00 deal is kept.
        QCOMPARE(detail.at(0).trend, 2);
        QCOMPARE(detail.at(1).trend, -1);

        // A failed reply keeps the detail as it was.
        feed(cache, "market/detail.html", asReceived({ { "status", 0 }, { "list", deals } }, "market/detail.html"));
        QCOMPARE(cache.getMarketDetail().size(), 2);
        // A detail for collection 8, which is not shown, clears the stored detail without a
        // signal.
        feed(cache, "market/detail.html", asReceived({ { "status", 1 }, { "collectionID", "8" }, { "list", deals } },
                                                     "market/detail.html"));
        QVERIFY(cache.getMarketDetail().isEmpty());
        QVERIFY(log.entries().isEmpty());
    }

    // The detail's deals are read against the collection's previous close: the list row's,
    // else that of a time-share series of the exchange's current day, else the quote's;
    // without any, flat.
    void marketDetailReadAgainstThePreviousClose_data()
    {
        // Each moment is when that reference is stored, with 0 for none. The list row's previous
        // close is marketRow's default last of 9.8.
        QTest::addColumn<qint64>("seriesAt");
        QTest::addColumn<qint64>("rowAt");
        QTest::addColumn<qint64>("quoteAt");
        QTest::addColumn<QList<int>>("trends");
        // Deals at 9.90, 9.78 and 9.70 at 10:30 of the 15th; the series closed at 10.00, the
        // row at 9.80, the quote at 9.75. Stored at the moments given, none when 0.
        const qint64 none = 0;
        // Against the row's 9.80: 9.90 reads 2, and 9.78 and 9.70 read -1.
        QTest::newRow("list row before series") << dayMorning << dayMorning << dayMorning << QList<int> { 2, -1, -1 };
        QTest::newRow("list row") << none << dayMorning << dayMorning << QList<int> { 2, -1, -1 };
        QTest::newRow("series before quote") << dayMorning << none << dayMorning << QList<int> { -1, -1, -1 };
        QTest::newRow("series of the day's first second") << dayStarts << none << none << QList<int> { -1, -1, -1 };
        // A series of the day before is skipped; against the quote's 9.75, 9.90 and 9.78 read 2
        // and 9.70 reads -1.
        QTest::newRow("series of the day before, quote") << dayBeforeEnds << none << dayMorning << QList<int> { 2, 2, -1 };
        QTest::newRow("series of the day before alone") << dayBeforeEnds << none << none << QList<int> { 0, 0, 0 };
        QTest::newRow("quote") << none << none << dayMorning << QList<int> { 2, 2, -1 };
        QTest::newRow("none") << none << none << none << QList<int> { 0, 0, 0 };
        QTest::newRow("list row of the day's first second") << none << dayStarts << none << QList<int> { 2, -1, -1 };
        // A row of the day before is skipped as well, so the series of the day reads all three
        // below 10.00.
        QTest::newRow("list row of the day before, series") << dayMorning << dayBeforeEnds << dayMorning
                                                           << QList<int> { -1, -1, -1 };
        QTest::newRow("list row of the day before, quote") << none << dayBeforeEnds << dayMorning << QList<int> { 2, 2, -1 };
        QTest::newRow("list row of the day before alone") << none << dayBeforeEnds << none << QList<int> { 0, 0, 0 };
        QTest::newRow("quote of the day's first second") << none << none << dayStarts << QList<int> { 2, 2, -1 };
        QTest::newRow("quote of the day before") << none << none << dayBeforeEnds << QList<int> { 0, 0, 0 };
        QTest::newRow("all of the day before") << dayBeforeEnds << dayBeforeEnds << dayBeforeEnds << QList<int> { 0, 0, 0 };
    }

    void marketDetailReadAgainstThePreviousClose()
    {
        QFETCH(qint64, seriesAt);
        QFETCH(qint64, rowAt);
        QFETCH(qint64, quoteAt);
        QFETCH(QList<int>, trends);
        RynServerCache cache;
        if (seriesAt) {
            setClock(cache, seriesAt);
            feedSeries(cache, 10.0);
        }
        if (rowAt) {
            setClock(cache, rowAt);
            // The list row carries collection 7 with the default last of 9.8. It is stamped with
            // the clock at rowAt.
            feed(cache, "market/list.html", asReceived(listReply({ marketRow("7", 10.0) }), "market/list.html"));
        }
        if (quoteAt) {
            setClock(cache, quoteAt);
            feedQuote(cache);
        }
        // The detail arrives at dayMorning, so only references stamped on the 15th count.
        setClock(cache, dayMorning);
        const QJsonArray deals { deal("10:00:02", "9.90"), deal("10:00:01", "9.78"), deal("10:00:00", "9.70") };
        feed(cache, "market/detail.html", asReceived({ { "status", 1 }, { "collectionID", "7" }, { "list", deals } },
                                                     "market/detail.html"));
        QList<int> read;
        for (const RynQzDealItem &item : cache.getMarketDetail())
            read << item.trend;
        QCOMPARE(read, trends);
    }

    void platformRZDropsLiveQuotes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("quote") << "collection/trade.html";
        QTest::newRow("latest deals") << "market/latest-list.html";
        QTest::newRow("time-share") << "market/jit.html";
        QTest::newRow("detail") << "market/detail.html";
        QTest::newRow("properties") << "collection/item.html";
    }

    void platformRZDropsLiveQuotes()
    {
        QFETCH(QString, path);
        config->setCurrentPlatform(RynServerConfig::Platform_RZ);
        RynServerCache cache;
        SignalLog log(&cache);
        // One reply carries the fields of all five paths, so each row stores something if the path
        // is handled on RZ.
        const QJsonObject reply { { "status", 1 }, { "collectionID", "7" }, { "close", 10.0 }, { "avg", 1.5 },
                                  { "list", QJsonArray { deal("10:00:00", "10") } },
                                  { "buy_top", QJsonArray { level("9.9", "1") } } };
        feed(cache, path, asReceived(reply, path));
        // On RZ nothing is stored or signalled. The getters return their defaults: bid 0, close
        // 1.0, avg 0 and an empty detail.
        QVERIFY(log.entries().isEmpty());
        QCOMPARE(cache.getTopFive("7").getBuy1Price(), 0.0);
        QCOMPARE(cache.getJitInfo("7").close, 1.0);
        QCOMPARE(cache.getProItem("7").avg, 0.0);
        QVERIFY(cache.getMarketDetail().isEmpty());
    }

    void engineAnnouncesTheShownCollection()
    {
        // The cache singleton is used because the engine announces through it.
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        // Directory of boardA: codes A01 and B02 with ids 31 and 32, so 31 is its first
        // collection.
        cache->receivedJson("market/collection.html",
                            text(asReceived({ { "status", 1 },
                                              { "list", QJsonArray { QJsonObject { { "code", "A01" }, { "collectionID", 31 } },
                                                                     QJsonObject { { "code", "B02" }, { "collectionID", 32 } } } } },
                                            "market/collection.html")));
        SignalLog log(cache);
        engine->setGlobalCollectionID("12");
        // Showing a new collection emits these seven signals in this order, and the traded
        // collection follows it.
        QCOMPARE(log.take(), QStringList({ "signal_cache_Market_Jit_changed(12)", "signal_cache_Market_KLine_day_changed(12)",
                                           "signal_cache_Market_KLine_week_changed(12)",
                                           "signal_cache_Market_KLine_month_changed(12)",
                                           "signal_cache_CollectionItem_changed(12)",
                                           "signal_cache_CollectionTrade_changed(12)",
                                           "signal_cache_CollectionLatestDeal_changed(12)" }));
        QCOMPARE(engine->getGlobalCollectionID(), QStringLiteral("12"));
        QCOMPARE(engine->getGlobalTradeCollectionID(), QStringLiteral("12"));

        // Showing the collection already shown emits nothing.
        engine->setGlobalCollectionID("12");
        QVERIFY(log.take().isEmpty());

        // -1 shows itself and trades the first collection of the current board.
        engine->setGlobalCollectionID("-1");
        QCOMPARE(log.take().size(), 7);
        QCOMPARE(engine->getGlobalTradeCollectionID(), QStringLiteral("31"));
        // Neither "abc" nor "0" moves the traded collection away from 31; the log is cleared
        // afterwards because their signals are not checked.
        engine->setGlobalCollectionID("abc");
        engine->setGlobalCollectionID("0");
        QCOMPARE(engine->getGlobalTradeCollectionID(), QStringLiteral("31"));
        log.take();

        engine->setGlobalTradeCollectionID("33");
        // Setting the same traded collection twice announces it only once.
        engine->setGlobalTradeCollectionID("33");
        QCOMPARE(log.take(), QStringList { "signal_cache_SellbuyTrade_changed(33)" });

        // With an empty directory the traded collection stays.
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(boardB);
        engine->setGlobalCollectionID("-1");
        QCOMPARE(engine->getGlobalTradeCollectionID(), QStringLiteral("33"));
    }

    void platformRZReadsOnlyNamesOfRows()
    {
        config->setCurrentPlatform(RynServerConfig::Platform_RZ);
        RynServerCache cache;
        // On RZ a list row keeps its name and last, but its price reads 0.
        feed(cache, "market/list.html", asReceived(listReply({ marketRow("1", 10) }), "market/list.html"));
        const RynQzObject row = cache.getMarketList({ "1" }, QString()).first();
        QCOMPARE(row.name, QStringLiteral("藏品1"));
        QCOMPARE(row.last, 9.8);
        QCOMPARE(row.price, 0.0);
    }
};

// QTEST_MAIN supplies main, which runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCacheMarket)
#include "tst_cachemarket.moc"
