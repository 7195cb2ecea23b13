#include "logcapture.h"
#include "standinserver.h"

#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"

#include <QtTest>

#include <functional>

using EngineCall = std::function<void(RynServerEngine *)>;
// Registers the callable type with the meta-type system, so QTest data columns can hold it and
// QFETCH can read it back.
Q_DECLARE_METATYPE(EngineCall)

namespace {

// The engine's own debug lines written while it lives; the access manager's are left out.
class EngineLog : public LogCapture
{
public:
    QStringList engineLines() const
    {
        // Keeps a line if it contains GlobalID:, starts with collectionID:, or contains the marker
        // that the revoke-list request writes. Every other captured line is dropped, including the
        // access manager's.
        const QRegularExpression own(QStringLiteral("GlobalID:|^collectionID:|撤单列表"));
        return lines.filter(own);
    }
};

} // namespace

// Each request function's path, parameters with their JSON value types, and guards, as the
// stand-in server received them.
class TestEngineRequests : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase() and stopped in cleanupTestCase(); every row reads and clears
    // the requests it has recorded.
    StandInServer standIn;
    // Singleton pointers that are not owned here; requests() reads the access manager's
    // pendingReplies directly.
    RynServerAccessManager *access = nullptr;
    RynServerEngine *engine = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        // If the server cannot start, the whole program fails with the server's own error text.
        QVERIFY2(standIn.start(&error), qPrintable(error));
        access = RynServerAccessManager::getRynServerAccessManagerInstance();
        // The cache singleton is created before the engine even though its pointer is not kept, so
        // it already exists when the engine is created.
        RynServerCache::getRynServerCacheInstance();
        engine = RynServerEngine::getRynServerEngineInstance();
    }

    void cleanupTestCase()
    {
        standIn.stop();
    }

    void cleanup()
    {
        // These are the values the default rows rely on. With type -1 the "list, all types" row
        // expects both the composite and the list request, and the plain "deals" row expects a
        // limit of 10.
        engine->setCollectionTypeId(-1);
        engine->setIsOptionalCollectionIds(false);
        engine->setDealLatestLimit(10);
    }

    void requests_data()
    {
        QTest::addColumn<EngineCall>("call");
        QTest::addColumn<int>("platform");
        QTest::addColumn<QStringList>("sent");

        const int TQ = RynServerConfig::Platform_TQ;
        const int RZ = RynServerConfig::Platform_RZ;
        // The row name includes the platform number, so the same call on TQ and on RZ still gives
        // two distinct row names.
        auto row = [](const char *name, int platform, EngineCall call, QStringList sent) {
            QTest::addRow("%s, platform %d", name, platform) << call << platform << sent;
        };
        using E = RynServerEngine;

        // Requests without parameters.
        row("update", TQ, &E::sendRequest_Update, {"update.html {}"});
        // Calls that take no parameters are described with an empty object after the path.
        row("types", RZ, &E::sendRequest_Collection_Type, {"collection/type.html {}"});
        row("boards", TQ, &E::sendRequest_Market_Info, {"market.html {}"});
        row("check", TQ, &E::sendRequest_Market_Check, {"market/check.html {}"});
        row("notices", TQ, &E::sendRequest_Message, {"message.html {}"});
        row("composite", TQ, &E::sendRequest_Market_Composite, {"market/composite.html {}"});
        row("directory", RZ, &E::sendRequest_Market_Collection, {"market/collection.html {}"});
        row("account", TQ, &E::sendRequest_Myaccount, {"myaccount.html {}"});
        row("money pages", TQ, &E::sendRequest_getURL_INOUT, {"pay/hx.html {}"});
        row("bank card, waits", TQ, &E::sendRequest_Mybankcard, {"pay/qrcode.html {}"});
        row("capital", TQ, &E::sendRequest_Cap, {"cap.html {}"});
        row("deal summary", TQ, &E::sendRequest_Gather, {"myaccount/gather.html {}"});

        // The market list by type and favourites.
        row("list, all types", TQ, &E::sendRequest_Market_List,
            {"market/composite.html {}", "market/list.html {}"});
        // A type id of 0 or more adds typeID as a JSON number and drops the composite request that
        // the default of -1 adds.
        row("list, type 0", TQ, [](E *e) { e->setCollectionTypeId(0); e->sendRequest_Market_List(); },
            {R"(market/list.html {"typeID":0})"});
        row("list, type 3", RZ, [](E *e) { e->setCollectionTypeId(3); e->sendRequest_Market_List(); },
            {R"(market/list.html {"typeID":3})"});
        // collectionIDs travels as a string that holds the favourites as indented JSON array text
        // with a trailing newline. With no favourites it is only the brackets.
        row("list, no favourites", TQ,
            [](E *e) { e->setIsOptionalCollectionIds(true); e->sendRequest_Market_List(); },
            {"market/list.html {\"collectionIDs\":\"[\\n]\\n\"}"});
        row("list, two favourites", TQ,
            [](E *e) {
                // The ids are sent in the order they were given, not sorted. They stay in the
                // cache after this row, because cleanup() resets only the engine.
                RynServerCache::getRynServerCacheInstance()->setMarketListOption({"1002", "1001"}, {});
                e->setIsOptionalCollectionIds(true);
                e->sendRequest_Market_List();
            },
            {"market/list.html {\"collectionIDs\":"
             "\"[\\n    \\\"1002\\\",\\n    \\\"1001\\\"\\n]\\n\"}"});

        // One collection; the ones platform RZ leaves out, and empty ids.
        row("item", TQ, [](E *e) { e->sendRequest_Collection_Item("1001"); },
            {R"(collection/item.html {"collectionID":"1001"})"});
        // An empty expected list means the call must send nothing; requests() then also checks
        // that no reply is pending.
        row("item", RZ, [](E *e) { e->sendRequest_Collection_Item("1001"); }, {});
        // An empty id sends nothing, and the same holds for the quote, deals and month rows below.
        row("item, no id", TQ, [](E *e) { e->sendRequest_Collection_Item(""); }, {});
        row("quote", TQ, [](E *e) { e->sendRequest_Collection_Trade("1001"); },
            {R"(collection/trade.html {"collectionID":"1001"})"});
        row("quote", RZ, [](E *e) { e->sendRequest_Collection_Trade("1001"); }, {});
        row("quote, no id", TQ, [](E *e) { e->sendRequest_Collection_Trade(""); }, {});
        // The order-form quote is still sent on RZ, where the plain quote is not.
        row("order quote", RZ, [](E *e) { e->sendRequest_Collection_Trade_InBuySell("1001"); },
            {R"(collection/trade.html {"collectionID":"1001"})"});
        // An id that is not a number still goes out, while a negative one sends nothing.
        row("order quote, not a number", TQ,
            [](E *e) { e->sendRequest_Collection_Trade_InBuySell("abc"); },
            {R"(collection/trade.html {"collectionID":"abc"})"});
        row("order quote, negative", TQ,
            [](E *e) { e->sendRequest_Collection_Trade_InBuySell("-3"); }, {});
        row("order quote, no id", TQ, [](E *e) { e->sendRequest_Collection_Trade_InBuySell(""); }, {});
        row("deals", TQ, [](E *e) { e->sendRequest_Collection_LatestList("1001"); },
            {R"(market/latest-list.html {"collectionID":"1001","limit":10})"});
        row("deals, 25 rows", TQ,
            [](E *e) { e->setDealLatestLimit(25); e->sendRequest_Collection_LatestList("1001"); },
            {R"(market/latest-list.html {"collectionID":"1001","limit":25})"});
        row("deals", RZ, [](E *e) { e->sendRequest_Collection_LatestList("1001"); }, {});
        row("deals, no id", TQ, [](E *e) { e->sendRequest_Collection_LatestList(""); }, {});
        row("time-share", TQ, [](E *e) { e->sendRequest_Market_Jit("1001"); },
            {R"(market/jit.html {"collectionID":"1001"})"});
        row("time-share", RZ, [](E *e) { e->sendRequest_Market_Jit("1001"); }, {});
        row("day", RZ, [](E *e) { e->sendRequest_Market_Day("1001"); },
            {R"(market/day.html {"collectionID":"1001"})"});
        row("week", RZ, [](E *e) { e->sendRequest_Market_Week("1001"); },
            {R"(market/week.html {"collectionID":"1001"})"});
        row("month", TQ, [](E *e) { e->sendRequest_Market_Month("1001"); },
            {R"(market/month.html {"collectionID":"1001"})"});
        row("month, no id", TQ, [](E *e) { e->sendRequest_Market_Month(""); }, {});
        // Page and limit are sent as JSON numbers here, unlike the account pages below.
        row("detail", TQ, [](E *e) { e->sendRequest_Market_Detail("1001", 2, 20); },
            {R"(market/detail.html {"collectionID":"1001","limit":20,"page":2})"});
        // Unlike the other single-collection requests, detail still goes out with an empty id.
        row("detail, no id", TQ, [](E *e) { e->sendRequest_Market_Detail("", 1, 20); },
            {R"(market/detail.html {"collectionID":"","limit":20,"page":1})"});
        row("detail", RZ, [](E *e) { e->sendRequest_Market_Detail("1001", 1, 20); }, {});

        // Pages of the account: numbers in some, texts in others.
        row("subscriptions", TQ, [](E *e) { e->sendRequest_ApplyList(1); },
            {R"(hold/list.html {"page":1})"});
        // Page and limit travel as strings, so "30" and "2" are quoted.
        row("revoke list", RZ, [](E *e) { e->sendRequest_RevokeList(2, 30); },
            {R"(revoke.html {"limit":"30","page":"2"})"});
        // A type of 0 leaves typeID out, while type 2 adds it as a number.
        row("today's entrusts", TQ, [](E *e) { e->sendRequest_Select_DelegateToday(1, 10, 0); },
            {R"(myaccount/entrust.html {"limit":"10","page":"1"})"});
        row("today's entrusts, type 2", TQ,
            [](E *e) { e->sendRequest_Select_DelegateToday(3, 10, 2); },
            {R"(myaccount/entrust.html {"limit":"10","page":"3","typeID":2})"});
        row("entrust history", TQ,
            [](E *e) { e->sendRequest_Select_DelegateRecord("2026-12-01", "2026-12-14", 1, 0, 10); },
            {R"(myaccount/his-entrust.html {"end":"2026-12-14","limit":"10","page":"1","start":"2026-12-01"})"});
        row("entrust history, type 1", TQ,
            [](E *e) { e->sendRequest_Select_DelegateRecord("2026-12-01", "2026-12-14", 2, 1, 10); },
            {R"(myaccount/his-entrust.html {"end":"2026-12-14","limit":"10","page":"2","start":"2026-12-01","typeID":1})"});
        // A missing start date, a missing end date or page 0 each send nothing.
        row("entrust history, no start", TQ,
            [](E *e) { e->sendRequest_Select_DelegateRecord("", "2026-12-14", 1, 0, 10); }, {});
        row("entrust history, no end", TQ,
            [](E *e) { e->sendRequest_Select_DelegateRecord("2026-12-01", "", 1, 0, 10); }, {});
        row("entrust history, page 0", TQ,
            [](E *e) { e->sendRequest_Select_DelegateRecord("2026-12-01", "2026-12-14", 0, 0, 10); }, {});
        row("deals query", TQ,
            [](E *e) { e->sendRequest_Select_DealRecord("2026-12-01", "2026-12-14", 1, 2, 10); },
            {R"(myaccount/trade.html {"end":"2026-12-14","limit":"10","page":"1","start":"2026-12-01","typeID":2})"});
        row("deals query, page 0", TQ,
            [](E *e) { e->sendRequest_Select_DealRecord("2026-12-01", "2026-12-14", 0, 0, 10); }, {});
        // Unlike the entrust history, money flow sends empty dates as empty strings, and type 0
        // again leaves typeID out.
        row("money flow, no dates", TQ, [](E *e) { e->sendRequest_Select_MoneyFlow(1, 0, "", ""); },
            {R"(pay/list.html {"end":"","page":"1","start":""})"});
        row("money flow, type 3", TQ,
            [](E *e) { e->sendRequest_Select_MoneyFlow(2, 3, "2026-12-01", "2026-12-14"); },
            {R"(pay/list.html {"end":"2026-12-14","page":"2","start":"2026-12-01","typeID":3})"});
        row("subscription records", TQ, [](E *e) { e->sendRequest_Select_ApplyRecord(2, "", ""); },
            {R"(myaccount/hold.html {"end":"","page":"2","start":""})"});
        row("delivery records", TQ,
            [](E *e) { e->sendRequest_Select_DeliveryRecord(1, "2026-12-01", "2026-12-14"); },
            {R"(myaccount/take-list.html {"end":"2026-12-14","page":"1","start":"2026-12-01"})"});
    }

    void debugLines_data()
    {
        QTest::addColumn<EngineCall>("call");
        QTest::addColumn<int>("platform");
        QTest::addColumn<QStringList>("patterns");

        const int TQ = RynServerConfig::Platform_TQ;
        const int RZ = RynServerConfig::Platform_RZ;
        // The id may appear with or without quotes, and the page and limit must follow on the same
        // line.
        const QString detail = R"(^collectionID: "?1001"? pageID: 2 limit: 20$)";
        auto row = [](const char *name, int platform, EngineCall call, QStringList patterns) {
            QTest::addRow("%s, platform %d", name, platform) << call << platform << patterns;
        };
        using E = RynServerEngine;
        // Platform RZ sends no detail request but still writes the line.
        row("detail", TQ, [](E *e) { e->sendRequest_Market_Detail("1001", 2, 20); }, {detail});
        row("detail", RZ, [](E *e) { e->sendRequest_Market_Detail("1001", 2, 20); }, {detail});
        // The revoke-list query writes one fixed line, which must match the whole captured line.
        row("revoke list", RZ, [](E *e) { e->sendRequest_RevokeList(1, 50); },
            {"^查询====撤单列表$"});
        // Each line begins with an hours:minutes stamp. Going from 2001 to 2002 gives one line for
        // the old id and one for the new.
        row("shown collection changed", TQ,
            [](E *e) { e->setGlobalCollectionID("2001"); e->setGlobalCollectionID("2002"); },
            {R"(^\d\d:\d\d Old GlobalID:2001$)", R"(^\d\d:\d\d New GlobalID:2002$)"});
        // debugLines() has already set 2001 before capturing, so setting it again counts as no
        // change and writes nothing.
        row("shown collection unchanged", TQ, [](E *e) { e->setGlobalCollectionID("2001"); }, {});
    }

    void debugLines()
    {
        QFETCH(EngineCall, call);
        QFETCH(int, platform);
        QFETCH(QStringList, patterns);

        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(
            RynServerConfig::Platform(platform));
        // Gives every row the same starting id outside the capture, so the change rows know the
        // old value.
        engine->setGlobalCollectionID("2001");
        QStringList lines;
        {
            // The capture lives only inside this block, so lines written after the call, such as
            // those from replies, are not counted.
            EngineLog log;
            call(engine);
            lines = log.engineLines();
        }
        // Waits for the server to finish, so this row's requests cannot reach the next row's
        // record.
        QVERIFY(standIn.waitIdle());
        // Counts must match first; then the i-th captured line must match the i-th pattern.
        QCOMPARE(lines.size(), patterns.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(QRegularExpression(patterns.at(i)).match(lines.at(i)).hasMatch(),
                     qPrintable(lines.at(i)));
    }

    void requests()
    {
        QFETCH(EngineCall, call);
        QFETCH(int, platform);
        QFETCH(QStringList, sent);

        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(
            RynServerConfig::Platform(platform));
        // Waits before clearing, so a request still in flight from the previous row cannot land in
        // this row's record.
        QVERIFY(standIn.waitIdle());
        standIn.server->clearRequests();
        call(engine);
        // This is checked right after the call, before waiting: a call that sends nothing must not
        // leave a reply pending either.
        if (sent.isEmpty())
            QVERIFY(access->pendingReplies.isEmpty());
        QVERIFY(standIn.waitIdle());

        QStringList lines;
        for (const SimRequest &request : standIn.server->requests())
            lines.append(StandInServer::describe(request.path, request.params));
        // Both sides are sorted because one call can send several requests whose order of arrival
        // is not fixed, as with the composite and list pair.
        lines.sort();
        sent.sort();
        QCOMPARE(lines, sent);
    }
};

QTEST_MAIN(TestEngineRequests)
#include "tst_enginerequests.moc"
