#include "standinserver.h"

#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"

#include <QtTest>

// Replies of the stand-in server, through the access manager, fill the cache.
class TestCacheEndToEnd : public QObject
{
    Q_OBJECT

private:
    StandInServer standIn;
    RynServerAccessManager *access = nullptr;
    RynServerCache *cache = nullptr;

    // Parameters are sent as compact JSON text; the reply arrives later through the event loop.
    void ask(const QString &path, const QJsonObject &params = QJsonObject())
    {
        access->sendRynRequest(path, StandInServer::compact(params), {});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        // Start's error text is shown if the server does not come up.
        QVERIFY2(standIn.start(&error), qPrintable(error));
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
        access = RynServerAccessManager::getRynServerAccessManagerInstance();
        cache = RynServerCache::getRynServerCacheInstance();
    }

    void cleanupTestCase()
    {
        standIn.stop();
    }

    void clockFollowsTheServer()
    {
        // Read before the request, so the clock in the reply is at least this.
        const uint serverTime = uint(standIn.server->clock().nowSecs());
        ask(QStringLiteral("sync.html"));
        // The cache's own tick may add a second after the reply.
        QTRY_VERIFY(cache->tradeTime.globalTime >= serverTime && cache->tradeTime.globalTime <= serverTime + 2);
    }

    void boardsAndNotices()
    {
        QSignalSpy boards(cache, &RynServerCache::signal_cache_MarketInfo_changed);
        QSignalSpy notices(cache, &RynServerCache::signal_cache_MessageList_changed);
        ask(QStringLiteral("market.html"));
        ask(QStringLiteral("message.html"));
        QTRY_COMPARE(boards.size(), 1);
        QTRY_COMPARE(notices.size(), 1);

        QCOMPARE(cache->marketInfoList.size(), 2);
        QCOMPARE(cache->marketInfoList.at(0).second, standIn.server->baseUrl(QStringLiteral("rz")));
        QCOMPARE(cache->marketInfoList.at(1).second, standIn.server->baseUrl(QStringLiteral("rz2")));
        QCOMPARE(cache->messageList.size(), 3);
        QVERIFY(!cache->messageList.first().first.isEmpty());

        // The same notices again are no news.
        ask(QStringLiteral("message.html"));
        // The boards signal comes with every reply, but the notices signal only when the list
        // changes.
        ask(QStringLiteral("market.html"));
        QTRY_COMPARE(boards.size(), 2);
        QCOMPARE(notices.size(), 1);
    }

    void marketCheckAndVersion()
    {
        QSignalSpy verdict(cache, &RynServerCache::signal_cache_MarketCheck_changed);
        QSignalSpy version(cache, &RynServerCache::signal_cache_version);
        // Set first so that the 0.003 checked below must have come from the check reply.
        cache->myAccount.setPoundageRage(0.01);
        ask(QStringLiteral("market/check.html"));
        ask(QStringLiteral("update.html"));
        QTRY_COMPARE(version.size(), 1);
        QTRY_VERIFY(cache->tradeTime.isTrade);
        QCOMPARE(cache->myAccount.getPoundageRage(QStringLiteral("1")), 0.003);
        QCOMPARE(cache->tradeTime.morningStart, QTime(9, 30));
        QCOMPARE(cache->tradeTime.afternoonEnd, QTime(15, 0));
        QCOMPARE(version.first().first().toString(), standIn.server->options().appVersion);
        QVERIFY(!verdict.isEmpty());
    }

    void marketOfTheBoard()
    {
        QSignalSpy directory(cache, &RynServerCache::signal_cache_briefInfo_changed);
        QSignalSpy types(cache, &RynServerCache::signal_cache_CollectionType_Changed);
        QSignalSpy list(cache, &RynServerCache::signal_cache_MarketList_changed);
        ask(QStringLiteral("market/collection.html"));
        ask(QStringLiteral("collection/type.html"));
        ask(QStringLiteral("market/composite.html"));
        ask(QStringLiteral("market/list.html"));
        QTRY_COMPARE(directory.size(), 1);
        QTRY_COMPARE(types.size(), 1);
        QTRY_COMPARE(list.size(), 1);

        QCOMPARE(directory.first().first().toString(), standIn.board());
        const QStringList ids = cache->getBriefInfo(standIn.board()).getIDList();
        QVERIFY(!ids.isEmpty());
        QVERIFY(!cache->getCollectionTypeList(standIn.board()).isEmpty());
        // With type -1 and an empty string this yields one row for each ID in the board's brief,
        // as the size and ID checks show.
        const QList<RynQzObject> rows = cache->getMarketListByTypeId(-1, QString());
        QCOMPARE(rows.size(), ids.size());
        for (const RynQzObject &row : rows) {
            QVERIFY(ids.contains(row.collectionID));
            QVERIFY(row.price > 0);
            QVERIFY(row.isLegal());
        }
        RynQzObject composite;
        // Its answer may come last of the four; one left on its way would reach the next case.
        QTRY_VERIFY(cache->getCompsite(composite, QString()));
        QVERIFY(!composite.name.isEmpty());
    }

    // The access manager writes a reply as text only for listeners of its text signal; the
    // cache and the action results take the read reply, with the pending entry's keys added.
    void repliesReachCacheAndActionsWithoutTextListeners()
    {
        RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
        QSignalSpy objects(access, &RynServerAccessManager::receivedJsonObject);
        QSignalSpy list(cache, &RynServerCache::signal_cache_MarketList_changed);
        QSignalSpy codeSent(actions, &RynServerActionResult::signal_register_sendCode_succeed);
        QSignalSpy codeRefused(actions, &RynServerActionResult::signal_register_sendCode_failed);
        ask(QStringLiteral("market/list.html"));
        actions->sendRequest_register_sendCode(QStringLiteral("13900000001"));
        // The cache takes a list only with the "serverPrefix" of its board.
        QTRY_COMPARE(list.size(), 1);
        QTRY_COMPARE(codeSent.size() + codeRefused.size(), 1);
        // Both replies arrived as objects, each carrying serverPrefix, a callbackURL equal to its
        // key, and FromSellBuy.
        QCOMPARE(objects.size(), 2);
        for (const QList<QVariant> &arguments : qAsConst(objects)) {
            const QJsonObject reply = arguments.at(1).toJsonObject();
            QCOMPARE(reply.value("serverPrefix").toString(), standIn.board());
            QCOMPARE(reply.value("callbackURL").toString(), arguments.at(0).toString());
            QVERIFY(reply.contains("FromSellBuy"));
        }
    }

    // A listener of the text hears of a reply after the cache has taken it, as it always did.
    void textListenersHearAfterTheCache()
    {
        QStringList heard;
        // Connections are kept so that both lambdas, which capture locals by reference, are
        // disconnected before the case returns.
        const auto cached = connect(cache, &RynServerCache::signal_cache_MarketList_changed, this,
                                    [&heard]() { heard << "cache"; });
        const auto text = connect(access, &RynServerAccessManager::receivedJson, this,
                                  [&](const QString &key, const QString &json) {
            if (key != QLatin1String("market/list.html"))
                return;
            heard << "text";
            const QJsonObject reply = QJsonDocument::fromJson(json.toUtf8()).object();
            QCOMPARE(reply.value("serverPrefix").toString(), standIn.board());
            // The text's list size equals the rows the cache already holds, showing that the cache
            // stored this reply before the text signal.
            QCOMPARE(reply.value("list").toArray().size(),
                     cache->getMarketListByTypeId(-1, QString()).size());
        });
        ask(QStringLiteral("market/list.html"));
        QTRY_COMPARE(heard.size(), 2);
        disconnect(cached);
        disconnect(text);
        QCOMPARE(heard, QStringList({ "cache", "text" }));
    }

    void shownCollection()
    {
        // The first ID of the brief loaded in marketOfTheBoard.
        const QString id = cache->getBriefInfo(standIn.board()).getIDList().first();
        RynServerEngine::getRynServerEngineInstance()->setGlobalCollectionID(id);
        QSignalSpy deals(cache, &RynServerCache::signal_cache_CollectionLatestDeal_changed);
        QSignalSpy series(cache, &RynServerCache::signal_cache_Market_Jit_changed);
        QSignalSpy quote(cache, &RynServerCache::signal_cache_CollectionTrade_changed);
        QSignalSpy day(cache, &RynServerCache::signal_cache_Market_KLine_day_changed);
        const QJsonObject params { { "collectionID", id } };

        // Deals wait for the time-share series of their collection.
        ask(QStringLiteral("market/latest-list.html"), params);
        // The server has answered and no reply is pending, yet no deals are announced because the
        // time-share series is not there yet.
        QTRY_VERIFY(standIn.server->requestsOf(QStringLiteral("market/latest-list.html")).size() == 1);
        QTRY_VERIFY(access->pendingReplies.isEmpty());
        QCOMPARE(deals.size(), 0);

        ask(QStringLiteral("market/jit.html"), params);
        ask(QStringLiteral("collection/trade.html"), params);
        ask(QStringLiteral("market/day.html"), params);
        QTRY_COMPARE(series.size(), 1);
        // Compared without waiting, since the held deals are announced together with the series.
        QCOMPARE(deals.size(), 1);
        QTRY_COMPARE(quote.size(), 1);
        QTRY_COMPARE(day.size(), 1);

        const RynQzJitInfo jit = cache->getJitInfo(id);
        QVERIFY(!jit.list.isEmpty());
        QVERIFY(!cache->getLatestDealList(id).isEmpty());
        for (const RynQzDealItem &deal : cache->getLatestDealList(id))
            QVERIFY(deal.time <= QLatin1String("15:00:00"));
        QVERIFY(cache->getTopFive(id).isLegal());
        QVERIFY(cache->getTopFive(id).getBuy1Price() > 0);
        QVERIFY(!cache->getKLineInfo_day(id).list.isEmpty());
    }

    void loggedInAndTakenOverElsewhere()
    {
        QSignalSpy elsewhere(cache, &RynServerCache::signal_cache_LoggedOtherPlace);
        // Synchronous, so pcKey is set once the call returns.
        access->sendSynchronizeRynRequest(QStringLiteral("login.html"), standIn.loginJson(), {});
        QVERIFY(!access->pcKey.isEmpty());
        // The first login of the run has emptied the account's stores; their answers follow.
        QVERIFY(!cache->hasMyAccount() && !cache->hasCapInfo());
        QSignalSpy account(cache, &RynServerCache::signal_cache_Myaccount_changed);
        QSignalSpy capital(cache, &RynServerCache::signal_cache_CapInfo_changed);
        ask(QStringLiteral("myaccount.html"));
        ask(QStringLiteral("cap.html"));
        QTRY_COMPARE(account.size(), 1);
        QTRY_COMPARE(capital.size(), 1);
        QCOMPARE(cache->myAccount.phone, SimDemoAccount::tel());
        QVERIFY(cache->capInfo.remaider > 0);

        // A second login of the same account, from another client.
        RynServerAccessManager other;
        other.setUrlPrefix(standIn.board());
        other.sendSynchronizeRynRequest(QStringLiteral("login.html"), standIn.loginJson(), {});
        QVERIFY(!other.pcKey.isEmpty());
        // Kept so that the cap reply after the takeover is shown to change neither the balance nor
        // the signal count.
        const double remaider = cache->capInfo.remaider;
        ask(QStringLiteral("cap.html"));
        QTRY_COMPARE(elsewhere.size(), 1);
        // The takeover signal carries a non-empty message.
        QVERIFY(!elsewhere.first().first().toString().isEmpty());
        QCOMPARE(capital.size(), 1);
        QCOMPARE(cache->capInfo.remaider, remaider);
    }
};

QTEST_MAIN(TestCacheEndToEnd)
#include "tst_cacheendtoend.moc"
