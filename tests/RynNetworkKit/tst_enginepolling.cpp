/*
 * Drives the engine singleton's polling slots and page-switch calls against a local StandInServer,
 * and checks which request paths and parameters reach it. Each test first calls prepare. It stops
 * the engine, sets the platform and shown collection, applies a page state, waits for the server
 * to go idle and clears its record, so only the action under test is counted. Two helpers read the
 * access manager's pendingReplies map. run checks that nothing is in flight when nothing should be
 * sent. pendingInOrder captures the send order before any reply lands. initTestCase must run
 * first, because it loads the collection directory and takes the shown and traded ids from it.
 */
#include "standinserver.h"

#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>

// What the engine's ticks and page switches send, read back from the stand-in server.
// Expected lines name the shown collection "@S" and the traded one "@T".
class TestEnginePolling : public QObject
{
    Q_OBJECT

private:
    // Local server that every request goes to. It is started in initTestCase and stopped in
    // cleanupTestCase, and received() gives what it recorded since the last clearRequests.
    StandInServer standIn;
    // Singletons fetched in initTestCase; they stay nullptr until then, so no helper may run
    // earlier.
    RynServerAccessManager *access = nullptr;
    RynServerCache *cache = nullptr;
    RynServerEngine *engine = nullptr;
    // The first and second ids of the collection directory; initTestCase fails unless it holds at
    // least two.
    QString shown;
    QString traded;

    // Replaces @S and then @T in each line and sorts the result, so an expectation can be compared
    // with the server's record whatever order the rows list it in.
    QStringList expanded(QStringList lines) const
    {
        for (QString &line : lines)
            line.replace(QLatin1String("@S"), shown).replace(QLatin1String("@T"), traded);
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // Same substitution as expanded but keeps the order, for tests that compare the sequence of
    // sends.
    QStringList inPlace(QStringList lines) const
    {
        for (QString &line : lines)
            line.replace(QLatin1String("@S"), shown).replace(QLatin1String("@T"), traded);
        return lines;
    }

    // The requests in flight in the order they were sent ("path id", "marked" for the order
    // panel): their replies are children of the access manager in creation order.
    QStringList pendingInOrder() const
    {
        QStringList order;
        // Direct children are listed in the order they were parented, which is the order the
        // requests were made. Replies that already finished are no longer in pendingReplies and
        // are skipped.
        for (QNetworkReply *reply :
             access->findChildren<QNetworkReply *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!access->pendingReplies.contains(reply))
                continue;
            const RynServerReplyParament entry = access->pendingReplies.value(reply);
            // The callback URL is the path key. The collection id is appended only when it is
            // non-empty, so requests without one come out as the bare path, e.g. "revoke.html".
            QString line = entry.getCallbackURL();
            if (!entry.getCollectionID().isEmpty())
                line += " " + entry.getCollectionID();
            // isFromSellBuy flags the order panel's quote, giving lines such as
            // "collection/trade.html <id> marked".
            if (entry.isFromSellBuy())
                line += " marked";
            order.append(line);
        }
        return order;
    }

    // Data columns hold platforms as int, so the value is cast back to the config's enum here.
    static void setPlatform(int platform)
    {
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(
            RynServerConfig::Platform(platform));
    }

    // A clean engine on the shown collection, on one platform, the server's record empty.
    bool prepare(int platform, const std::function<void()> &state)
    {
        // Stopping first keeps the timers from adding requests while the state is being set up.
        engine->stopEngine();
        setPlatform(platform);
        engine->setGlobalCollectionID(shown);
        // Lets replies from the previous test finish; a false return makes the caller's QVERIFY
        // fail.
        if (!standIn.waitIdle())
            return false;
        // Page switches in the state send their own burst, which the second wait absorbs and
        // clearRequests then discards.
        state();
        if (!standIn.waitIdle())
            return false;
        // Cleared only after both waits, so the record starts empty at the action under test.
        standIn.server->clearRequests();
        return true;
    }

    // Runs `action`; when it should send nothing, no request may even be pending after it.
    // Returns the ids of the quote replies that came back marked for the order panel.
    QStringList run(const std::function<void()> &action, bool sendsNothing)
    {
        // Filled by the lambda below through a reference to this local. The connection is removed
        // before returning so the lambda never outlives it.
        QStringList marked;
        const auto connection = connect(access, &RynServerAccessManager::receivedJson, this,
                                        [&marked](const QString &key, const QString &json) {
            const QJsonObject reply = QJsonDocument::fromJson(json.toUtf8()).object();
            // Only quote replies whose JSON carries FromSellBuy true are collected, by their
            // collectionID field; for example a marked quote for the traded id adds that id.
            if (key == URL_Request_Collection_Trade && reply.value("FromSellBuy").toBool())
                marked.append(reply.value("collectionID").toString());
        });
        action();
        // QTest::qVerify is called directly because QVERIFY returns void and cannot be used in a
        // function returning a list. The check comes before any event processing, so a request
        // that would be answered quickly is still seen as pending.
        if (sendsNothing)
            QTest::qVerify(access->pendingReplies.isEmpty(), "pending", "nothing sent",
                           __FILE__, __LINE__);
        // The wait's result is not checked here; callers compare the server's record afterwards,
        // which reports anything left over.
        standIn.waitIdle();
        disconnect(connection);
        return marked;
    }

    // Captures the engine pointer and the traded id by value, so the returned lambdas don't depend
    // on this. An unknown name yields a no-op state that shows nothing.
    std::function<void()> stateNamed(const QString &name)
    {
        RynServerEngine *e = engine;
        const QString other = traded;
        if (name == "market list")
            return [e]() { e->changedToMarketList(); };
        if (name == "time line")
            return [e]() { e->changedToTimeLine(); };
        if (name == "day K-line")
            return [e]() { e->changedToDayKLine(); };
        if (name == "week K-line")
            return [e]() { e->changedToWeekKLine(); };
        if (name == "month K-line")
            return [e]() { e->changedToMonthKLine(); };
        if (name == "detail")
            return [e]() { e->changedToMaketDetail(); };
        // No trade id is set here, so the order panel quotes the id that prepare's
        // setGlobalCollectionID gave it. This is the shown id, as the "positive" row of
        // tradedFollowsTheShown shows.
        if (name == "time line, trading the same")
            return [e]() { e->changedToTimeLine(); e->changedToTransctionVisible(); };
        if (name == "day K-line, trading another")
            return [e, other]() {
                e->setGlobalTradeCollectionID(other);
                e->changedToDayKLine();
                e->changedToTransctionVisible();
            };
        if (name == "market list, trading another")
            return [e, other]() {
                e->setGlobalTradeCollectionID(other);
                e->changedToMarketList();
                e->changedToTransctionVisible();
            };
        if (name == "day K-line, then nothing")
            return [e]() { e->changedToDayKLine(); e->changedToEmptyPage(); };
        if (name == "trading panel hidden")
            return [e]() { e->changedToTransctionVisible(); e->changedToTransctionHidden(); };
        if (name == "revoke list hidden")
            return [e]() { e->changedToDelegateVisible(); e->changedToDelegateHidden(); };
        if (name == "deal summary hidden")
            return [e]() { e->changedToGatherVisible(); e->changedToGatherHidden(); };
        if (name == "revoke list")
            return [e]() { e->changedToDelegateVisible(); };
        if (name == "deal summary")
            return [e]() { e->changedToGatherVisible(); };
        return []() {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        // start reports why the server could not start through the error string, which becomes the
        // failure message.
        QVERIFY2(standIn.start(&error), qPrintable(error));
        access = RynServerAccessManager::getRynServerAccessManagerInstance();
        cache = RynServerCache::getRynServerCacheInstance();
        engine = RynServerEngine::getRynServerEngineInstance();
        // The platform is set before the directory request, so the directory comes from that
        // platform's setup.
        setPlatform(RynServerConfig::Platform_TQ);

        // The spy is created before the request so the change signal cannot be missed.
        QSignalSpy directory(cache, &RynServerCache::signal_cache_briefInfo_changed);
        engine->sendRequest_Market_Collection();
        // QTRY_COMPARE spins the event loop until the directory reply has been cached or the
        // timeout hits.
        QTRY_COMPARE(directory.size(), 1);
        const QStringList ids = cache->getCurrentBriefInfo().getIDList();
        QVERIFY(ids.size() >= 2);
        shown = ids.at(0);
        traded = ids.at(1);
    }

    void cleanupTestCase()
    {
        // The engine stops before the server, so no timer fires a request at a server that is
        // gone.
        engine->stopEngine();
        standIn.stop();
    }

    // Uses a separate engine on the stack, so its timers are inspected from construction and
    // destroyed with it at the end.
    void construction()
    {
        RynServerEngine fresh;
        const QList<QTimer *> timers = fresh.findChildren<QTimer *>();
        QCOMPARE(timers.size(), 5);
        QList<int> running;
        for (QTimer *timer : timers) {
            if (timer->isActive())
                running.append(timer->interval());
        }
        std::sort(running.begin(), running.end());
        // Two of the five timers already run after construction: the 30-second one and the hourly
        // one (3 600 000 ms), which the heartbeat and hourly rows of timersCallTheirSlots pair
        // with their sends.
        QCOMPARE(running, (QList<int>{30000, 3600000}));
        QVERIFY(!fresh.isLogged);
        QVERIFY(!fresh.pageTransaction);
        QCOMPARE(fresh.getDealLatestLimit(), 10);
        QCOMPARE(fresh.getCollectionTypeId(), -1);
        QVERIFY(!fresh.getIsOptionalCollectionIds());

        // Nothing is on screen yet, so starting sends nothing at once.
        fresh.startEngine();
        // startEngine sends nothing at once, so pendingReplies of the shared access manager stays
        // empty.
        QVERIFY(access->pendingReplies.isEmpty());
        running.clear();
        for (QTimer *timer : timers) {
            QVERIFY(timer->isActive());
            running.append(timer->interval());
        }
        std::sort(running.begin(), running.end());
        // After starting, the 1, 2 and 3-second polling timers run alongside the two that were
        // already active.
        QCOMPARE(running, (QList<int>{1000, 2000, 3000, 30000, 3600000}));

        fresh.stopEngine();
        int active = 0;
        for (QTimer *timer : timers)
            active += timer->isActive() ? 1 : 0;
        // Stopping leaves only the two timers that ran from construction.
        QCOMPARE(active, 2);
    }

    void ticks_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("platform");
        // Tick 0 selects flushEngineNormal, the burst that sends every request of the current
        // state.
        QTest::addColumn<int>("tick");   // 1, 2, 3 seconds; 0 for everything at once
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("marked");

        // Expected lines have the form "path params-json" that the server's record uses; @S and @T
        // are filled in by expanded.
        const QString q = R"(collection/trade.html {"collectionID":"@S"})";
        const QString qT = R"(collection/trade.html {"collectionID":"@T"})";
        const QString jit = R"(market/jit.html {"collectionID":"@S"})";
        const QString item = R"(collection/item.html {"collectionID":"@S"})";
        const QString latest = R"(market/latest-list.html {"collectionID":"@S","limit":10})";
        const QString day = R"(market/day.html {"collectionID":"@S"})";
        const QString week = R"(market/week.html {"collectionID":"@S"})";
        const QString month = R"(market/month.html {"collectionID":"@S"})";
        const QString composite = "market/composite.html {}";
        const QString list = "market/list.html {}";
        const QString revoke = R"(revoke.html {"limit":"50","page":"1"})";
        const QString gather = "myaccount/gather.html {}";
        const int TQ = RynServerConfig::Platform_TQ;
        const int RZ = RynServerConfig::Platform_RZ;
        auto row = [](const char *state, int platform, int tick, QStringList sent,
                      QStringList marked = {}) {
            QTest::addRow("%s, platform %d, tick %d", state, platform, tick)
                << QString(state) << platform << tick << sent << marked;
        };

        // The market list sends only on the 2-second tick, and the same on both platforms.
        row("market list", TQ, 1, {});
        row("market list", TQ, 2, {composite, list});
        row("market list", TQ, 3, {});
        row("market list", RZ, 2, {composite, list});
        row("time line", TQ, 1, {q});
        row("time line", TQ, 2, {jit, item, latest});
        row("time line", TQ, 3, {});
        row("time line", TQ, 0, {q, jit, item, latest});
        // On the RZ platform the time line sends nothing on any tick, while the day K-line
        // (259–262) still sends its chart on tick 3 and in the burst.
        row("time line", RZ, 1, {});
        row("time line", RZ, 2, {});
        row("time line", RZ, 3, {});
        row("time line", RZ, 0, {});
        row("day K-line", TQ, 1, {q});
        row("day K-line", TQ, 2, {item, latest});
        row("day K-line", TQ, 3, {day});
        row("day K-line", TQ, 0, {q, day, item, latest});
        row("day K-line", RZ, 1, {});
        row("day K-line", RZ, 2, {});
        row("day K-line", RZ, 3, {day});
        row("day K-line", RZ, 0, {day});
        row("week K-line", TQ, 3, {week});
        row("week K-line", RZ, 3, {week});
        row("month K-line", TQ, 3, {month});
        row("month K-line", RZ, 0, {month});
        row("detail", TQ, 1, {});
        row("detail", TQ, 2, {});
        row("detail", TQ, 3, {});
        row("time line, trading the same", TQ, 1, {q}, {"@S"});
        row("time line, trading the same", RZ, 1, {q}, {"@S"});
        // With a different trade id, TQ quotes both collections and RZ only the traded one; in
        // both cases the reply for the traded one comes back marked.
        row("day K-line, trading another", TQ, 1, {q, qT}, {"@T"});
        row("day K-line, trading another", RZ, 1, {qT}, {"@T"});
        row("market list, trading another", TQ, 1, {qT}, {"@T"});
        row("revoke list", TQ, 3, {revoke});
        row("revoke list", TQ, 0, {revoke});
        row("revoke list", RZ, 3, {revoke});
        // On RZ the revoke list goes out on tick 3 but not in the burst.
        row("revoke list", RZ, 0, {});
        row("deal summary", TQ, 3, {gather});
        row("deal summary", RZ, 3, {gather});
        row("deal summary", TQ, 0, {gather});
        row("deal summary", TQ, 2, {});
        row("day K-line, then nothing", TQ, 0, {});
        row("day K-line, then nothing", TQ, 3, {});
        row("trading panel hidden", TQ, 1, {});
        row("revoke list hidden", TQ, 3, {});
        row("deal summary hidden", TQ, 3, {});
    }

    void ticks()
    {
        QFETCH(QString, state);
        QFETCH(int, platform);
        QFETCH(int, tick);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, marked);

        QVERIFY(prepare(platform, stateNamed(state)));
        RynServerEngine *e = engine;
        // The array index equals the tick column: for example tick 2 calls flushEngineNormal_02S
        // and tick 0 calls flushEngineNormal.
        const std::function<void()> tickSlots[] = {
            [e]() { e->flushEngineNormal(); }, [e]() { e->flushEngineNormal_01S(); },
            [e]() { e->flushEngineNormal_02S(); }, [e]() { e->flushEngineNormal_03S(); }};
        // An empty expected list makes run also verify that nothing is pending right after the
        // tick.
        const QStringList markedIds = run(tickSlots[tick], sent.isEmpty());
        QCOMPARE(standIn.received(), expanded(sent));
        QCOMPARE(markedIds, expanded(marked));
    }

    void switches_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("platform");
        QTest::addColumn<QStringList>("sent");

        const int TQ = RynServerConfig::Platform_TQ;
        const int RZ = RynServerConfig::Platform_RZ;
        const QString q = R"(collection/trade.html {"collectionID":"@S"})";
        const QString item = R"(collection/item.html {"collectionID":"@S"})";
        const QString latest = R"(market/latest-list.html {"collectionID":"@S","limit":10})";
        const QString day = R"(market/day.html {"collectionID":"@S"})";
        auto row = [](const char *operation, int platform, QStringList sent) {
            QTest::addRow("%s, platform %d", operation, platform)
                << QString(operation) << platform << sent;
        };
        // Each row names one engine call made with no page shown, and the requests it sends by
        // itself.
        row("market list", TQ, {"market/composite.html {}", "market/list.html {}"});
        row("time line", TQ, {q, R"(market/jit.html {"collectionID":"@S"})", item, latest});
        row("time line", RZ, {});
        row("day K-line", TQ, {q, day, item, latest});
        row("day K-line", RZ, {day});
        row("detail", TQ, {});
        row("trading panel shown", TQ, {q});
        row("deal summary shown", RZ, {"myaccount/gather.html {}"});
        row("revoke list shown", TQ, {});
        // Showing the main window and the hourly refresh send the same pair, while a server change
        // sends only the message request.
        row("main window shown", TQ, {"market/check.html {}", "message.html {}"});
        row("server changed", TQ, {"message.html {}"});
        row("hourly refresh", TQ, {"market/check.html {}", "message.html {}"});
    }

    void switches()
    {
        QFETCH(QString, operation);
        QFETCH(int, platform);
        QFETCH(QStringList, sent);

        // No state is applied, so the switch being tested is the only source of requests.
        QVERIFY(prepare(platform, []() {}));
        RynServerEngine *e = engine;
        const QHash<QString, std::function<void()>> operations{
            {"market list", [e]() { e->changedToMarketList(); }},
            {"time line", [e]() { e->changedToTimeLine(); }},
            {"day K-line", [e]() { e->changedToDayKLine(); }},
            {"detail", [e]() { e->changedToMaketDetail(); }},
            {"trading panel shown", [e]() { e->changedToTransctionVisible(); }},
            {"deal summary shown", [e]() { e->changedToGatherVisible(); }},
            {"revoke list shown", [e]() { e->changedToDelegateVisible(); }},
            {"main window shown", [e]() { e->changedToMainVisible(); }},
            {"server changed", [e]() { e->flushDataWhenServerChanged(); }},
            {"hourly refresh", [e]() { e->sendRequest_oneHour(); }}};
        // A name missing from the hash would give an empty std::function, and calling that throws
        // std::bad_function_call, so the name is checked first.
        QVERIFY(operations.contains(operation));
        run(operations.value(operation), sent.isEmpty());
        QCOMPARE(standIn.received(), expanded(sent));
    }

    void heartBeatWhateverIsShown()
    {
        QVERIFY(prepare(RynServerConfig::Platform_TQ, []() {}));
        engine->sendRequest_heartBeat();
        QVERIFY(standIn.waitIdle());
        QStringList paths;
        // Reads the raw request list and formats each entry with describe, then sorts it, instead
        // of using received().
        for (const SimRequest &request : standIn.server->requests())
            paths.append(StandInServer::describe(request.path, request.params));
        paths.sort();
        // With nothing shown, the heartbeat sends exactly the sync and account requests.
        QCOMPARE(paths, (QStringList{"myaccount.html {}", "sync.html {}"}));
    }

    void unloggedKeepsThePagesAndDropsCapital()
    {
        QVERIFY(prepare(RynServerConfig::Platform_TQ, [this]() { engine->changedToDayKLine(); }));
        // Starting unlogged sends at once the burst for the day K-line page prepared above.
        engine->startUnloggedEngine();
        engine->stopEngine();   // the timers stay out of the way; the burst is already out
        QVERIFY(standIn.waitIdle());
        // The four requests match the TQ day K-line burst of ticks; unlike the "logged-in set" row
        // of sendOrder, no myaccount, pay/hx or cap request appears.
        QCOMPARE(standIn.received(),
                 expanded({R"(collection/item.html {"collectionID":"@S"})",
                           R"(collection/trade.html {"collectionID":"@S"})",
                           R"(market/day.html {"collectionID":"@S"})",
                           R"(market/latest-list.html {"collectionID":"@S","limit":10})"}));
        QVERIFY(!engine->isLogged);
    }

    void startEngineLeavesTheMarketListToTheTick()
    {
        QVERIFY(prepare(RynServerConfig::Platform_TQ, []() {}));
        engine->startEngine();
        // startEngine queues nothing at once; the market list requests appear only when the
        // 2-second tick is called by hand.
        QVERIFY(access->pendingReplies.isEmpty());
        engine->flushEngineNormal_02S();
        // Stopping before the wait keeps the timers that startEngine started from adding requests
        // to the record.
        engine->stopEngine();
        QVERIFY(standIn.waitIdle());
        QCOMPARE(standIn.received(),
                 (QStringList{"market/composite.html {}", "market/list.html {}"}));
    }

    void shownCollectionAnnouncedAndPolled()
    {
        QVERIFY(prepare(RynServerConfig::Platform_TQ, [this]() { engine->changedToDayKLine(); }));
        QStringList announced;
        // Builds one slot per signal, each appending "name:id"; the slots hold a reference to the
        // local list.
        const auto note = [&announced](const char *name) {
            return [&announced, name](const QString &id) { announced << name + (":" + id); };
        };
        QList<QMetaObject::Connection> connections{
            connect(cache, &RynServerCache::signal_cache_Market_Jit_changed, this, note("jit")),
            connect(cache, &RynServerCache::signal_cache_Market_KLine_day_changed, this, note("day")),
            connect(cache, &RynServerCache::signal_cache_Market_KLine_week_changed, this, note("week")),
            connect(cache, &RynServerCache::signal_cache_Market_KLine_month_changed, this, note("month")),
            connect(cache, &RynServerCache::signal_cache_CollectionItem_changed, this, note("item")),
            connect(cache, &RynServerCache::signal_cache_CollectionTrade_changed, this, note("trade")),
            connect(cache, &RynServerCache::signal_cache_CollectionLatestDeal_changed, this, note("deals"))};

        // Same id: no announcement, no request.
        engine->setGlobalCollectionID(shown);
        // Setting the id already in use emits no cache signal and sends nothing.
        QVERIFY(announced.isEmpty());
        QVERIFY(access->pendingReplies.isEmpty());

        // New id: seven announcements in order before any reply, then the burst for it.
        engine->setGlobalCollectionID(traded);
        const QString t = ":" + traded;
        // The seven signals are raised synchronously inside setGlobalCollectionID in this order,
        // before the event loop could deliver any reply.
        QCOMPARE(announced, (QStringList{"jit" + t, "day" + t, "week" + t, "month" + t,
                                         "item" + t, "trade" + t, "deals" + t}));
        // Disconnected before waiting, so signals raised when the burst's replies arrive do not
        // add entries and the lambdas never outlive the list.
        for (const QMetaObject::Connection &c : connections)
            disconnect(c);
        QCOMPARE(engine->getGlobalCollectionID(), traded);
        // Changing the shown collection also moves the trade id to it.
        QCOMPARE(engine->getGlobalTradeCollectionID(), traded);
        QVERIFY(standIn.waitIdle());
        // The burst is the one for the day K-line page set in prepare, now sent for the new id.
        QCOMPARE(standIn.received(),
                 expanded({R"(collection/item.html {"collectionID":"@T"})",
                           R"(collection/trade.html {"collectionID":"@T"})",
                           R"(market/day.html {"collectionID":"@T"})",
                           R"(market/latest-list.html {"collectionID":"@T","limit":10})"}));
    }

    void tradedFollowsTheShown_data()
    {
        QTest::addColumn<QString>("id");
        // Expected trade id after setting the shown id: @T and @S are the members, and "@first" is
        // resolved in the test from the directory.
        QTest::addColumn<QString>("traded");   // "@first": the directory's first collection
        QTest::newRow("positive") << "@T" << "@T";
        // Only "-1" picks the directory's first collection. Zero, text and other negative values
        // keep the trade id that prepare left, the shown one.
        QTest::newRow("minus one") << "-1" << "@first";
        QTest::newRow("zero") << "0" << "@S";
        QTest::newRow("not a number") << "abc" << "@S";
        QTest::newRow("other negative") << "-7" << "@S";
    }

    void tradedFollowsTheShown()
    {
        QFETCH(QString, id);
        QFETCH(QString, traded);
        QVERIFY(prepare(RynServerConfig::Platform_TQ, []() {}));
        RynQzBriefInfo directory = cache->getCurrentBriefInfo();
        // The first entry of the code list is mapped back to its collection id.
        const QString first = directory.getCollectionIDFromCode(directory.getCodeList().first());
        // replace changes the local id in place, so the comparison on the last line uses the
        // substituted value. this->traded is needed because the fetched column shadows the member.
        engine->setGlobalCollectionID(id.replace("@T", this->traded));
        traded.replace("@first", first);
        QCOMPARE(engine->getGlobalTradeCollectionID(), expanded({traded}).first());
        QCOMPARE(engine->getGlobalCollectionID(), id);
    }

    void minusOneWithoutDirectoryKeepsTheTraded()
    {
        QVERIFY(prepare(RynServerConfig::Platform_TQ, []() {}));
        // The URL prefix points at the rz2 board only for this call, and "-1" then leaves the
        // trade id at the shown one. The prefix is restored at once so later tests reach the
        // default board.
        access->setUrlPrefix(standIn.board(QStringLiteral("rz2")));
        engine->setGlobalCollectionID(QStringLiteral("-1"));
        access->setUrlPrefix(standIn.board());
        QCOMPARE(engine->getGlobalTradeCollectionID(), shown);
    }

    void tradedCollectionAnnounced()
    {
        QVERIFY(prepare(RynServerConfig::Platform_TQ, []() {}));
        QSignalSpy announced(cache, &RynServerCache::signal_cache_SellbuyTrade_changed);
        // Setting the trade id it already has emits nothing; setting a new one emits once with
        // that id.
        engine->setGlobalTradeCollectionID(shown);
        QCOMPARE(announced.size(), 0);
        engine->setGlobalTradeCollectionID(traded);
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.first().first().toString(), traded);
        // Changing the trade id alone sends no request.
        QVERIFY(access->pendingReplies.isEmpty());
    }

    // The order of the sends, which the server cannot tell apart.
    void sendOrder_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("sent");

        const int TQ = RynServerConfig::Platform_TQ;
        const int RZ = RynServerConfig::Platform_RZ;
        // Lines here use pendingInOrder's format, the path plus the collection id with no
        // parameters, and "marked" for the order panel's quote.
        const QString q = "collection/trade.html @S";
        const QString qT = "collection/trade.html @T marked";
        const QString item = "collection/item.html @S";
        const QString latest = "market/latest-list.html @S";
        const QString revoke = "revoke.html";
        const QString gather = "myaccount/gather.html";
        auto row = [](const char *state, int platform, const char *action, QStringList sent) {
            QTest::addRow("%s, platform %d, %s", state, platform, action)
                << QString(state) << platform << QString(action) << sent;
        };

        row("market list", TQ, "tick 2", {"market/composite.html", "market/list.html"});
        row("time line", TQ, "tick 2", {"market/jit.html @S", item, latest});
        row("time line", TQ, "burst", {q, "market/jit.html @S", item, latest});
        // The TQ burst sends all seven requests in this order; the RZ burst drops the shown quote,
        // the item, the latest deals and the revoke list.
        row("day K-line, trading another, revoke list, deal summary", TQ, "burst",
            {q, qT, "market/day.html @S", item, latest, revoke, gather});
        row("day K-line, trading another, revoke list, deal summary", RZ, "burst",
            {qT, "market/day.html @S", gather});
        row("day K-line, trading another, revoke list, deal summary", TQ, "tick 1", {q, qT});
        row("day K-line, trading another, revoke list, deal summary", RZ, "tick 3",
            {"market/day.html @S", revoke, gather});
        row("nothing", TQ, "main window shown", {"market/check.html", "message.html"});
        // The heartbeat sends sync before myaccount. The hourly refresh sends message before
        // check, the reverse of showing the main window.
        row("nothing", TQ, "heartbeat", {"sync.html", "myaccount.html"});
        row("nothing", TQ, "hourly refresh", {"message.html", "market/check.html"});
        // Starting logged in sends myaccount and pay/hx first, then the week K-line page's burst,
        // and cap last.
        row("week K-line", TQ, "logged-in set",
            {"myaccount.html", "pay/hx.html", q, "market/week.html @S", item, latest, "cap.html"});
    }

    void sendOrder()
    {
        QFETCH(QString, state);
        QFETCH(int, platform);
        QFETCH(QString, action);
        QFETCH(QStringList, sent);

        RynServerEngine *e = engine;
        const QString other = traded;
        const QHash<QString, std::function<void()>> states{
            {"nothing", []() {}},
            {"market list", [e]() { e->changedToMarketList(); }},
            {"time line", [e]() { e->changedToTimeLine(); }},
            {"week K-line", [e]() { e->changedToWeekKLine(); }},
            {"day K-line, trading another, revoke list, deal summary", [e, other]() {
                 e->setGlobalTradeCollectionID(other);
                 e->changedToDayKLine();
                 e->changedToTransctionVisible();
                 e->changedToDelegateVisible();
                 e->changedToGatherVisible();
             }}};
        const QHash<QString, std::function<void()>> actions{
            {"burst", [e]() { e->flushEngineNormal(); }},
            {"tick 1", [e]() { e->flushEngineNormal_01S(); }},
            {"tick 2", [e]() { e->flushEngineNormal_02S(); }},
            {"tick 3", [e]() { e->flushEngineNormal_03S(); }},
            {"main window shown", [e]() { e->changedToMainVisible(); }},
            {"heartbeat", [e]() { e->sendRequest_heartBeat(); }},
            {"hourly refresh", [e]() { e->sendRequest_oneHour(); }},
            {"logged-in set", [e]() { e->startLoggedEngine(); e->stopEngine(); }}};
        QVERIFY(states.contains(state));
        QVERIFY(actions.contains(action));
        // The names are checked before prepare, so a missing one fails without touching the
        // engine.
        QVERIFY(prepare(platform, states.value(state)));

        actions.value(action)();
        // The order is read straight after the action, before the event loop delivers replies,
        // since each finished reply leaves pendingReplies.
        const QStringList order = pendingInOrder();
        // Reset after every row, so no row leaves the singleton marked as logged in for later
        // tests.
        engine->isLogged = false;
        QVERIFY(standIn.waitIdle());
        QCOMPARE(order, inPlace(sent));
    }

    // Each timer of a new engine calls its own slot.
    void timersCallTheirSlots_data()
    {
        // The interval picks the timer, since each of the five runs at a different rate, as
        // construction shows.
        QTest::addColumn<int>("interval");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("1 s") << 1000 << QStringList{"collection/trade.html @S"};
        QTest::newRow("2 s") << 2000
                             << QStringList{"collection/item.html @S", "market/latest-list.html @S"};
        QTest::newRow("3 s") << 3000 << QStringList{"market/day.html @S"};
        QTest::newRow("heartbeat") << 30000 << QStringList{"sync.html", "myaccount.html"};
        QTest::newRow("hourly") << 3600000 << QStringList{"message.html", "market/check.html"};
    }

    void timersCallTheirSlots()
    {
        QFETCH(int, interval);
        QFETCH(QStringList, sent);

        RynServerEngine fresh;
        // The fresh engine gets its own shown id and day K-line page, and is started unlogged.
        // prepare then waits out and clears that start's burst.
        QVERIFY(prepare(RynServerConfig::Platform_TQ, [&fresh, this]() {
            fresh.setGlobalCollectionID(shown);
            fresh.changedToDayKLine();
            fresh.startUnloggedEngine();
        }));
        QTimer *timer = nullptr;
        // If several timers shared the interval, the last one found would be used.
        for (QTimer *candidate : fresh.findChildren<QTimer *>()) {
            if (candidate->interval() == interval)
                timer = candidate;
        }
        QVERIFY(timer);
        // Invoking the timeout signal directly runs the connected slot now, so an interval of up
        // to an hour never has to elapse.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
        const QStringList order = pendingInOrder();
        // The fresh engine's timers are stopped before the wait so no further tick is recorded.
        fresh.stopEngine();
        QVERIFY(standIn.waitIdle());
        QCOMPARE(order, inPlace(sent));
    }

    // Refreshing the order panel's quote drops only quote requests still in flight.
    void quoteRefreshKeepsOtherRequests()
    {
        // With the order panel shown, the 1-second tick sends a quote.
        QVERIFY(prepare(RynServerConfig::Platform_TQ, [this]() {
            engine->changedToTransctionVisible();
        }));
        // The first quote is held for 60 seconds, which keeps it in flight. times = 1 lets the
        // quote sent as a replacement come back promptly.
        SimFault slowOnce = SimFault::delay(60000);
        slowOnce.times = 1;
        standIn.server->setFault(URL_Request_Collection_Trade, slowOnce);
        // The one-second delays keep the query and the action pending when flushCurrentTop5 runs.
        standIn.server->setFault(URL_Request_Select_DelegateToday, SimFault::delay(1000));
        standIn.server->setFault(URL_Request_Action_Register_SendCode, SimFault::delay(1000));
        QSignalSpy replies(access, &RynServerAccessManager::receivedJson);
        QSignalSpy lost(access, &RynServerAccessManager::signal_requestLost);

        engine->flushEngineNormal_01S();
        // Waits until the server has the quote, so it is really in flight before the other two are
        // sent.
        QTRY_COMPARE(standIn.server->requestsOf(URL_Request_Collection_Trade).size(), 1);
        engine->sendRequest_Select_DelegateToday(1, 10, 0);
        access->sendRynRequest(URL_Request_Action_Register_SendCode,
                               R"({"tel":"13900000000"})", {});
        QCOMPARE(access->pendingReplies.size(), 3);

        // Still three pending afterwards: the dropped quote was replaced by one new quote.
        engine->flushCurrentTop5();
        // The stuck quote is gone and a new one asked for; the query and the action go on.
        QCOMPARE(access->pendingReplies.size(), 3);
        QVERIFY(standIn.waitIdle());
        QStringList keys;
        for (const QList<QVariant> &reply : qAsConst(replies))
            keys.append(reply.first().toString());
        keys.sort();
        QStringList expected{URL_Request_Collection_Trade, URL_Request_Action_Register_SendCode,
                             URL_Request_Select_DelegateToday};
        expected.sort();
        // Each key arrives once, so the held quote never produced a receivedJson.
        QCOMPARE(keys, expected);
        // Two quote requests reached the server, the held one and its replacement.
        QCOMPARE(standIn.server->requestsOf(URL_Request_Collection_Trade).size(), 2);
        // Dropping the held quote does not raise signal_requestLost.
        QVERIFY(lost.isEmpty());
        // The faults are cleared so the delays don't carry into later tests.
        standIn.server->clearFaults();
    }
};

// Creates the application and runs the private slots in declaration order, so initTestCase runs
// before every test that uses the ids it picks.
QTEST_MAIN(TestEnginePolling)
#include "tst_enginepolling.moc"
