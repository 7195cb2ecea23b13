/*
 * Runs a SimServer in-process on a stopped clock and queries it through SimTestClient. The client
 * is built from the server's public key and returns the parsed JSON with the raw body, callback,
 * HTTP status and content type. initTestCase starts one shared server with seed 7, init resets its
 * clock to Monday 10:30 before each test, and at() moves it, so every reply reflects a chosen wall
 * time. The checks cover reply shapes, order-book and price rules across the day, board prefixes,
 * refusals, time-share and candle series, pictures, pages and seed determinism.
 */
#include "simclock.h"
#include "simjsonkinds.h"
#include "simmarket.h"
#include "simserver.h"
#include "simtestclient.h"

#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Lists the key:kind pairs one market row must carry. It is used for the composite reply and for
// each element of the list replies.
const QString rowKinds = QStringLiteral(
    "max:n min:n amount:n qty:i avg:n price:n chg:n rate:n frist:n last:n turnover:n cap:n "
    "buyPrice:n buyQty:S sellPrice:n sellQty:S name:s code:s fristDay:s url:s collectionID:S");
// Lists the kinds for each deal in the latest-list and detail replies.
const QString dealKinds = QStringLiteral("qty:S type:S price:n time:s");
// Lists the kinds for each day, week and month candle. The average keys appear only once their
// period is full, so they are left out here.
const QString candleKinds = QStringLiteral(
    "before:n max:n min:n frist:n end:n avg:n turnover:n amount:n qty:i DIFF:n DEA:n BAR:n "
    "KDJ_K:n KDJ_D:n KDJ_J:n");

} // namespace

class TestSimMarket : public QObject
{
    Q_OBJECT

private:
    // Every server from makeServer uses the same data folder inside this directory, which
    // QTemporaryDir removes when the test object goes away.
    QTemporaryDir m_dir;
    std::unique_ptr<SimServer> m_server;
    std::unique_ptr<SimTestClient> m_client;
    const QDate m_monday = QDate(2026, 12, 14);

    // Port 0 is passed and the real port is read back through port() and baseUrl(). The clock is
    // stopped before start, so nothing moves between calls. A failed start returns nullptr, which
    // callers QVERIFY.
    std::unique_ptr<SimServer> makeServer(quint64 seed, int collections = 24, int history = 300)
    {
        SimServerOptions options;
        options.port = 0;
        options.dataFolder = m_dir.filePath(QStringLiteral("data"));
        options.keyBits = 1024;
        options.seed = seed;
        options.collections = collections;
        options.historyCandles = history;
        options.startTime = SimClock::cstDateTime(m_monday, QTime(10, 30));
        auto server = std::make_unique<SimServer>(options);
        server->clock().setRunning(false);
        return server->start() ? std::move(server) : nullptr;
    }

    void at(const QDate& day, const QTime& time)
    {
        m_server->clock().setNow(SimClock::cstDateTime(day, time));
    }

    // Uses the rz board unless told otherwise, and keeps only the parsed JSON.
    QJsonObject ask(const QString& path, const QJsonObject& params = QJsonObject(), const QString& board = QStringLiteral("rz"))
    {
        return m_client->call(m_server->baseUrl(board), path, params).json;
    }

    // Ids travel as JSON strings. The "id as number" row shows that a numeric collectionID is
    // refused.
    static QJsonObject id(const QString& collectionId) { return QJsonObject{{QStringLiteral("collectionID"), collectionId}}; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_server = makeServer(7);
        QVERIFY(m_server);
        // The client needs the public key of the server it calls, so it is built after that server
        // starts.
        m_client = std::make_unique<SimTestClient>(m_server->keys().publicKeyPem());
    }

    void init()
    {
        // Every test starts at Monday 10:30, whatever clock an earlier test left behind.
        at(m_monday, QTime(10, 30));
    }

    void repliesCarryTheKeysAndTypesTheRecordsRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("params");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("elementKinds");   // of "list" elements (array or object values)

        // Rows with no element kinds check only the top-level keys.
        QTest::newRow("sync") << "sync.html" << QJsonObject() << "status:i t:i" << "";
        QTest::newRow("update") << "update.html" << QJsonObject() << "status:i v:s url:s" << "";
        QTest::newRow("boards") << "market.html" << QJsonObject() << "status:i list:a" << "name:s api:s";
        QTest::newRow("notices") << "message.html" << QJsonObject() << "status:i list:a" << "title:s url:s";
        QTest::newRow("check") << "market/check.html" << QJsonObject()
                               << "status:i poundage_rate:n m_start:s m_end:s a_start:s a_end:s is_trade:i" << "";
        QTest::newRow("types") << "collection/type.html" << QJsonObject() << "status:i list:a" << "name:s typeID:S";
        QTest::newRow("directory") << "market/collection.html" << QJsonObject() << "status:i list:a"
                                   << "code:s name:s collectionID:S fristDay:s last:n url:s";
        QTest::newRow("composite") << "market/composite.html" << QJsonObject() << "status:i " + rowKinds << "";
        QTest::newRow("list") << "market/list.html" << QJsonObject() << "status:i list:a" << rowKinds;
        QTest::newRow("list by type") << "market/list.html" << QJsonObject{{"typeID", 2}} << "status:i list:a" << rowKinds;
        QTest::newRow("item") << "collection/item.html" << id("1001")
                              << "status:i collectionID:S amount:n avg:n entrustRate:n frist:n max:n min:n turnover:n qty:i outvol:i invol:i" << "";
        QTest::newRow("five levels") << "collection/trade.html" << id("1001")
                                     << "status:i name:s code:s collectionID:S sell_top:a buy_top:a latest:n rate:n priceLimit:n upperLimitPrice:n beforePrice:n" << "";
        QTest::newRow("latest deals") << "market/latest-list.html" << QJsonObject{{"collectionID", "1001"}, {"limit", 10}}
                                      << "status:i collectionID:S list:a" << dealKinds;
        QTest::newRow("detail") << "market/detail.html" << QJsonObject{{"collectionID", "1001"}, {"page", 1}, {"limit", 20}}
                                << "status:i collectionID:S list:a" << dealKinds;
        QTest::newRow("time share") << "market/jit.html" << id("1001") << "status:i collectionID:S close:n list:o"
                                    << "qty:i createTime:S price:n avg:n amount:n sum:i";
        // Asks for the time share of id "-1", the index, which must have the same minute shape as
        // a collection.
        QTest::newRow("index time share") << "market/jit.html" << id("-1") << "status:i collectionID:S close:n list:o"
                                          << "qty:i createTime:S price:n avg:n amount:n sum:i";
        QTest::newRow("day") << "market/day.html" << id("1001") << "status:i collectionID:S fristDay:s fristPrice:n list:o" << candleKinds;
        QTest::newRow("week") << "market/week.html" << id("1002") << "status:i collectionID:S fristDay:s fristPrice:n list:o" << candleKinds;
        QTest::newRow("month") << "market/month.html" << id("1003") << "status:i collectionID:S fristDay:s fristPrice:n list:o" << candleKinds;
    }

    void repliesCarryTheKeysAndTypesTheRecordsRead()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, params);
        QFETCH(QString, kinds);
        QFETCH(QString, elementKinds);
        const SimTestClient::Reply answer = m_client->call(m_server->baseUrl(QStringLiteral("rz")), path, params);
        // Wrapped once, "path(json)": the simulated market's texts hold no parentheses.
        QCOMPARE(answer.body.count('('), 1);
        QCOMPARE(answer.body.count(')'), 1);
        const QJsonObject reply = answer.json;
        QCOMPARE(reply.value(QStringLiteral("status")), QJsonValue(1));
        checkKinds(reply, kinds, path);
        if (elementKinds.isEmpty())
            return;
        const QJsonValue list = reply.value(QStringLiteral("list"));
        QJsonArray elements = list.toArray();
        // list is either an array or an object keyed by minute or date. The object values are
        // gathered so that both shapes get the same element check.
        if (list.isObject()) {
            for (const QJsonValue& value : list.toObject())
                elements.append(value);
        }
        // An empty list would let the element loop pass without checking anything.
        QVERIFY(!elements.isEmpty());
        for (const QJsonValue& element : elements) {
            QVERIFY(element.isObject());
            checkKinds(element.toObject(), elementKinds, path + QStringLiteral(" element"));
        }
    }

    void levelsAreTextAndOrderedBestFirst()
    {
        const QJsonObject reply = ask(QStringLiteral("collection/trade.html"), id("1001"));
        for (const QString& side : {QStringLiteral("sell_top"), QStringLiteral("buy_top")}) {
            const QJsonArray levels = reply.value(side).toArray();
            // At 10:30, both sides of the book show five levels.
            QCOMPARE(levels.size(), 5);
            for (const QJsonValue& level : levels)
                checkKinds(level.toObject(), QStringLiteral("price:D count:S"), side);
        }
        const double bestAsk = reply.value(QStringLiteral("sell_top")).toArray().first().toObject().value(QStringLiteral("price")).toString().toDouble();
        const double bestBid = reply.value(QStringLiteral("buy_top")).toArray().first().toObject().value(QStringLiteral("price")).toString().toDouble();
        QVERIFY(bestBid < bestAsk);
        // The list row carries the same best levels.
        const QJsonArray rows = ask(QStringLiteral("market/list.html")).value(QStringLiteral("list")).toArray();
        for (const QJsonValue& row : rows) {
            if (row.toObject().value(QStringLiteral("collectionID")) == QJsonValue("1001")) {
                QCOMPARE(row.toObject().value(QStringLiteral("sellPrice")).toDouble(), bestAsk);
                QCOMPARE(row.toObject().value(QStringLiteral("buyPrice")).toDouble(), bestBid);
            }
        }
    }

    void fiveLevelsNeverCross()
    {
        SimMarket& market = m_server->market();
        QList<int> ids;
        for (const SimInstrument* item : market.collections(0) + market.collections(1))
            ids.append(item->id);
        int books = 0;
        // The sweep starts ten seconds before the open and ends five minutes after the close,
        // stepping 173 seconds for about 117 instants. This checks every collection's book before,
        // during, between and after the sessions.
        for (QTime time(9, 29, 50); time < QTime(15, 5); time = time.addSecs(173)) {
            at(m_monday, time);
            for (int id : ids) {
                const SimSession& day = market.session(id);
                const SimBook book = day.book();
                // Asks must rise and bids must fall, moving outward from the best level.
                QVERIFY(book.asks.size() <= 5 && book.bids.size() <= 5);
                for (int i = 1; i < book.asks.size(); ++i)
                    QVERIFY(book.asks[i].price > book.asks[i - 1].price);
                for (int i = 1; i < book.bids.size(); ++i)
                    QVERIFY(book.bids[i].price < book.bids[i - 1].price);
                if (!book.asks.isEmpty() && !book.bids.isEmpty()) {
                    QVERIFY2(book.bids.first().price < book.asks.first().price,
                             qPrintable(QStringLiteral("%1 at %2").arg(id).arg(time.toString())));
                    ++books;
                }
                for (const SimLevel& level : book.asks + book.bids) {
                    // Every level must lie inside the daily limit band, with a 1e-9 margin for
                    // rounding, and hold a positive count. A price of 0 stands for nothing dealt
                    // yet, as before the open.
                    QVERIFY(level.price >= day.limitDown() - 1e-9 && level.price <= day.limitUp() + 1e-9);
                    QVERIFY(level.count > 0);
                }
                QVERIFY(day.price() == 0 || (day.price() >= day.limitDown() && day.price() <= day.limitUp()));
            }
        }
        // Requires many two-sided books, so that the crossing check cannot pass only on empty
        // sides.
        QVERIFY(books > 1000);
    }

    void pricesMoveInTradingHoursAndStandStillOutside()
    {
        // Each reply is serialized to bytes, so a change in any field makes two replies differ.
        const auto list = [this] { return QJsonDocument(ask(QStringLiteral("market/list.html"))).toJson(); };
        at(m_monday, QTime(10, 30));
        const QByteArray morning = list();
        at(m_monday, QTime(10, 32));
        // Two minutes inside the session must change something. Over lunch (11:45 to 12:55) and
        // after the close (15:30 to 22:00), nothing may change.
        QVERIFY(list() != morning);

        at(m_monday, QTime(11, 45));
        const QByteArray lunch = list();
        at(m_monday, QTime(12, 55));
        QCOMPARE(list(), lunch);

        at(m_monday, QTime(15, 30));
        const QByteArray evening = list();
        at(m_monday, QTime(22, 0));
        QCOMPARE(list(), evening);

        // A Saturday shows Friday's whole day, standing still.
        const QDate saturday = m_monday.addDays(-2);
        at(saturday, QTime(10, 0));
        const QByteArray weekend = list();
        at(saturday, QTime(16, 0));
        QCOMPARE(list(), weekend);
        // Saturday has no trading, yet the time share still holds Friday's 15:00 minute.
        QCOMPARE(ask(QStringLiteral("market/check.html")).value(QStringLiteral("is_trade")), QJsonValue(0));
        const QJsonObject jit = ask(QStringLiteral("market/jit.html"), id("1001"));
        QVERIFY(jit.value(QStringLiteral("list")).toObject().contains(QStringLiteral("15:00")));
    }

    void beforeTheOpenNothingIsDealt()
    {
        at(m_monday, QTime(9, 0));
        const QJsonObject row = ask(QStringLiteral("market/list.html")).value(QStringLiteral("list")).toArray().first().toObject();
        // Before 09:30 the price is 0, chg and rate are left out, and last is still positive. The
        // five levels and the minute list are both empty.
        QCOMPARE(row.value(QStringLiteral("price")).toDouble(), 0.0);
        QVERIFY(!row.contains(QStringLiteral("chg")));
        QVERIFY(!row.contains(QStringLiteral("rate")));
        QVERIFY(row.value(QStringLiteral("last")).toDouble() > 0);
        const QJsonObject five = ask(QStringLiteral("collection/trade.html"), id("1001"));
        QVERIFY(five.value(QStringLiteral("sell_top")).toArray().isEmpty());
        QVERIFY(ask(QStringLiteral("market/jit.html"), id("1001")).value(QStringLiteral("list")).toObject().isEmpty());
    }

    void marketCheckFollowsTheClock_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("isTrade");
        // status follows the session with both ends inclusive, so 11:30 and 15:00 give 1 and
        // 15:00:01 gives 0. It is also 0 at lunch. is_trade is 1 at any time on Monday and 0 on
        // Sunday.
        QTest::newRow("morning") << m_monday << QTime(9, 30) << 1 << 1;
        QTest::newRow("morning end") << m_monday << QTime(11, 30) << 1 << 1;
        QTest::newRow("lunch") << m_monday << QTime(12, 0) << 0 << 1;
        QTest::newRow("afternoon end") << m_monday << QTime(15, 0) << 1 << 1;
        QTest::newRow("evening") << m_monday << QTime(15, 0, 1) << 0 << 1;
        QTest::newRow("sunday") << m_monday.addDays(-1) << QTime(10, 0) << 0 << 0;
    }

    void marketCheckFollowsTheClock()
    {
        QFETCH(QDate, day);
        QFETCH(QTime, time);
        QFETCH(int, status);
        QFETCH(int, isTrade);
        at(day, time);
        const QJsonObject reply = ask(QStringLiteral("market/check.html"));
        QCOMPARE(reply.value(QStringLiteral("status")).toInt(), status);
        QCOMPARE(reply.value(QStringLiteral("is_trade")).toInt(), isTrade);
        QCOMPARE(reply.value(QStringLiteral("poundage_rate")).toDouble(), 0.003);
        QCOMPARE(reply.value(QStringLiteral("m_start")).toString(), QStringLiteral("09:30"));
        QCOMPARE(reply.value(QStringLiteral("a_end")).toString(), QStringLiteral("15:00"));
        // sync.html reports the server clock as epoch seconds in t.
        QCOMPARE(ask(QStringLiteral("sync.html")).value(QStringLiteral("t")).toDouble(),
                 double(SimClock::cstDateTime(day, time).toSecsSinceEpoch()));
    }

    void sameSeedSameMarketOtherSeedOtherMarket()
    {
        // twin shares seed 7 with the main server, while other uses seed 8.
        auto twin = makeServer(7);
        auto other = makeServer(8);
        QVERIFY(twin && other);
        const auto body = [this](SimServer& server) {
            server.clock().setNow(SimClock::cstDateTime(m_monday, QTime(14, 10)));
            QByteArray body = m_client->call(server.baseUrl(QStringLiteral("rz")), QStringLiteral("market/list.html")).body;
            // Bodies embed the server's port in their links, so the port is replaced before
            // comparing servers that listen on different ports.
            return body.replace(QByteArray::number(server.port()), "PORT");
        };
        // The seed-8 server is called through a client built from that server's own public key.
        SimTestClient otherClient(other->keys().publicKeyPem());
        // body() moves each server's clock to 14:10. init resets the shared server's clock for the
        // next test.
        QCOMPARE(body(*twin), body(*m_server));
        other->clock().setNow(SimClock::cstDateTime(m_monday, QTime(14, 10)));
        QByteArray otherBody = otherClient.call(other->baseUrl(QStringLiteral("rz")), QStringLiteral("market/list.html")).body;
        QVERIFY(otherBody.replace(QByteArray::number(other->port()), "PORT") != body(*m_server));
    }

    void boardsAreServedUnderTheirPrefixes()
    {
        const QJsonArray boards = ask(QStringLiteral("market.html")).value(QStringLiteral("list")).toArray();
        QCOMPARE(boards.size(), 2);
        // Each board's api is the loopback host and port followed by the board's prefix.
        const QString host = QStringLiteral("127.0.0.1:%1/").arg(m_server->port());
        QCOMPARE(boards[0].toObject().value(QStringLiteral("api")).toString(), host + QStringLiteral("rz"));
        QCOMPARE(boards[1].toObject().value(QStringLiteral("api")).toString(), host + QStringLiteral("rz2"));
        // A client that came in under another prefix keeps it as its first board.
        const QJsonArray seenFromTq = ask(QStringLiteral("market.html"), {}, QStringLiteral("tq")).value(QStringLiteral("list")).toArray();
        QCOMPARE(seenFromTq[0].toObject().value(QStringLiteral("api")).toString(), host + QStringLiteral("tq"));

        const QJsonArray first = ask(QStringLiteral("market/collection.html")).value(QStringLiteral("list")).toArray();
        const QJsonArray second = ask(QStringLiteral("market/collection.html"), {}, QStringLiteral("rz2")).value(QStringLiteral("list")).toArray();
        // The 24 collections are split between rz and rz2, and no id appears on both. rz has four
        // types and rz2 has three, and each board has its own composite code.
        QCOMPARE(first.size() + second.size(), 24);
        QVERIFY(!second.isEmpty());
        QSet<QString> firstIds;
        for (const QJsonValue& entry : first)
            firstIds.insert(entry.toObject().value(QStringLiteral("collectionID")).toString());
        for (const QJsonValue& entry : second)
            QVERIFY(!firstIds.contains(entry.toObject().value(QStringLiteral("collectionID")).toString()));
        QCOMPARE(ask(QStringLiteral("collection/type.html")).value(QStringLiteral("list")).toArray().size(), 4);
        QCOMPARE(ask(QStringLiteral("collection/type.html"), {}, QStringLiteral("rz2")).value(QStringLiteral("list")).toArray().size(), 3);
        QVERIFY(ask(QStringLiteral("market/composite.html"), {}, QStringLiteral("rz2")).value(QStringLiteral("code"))
                != ask(QStringLiteral("market/composite.html")).value(QStringLiteral("code")));
    }

    void marketListByTypeAndByFavourites()
    {
        const QJsonArray all = ask(QStringLiteral("market/list.html")).value(QStringLiteral("list")).toArray();
        const QJsonArray typed = ask(QStringLiteral("market/list.html"), {{"typeID", 2}}).value(QStringLiteral("list")).toArray();
        // typeID 2 must give a non-empty proper subset, and the market must agree on the type of
        // each listed row.
        QVERIFY(!typed.isEmpty() && typed.size() < all.size());
        for (const QJsonValue& row : typed) {
            const int rowId = row.toObject().value(QStringLiteral("collectionID")).toString().toInt();
            QCOMPARE(m_server->market().instrument(rowId)->typeId, 2);
        }
        // The favourites travel as the text of an indented JSON array.
        const QString favourites = QStringLiteral("[\n    \"1004\",\n    \"99999\",\n    \"1001\"\n]\n");
        const QJsonArray rows = ask(QStringLiteral("market/list.html"), {{"collectionIDs", favourites}}).value(QStringLiteral("list")).toArray();
        // The unknown id 99999 is dropped and the other ids keep the order given, 1004 before
        // 1001. An empty array still succeeds with an empty list.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].toObject().value(QStringLiteral("collectionID")), QJsonValue("1004"));
        QCOMPARE(rows[1].toObject().value(QStringLiteral("collectionID")), QJsonValue("1001"));
        const QJsonObject none = ask(QStringLiteral("market/list.html"), {{"collectionIDs", "[\n]\n"}});
        QCOMPARE(none.value(QStringLiteral("status")), QJsonValue(1));
        QVERIFY(none.value(QStringLiteral("list")).toArray().isEmpty());
    }

    void badParametersAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("params");
        QTest::newRow("no id") << "collection/trade.html" << QJsonObject();
        QTest::newRow("id as number") << "market/jit.html" << QJsonObject{{"collectionID", 1001}};
        QTest::newRow("unknown id") << "market/day.html" << id("424242");
        QTest::newRow("id not a number") << "collection/item.html" << id("abc");
        QTest::newRow("page as text") << "market/detail.html" << QJsonObject{{"collectionID", "1001"}, {"page", "1"}, {"limit", 20}};
        QTest::newRow("page zero") << "market/detail.html" << QJsonObject{{"collectionID", "1001"}, {"page", 0}, {"limit", 20}};
        QTest::newRow("limit as text") << "market/latest-list.html" << QJsonObject{{"collectionID", "1001"}, {"limit", "10"}};
        QTest::newRow("type as text") << "market/list.html" << QJsonObject{{"typeID", "2"}};
        QTest::newRow("favourites not an array") << "market/list.html" << QJsonObject{{"collectionIDs", "1001,1002"}};
        QTest::newRow("favourite ids as numbers") << "market/list.html" << QJsonObject{{"collectionIDs", "[1001,1002]"}};
    }

    void badParametersAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, params);
        const SimTestClient::Reply reply = m_client->call(m_server->baseUrl(QStringLiteral("rz")), path, params);
        // A refusal still comes back wrapped in the called path, with status 0 and a non-empty
        // msg.
        QCOMPARE(reply.callback, path);
        QCOMPARE(reply.json.value(QStringLiteral("status")), QJsonValue(0));
        QVERIFY(!reply.json.value(QStringLiteral("msg")).toString().isEmpty());
    }

    void timeShareMinutesRunFromTheOpenToNow()
    {
        // At 13:05:30 the keys run from 09:30 to 11:29 (120 minutes) and from 13:00 to 13:05 (6
        // minutes). There are no lunch minutes, and the running minute is included.
        at(m_monday, QTime(13, 5, 30));
        const QJsonObject reply = ask(QStringLiteral("market/jit.html"), id("1002"));
        const QJsonObject minutes = reply.value(QStringLiteral("list")).toObject();
        const QStringList keys = minutes.keys();
        // QJsonObject keys come back sorted, and zero-padded hh:mm sorts in time order.
        QCOMPARE(keys.first(), QStringLiteral("09:30"));
        QCOMPARE(keys.last(), QStringLiteral("13:05"));
        QVERIFY(!keys.contains(QStringLiteral("12:00")));
        QCOMPARE(keys.size(), 120 + 6);
        qint64 sum = 0;
        for (const QString& key : keys) {
            const QJsonObject point = minutes.value(key).toObject();
            sum += point.value(QStringLiteral("qty")).toInt();
            // sum is the running volume through that minute, so the final sum must equal the day's
            // qty in item.html.
            QCOMPARE(qint64(point.value(QStringLiteral("sum")).toDouble()), sum);
            // createTime is epoch seconds sent as text, so it is multiplied by 1000 for toCst.
            const QDateTime start = SimClock::toCst(point.value(QStringLiteral("createTime")).toString().toLongLong() * 1000);
            QCOMPARE(start.time().toString(QStringLiteral("hh:mm")), key);
        }
        const QJsonObject item = ask(QStringLiteral("collection/item.html"), id("1002"));
        QCOMPARE(qint64(item.value(QStringLiteral("qty")).toDouble()), sum);
        // The time share's close is the previous close, the same value as beforePrice in the
        // five-level reply.
        QCOMPARE(reply.value(QStringLiteral("close")).toDouble(),
                 ask(QStringLiteral("collection/trade.html"), id("1002")).value(QStringLiteral("beforePrice")).toDouble());
    }

    void latestDealsAndDetailPages()
    {
        const QJsonArray latest = ask(QStringLiteral("market/latest-list.html"), {{"collectionID", "1001"}, {"limit", 5}})
                                      .value(QStringLiteral("list")).toArray();
        QCOMPARE(latest.size(), 5);
        // "99:99:99" sorts above any real time, so the first deal passes. Each later deal must be
        // no later than the one before, and none may be after the 10:30:00 clock.
        QString previous = QStringLiteral("99:99:99");
        for (const QJsonValue& deal : latest) {
            const QString time = deal.toObject().value(QStringLiteral("time")).toString();
            QVERIFY(time <= previous && time <= QStringLiteral("10:30:00"));
            previous = time;
        }
        const auto page = [this](int number) {
            return ask(QStringLiteral("market/detail.html"), {{"collectionID", "1001"}, {"page", number}, {"limit", 5}})
                .value(QStringLiteral("list")).toArray();
        };
        // Detail page 1 with limit 5 equals latest-list with limit 5. Page 2 continues with older
        // deals, and a page far past the end is empty.
        QCOMPARE(page(1), latest);
        const QJsonArray second = page(2);
        QCOMPARE(second.size(), 5);
        QVERIFY(second.first().toObject().value(QStringLiteral("time")).toString()
                <= latest.last().toObject().value(QStringLiteral("time")).toString());
        QVERIFY(page(100000).isEmpty());
    }

    void candlesContinueIntoTodayWithConsistentIndicators()
    {
        const QJsonObject reply = ask(QStringLiteral("market/day.html"), id("1005"));
        const QJsonObject list = reply.value(QStringLiteral("list")).toObject();
        // The list holds 300 drawn days plus Monday. ISO date keys sort by date, so dates is in
        // chronological order.
        QCOMPARE(list.size(), 300 + 1);
        const QStringList dates = list.keys();
        QCOMPARE(dates.last(), QStringLiteral("2026-12-14"));
        QCOMPARE(reply.value(QStringLiteral("fristDay")).toString(), dates.first());
        const QJsonObject five = ask(QStringLiteral("collection/trade.html"), id("1005"));
        // The second-to-last close is today's beforePrice, and the last close is the latest price.
        QCOMPARE(list.value(dates.at(dates.size() - 2)).toObject().value(QStringLiteral("end")).toDouble(),
                 five.value(QStringLiteral("beforePrice")).toDouble());
        QCOMPARE(list.value(dates.last()).toObject().value(QStringLiteral("end")).toDouble(),
                 five.value(QStringLiteral("latest")).toDouble());

        QVector<double> closes, highs, lows;
        for (const QString& date : dates) {
            const QJsonObject candle = list.value(date).toObject();
            closes.append(candle.value(QStringLiteral("end")).toDouble());
            highs.append(candle.value(QStringLiteral("max")).toDouble());
            lows.append(candle.value(QStringLiteral("min")).toDouble());
            QVERIFY(candle.value(QStringLiteral("max")).toDouble() >= candle.value(QStringLiteral("end")).toDouble());
            QVERIFY(candle.value(QStringLiteral("min")).toDouble() <= candle.value(QStringLiteral("frist")).toDouble());
            const double before = candle.value(QStringLiteral("before")).toDouble();
            // Each close must stay within 10% of its before, with 1e-6 allowed for rounding.
            QVERIFY(qAbs(candle.value(QStringLiteral("end")).toDouble() / before - 1.0) <= 0.1 + 1e-6);
        }
        // The first candles have no long averages; later ones average the closes sent.
        QVERIFY(!list.value(dates.at(3)).toObject().contains(QStringLiteral("MA5")));
        QVERIFY(list.value(dates.at(4)).toObject().contains(QStringLiteral("MA5")));
        QVERIFY(!list.value(dates.at(58)).toObject().contains(QStringLiteral("MA60")));
        QVERIFY(!list.value(dates.at(8)).toObject().contains(QStringLiteral("VOL10")));
        // Index 59 is the first candle with MA60, 150 is in the middle, and 300 is Monday.
        for (int i : {59, 150, 300}) {
            const QJsonObject candle = list.value(dates.at(i)).toObject();
            double sum5 = 0, sum60 = 0;
            for (int k = 0; k < 60; ++k) {
                sum60 += closes[i - k];
                if (k < 5)
                    sum5 += closes[i - k];
            }
            QVERIFY(qAbs(candle.value(QStringLiteral("MA5")).toDouble() - sum5 / 5) < 1e-6);
            QVERIFY(qAbs(candle.value(QStringLiteral("MA60")).toDouble() - sum60 / 60) < 1e-6);
            const double bar = candle.value(QStringLiteral("BAR")).toDouble();
            QVERIFY(qAbs(bar - 2 * (candle.value(QStringLiteral("DIFF")).toDouble() - candle.value(QStringLiteral("DEA")).toDouble())) < 1e-6);
            const double k = candle.value(QStringLiteral("KDJ_K")).toDouble();
            const double d = candle.value(QStringLiteral("KDJ_D")).toDouble();
            QVERIFY(qAbs(candle.value(QStringLiteral("KDJ_J")).toDouble() - (3 * k - 2 * d)) < 1e-6);
        }
        // MACD recomputed from the closes sent.
        double ema12 = closes[0], ema26 = closes[0], dea = 0;
        // Both EMAs start at the first close and DEA starts at 0, then they follow every close
        // sent. The last row must therefore match a recomputation over all 301 closes.
        for (int i = 1; i < closes.size(); ++i) {
            ema12 += 2.0 / 13.0 * (closes[i] - ema12);
            ema26 += 2.0 / 27.0 * (closes[i] - ema26);
            dea += 0.2 * (ema12 - ema26 - dea);
        }
        const QJsonObject last = list.value(dates.last()).toObject();
        QVERIFY(qAbs(last.value(QStringLiteral("DIFF")).toDouble() - (ema12 - ema26)) < 1e-6);
        QVERIFY(qAbs(last.value(QStringLiteral("DEA")).toDouble() - dea) < 1e-6);
    }

    void weekAndMonthKeys()
    {
        const QJsonObject weeks = ask(QStringLiteral("market/week.html"), id("1001")).value(QStringLiteral("list")).toObject();
        // Week keys must be Mondays and month keys must be first days, with the current week and
        // month coming last.
        for (const QString& key : weeks.keys())
            QCOMPARE(QDate::fromString(key, Qt::ISODate).dayOfWeek(), 1);
        QCOMPARE(weeks.keys().last(), QStringLiteral("2026-12-14"));
        const QJsonObject months = ask(QStringLiteral("market/month.html"), id("1001")).value(QStringLiteral("list")).toObject();
        for (const QString& key : months.keys())
            QVERIFY(key.endsWith(QStringLiteral("-01")));
        QCOMPARE(months.keys().last(), QStringLiteral("2026-12-01"));
    }

    void picturesArePng_data()
    {
        QTest::addColumn<QString>("path");
        // Covers a bank picture at the root, one under the rz prefix, and a code picture with a
        // query string.
        QTest::newRow("bank") << "images/icbc.jpg";
        QTest::newRow("bank under prefix") << "rz/images/abc.jpg";
        QTest::newRow("code") << "cgi-bin/qrcode.html?s=weixin%3A%2F%2Fpay";
    }

    void picturesArePng()
    {
        QFETCH(QString, path);
        const SimTestClient::Reply reply = m_client->get(QUrl(m_server->baseUrl() + path));
        QCOMPARE(reply.httpStatus, 200);
        QCOMPARE(reply.contentType, QByteArray("image/png"));
        // The body must start with the PNG signature and decode as an image, while the bare
        // "images" path returns 404.
        QVERIFY(reply.body.startsWith("\x89PNG"));
        QVERIFY(!QImage::fromData(reply.body, "PNG").isNull());
        QVERIFY(m_client->get(QUrl(m_server->baseUrl() + QStringLiteral("images"))).httpStatus == 404);
    }

    void dealsOfTheTradingSideShowInTheMarket()
    {
        // The clock is stopped, so any deal added now is stamped 10:45:00.
        at(m_monday, QTime(10, 45));
        SimMarket& market = m_server->market();
        const qint64 before = market.session(1003).qty();
        const double limitUp = market.session(1003).limitUp();
        // A deal of 7 units at the limit-up price is accepted. An unknown id and a zero quantity
        // are refused and add no volume.
        QVERIFY(market.addDeal(1003, limitUp, 7, 1));
        QVERIFY(!market.addDeal(424242, 10, 7, 1));
        QVERIFY(!market.addDeal(1003, 10, 0, 1));
        QCOMPARE(market.session(1003).qty(), before + 7);
        const QJsonObject latest = ask(QStringLiteral("market/latest-list.html"), {{"collectionID", "1003"}, {"limit", 1}})
                                       .value(QStringLiteral("list")).toArray().first().toObject();
        QCOMPARE(latest.value(QStringLiteral("price")).toDouble(), limitUp);
        // The new deal comes first in latest-list, with qty sent as text. The book must stay
        // uncrossed after the deal at the limit.
        QCOMPARE(latest.value(QStringLiteral("qty")), QJsonValue("7"));
        QCOMPARE(latest.value(QStringLiteral("time")), QJsonValue("10:45:00"));
        const SimBook book = market.session(1003).book();
        QVERIFY(book.bids.first().price < book.asks.first().price);
    }

    void linkedPagesAreServed()
    {
        QStringList urls;
        for (const QJsonValue& notice : ask(QStringLiteral("message.html")).value(QStringLiteral("list")).toArray())
            urls << notice.toObject().value(QStringLiteral("url")).toString();
        urls << ask(QStringLiteral("market/collection.html")).value(QStringLiteral("list")).toArray().first().toObject().value(QStringLiteral("url")).toString();
        for (const QString& url : urls) {
            // The notice links and the first directory entry's link must point back at this server
            // on the loopback host and serve HTML.
            QVERIFY(url.startsWith(QStringLiteral("http://127.0.0.1:")));
            const SimTestClient::Reply page = m_client->get(QUrl(url));
            QCOMPARE(page.httpStatus, 200);
            QVERIFY(page.contentType.startsWith("text/html"));
        }
        // An intro page for an unknown id returns 404.
        QCOMPARE(m_client->get(QUrl(m_server->baseUrl() + QStringLiteral("intro/424242.html"))).httpStatus, 404);
    }

    void scaleOptionsServeLargeMarkets()
    {
        // Builds a server with 3000 collections and 50000 past days. rz lists 1800 of the
        // collections, and the day line holds 50001 candles: the drawn days plus today.
        auto big = makeServer(3, 3000, 50000);
        QVERIFY(big);
        SimTestClient client(big->keys().publicKeyPem());
        big->clock().setNow(SimClock::cstDateTime(m_monday, QTime(14, 0)));
        const QJsonObject list = client.call(big->baseUrl(QStringLiteral("rz")), QStringLiteral("market/list.html")).json;
        QCOMPARE(list.value(QStringLiteral("list")).toArray().size(), 1800);
        const SimTestClient::Reply day = client.call(big->baseUrl(QStringLiteral("rz")), QStringLiteral("market/day.html"), id("1001"));
        QCOMPARE(day.json.value(QStringLiteral("list")).toObject().size(), 50001);
    }
};

QTEST_GUILESS_MAIN(TestSimMarket)
#include "tst_simmarket.moc"
