#include "standinserver.h"

#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"

#include <QtTest>

// The client headless against the stand-in server, started as the main program starts it,
// its real timers polling what a user would have on screen.
class TestEngineEndToEnd : public QObject
{
    Q_OBJECT

private:
    StandInServer standIn;

    int answered(const QString &path) const
    {
        return standIn.server->requestsOf(path).size();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(standIn.start(&error), qPrintable(error));
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
    }

    void cleanupTestCase()
    {
        RynServerEngine::getRynServerEngineInstance()->stopEngine();
        standIn.stop();
    }

    void headlessSession()
    {
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
        connect(actions, &RynServerActionResult::signal_login_succeed,
                engine, &RynServerEngine::startLoggedEngine);

        // Start-up: the connection test, then boards, types and collections.
        QVERIFY(engine->isEngineConnected());
        QSignalSpy boards(cache, &RynServerCache::signal_cache_MarketInfo_changed);
        QSignalSpy types(cache, &RynServerCache::signal_cache_CollectionType_Changed);
        QSignalSpy directory(cache, &RynServerCache::signal_cache_briefInfo_changed);
        engine->sendRequest_Market_Info();
        engine->sendRequest_Collection_Type();
        engine->sendRequest_Market_Collection();
        QTRY_COMPARE(boards.size(), 1);
        QTRY_COMPARE(types.size(), 1);
        QTRY_COMPARE(directory.size(), 1);
        QCOMPARE(cache->marketInfoList.size(), 2);
        const QStringList ids = cache->getCurrentBriefInfo().getIDList();
        QVERIFY(!ids.isEmpty());
        const QString id = ids.first();

        // A collection picked, its time-share page and the market list on screen.
        engine->setGlobalCollectionID(id);
        QSignalSpy list(cache, &RynServerCache::signal_cache_MarketList_changed);
        QSignalSpy quote(cache, &RynServerCache::signal_cache_CollectionTrade_changed);
        QSignalSpy series(cache, &RynServerCache::signal_cache_Market_Jit_changed);
        QSignalSpy day(cache, &RynServerCache::signal_cache_Market_KLine_day_changed);
        engine->changedToTimeLine();
        engine->startEngine();

        // The market list comes with the first 2 s tick.
        QTRY_VERIFY_WITH_TIMEOUT(cache->getMarketListByTypeId(-1, QString()).size() == ids.size(), 5000);
        QTRY_VERIFY(!cache->getJitInfo(id).list.isEmpty());
        QVERIFY(cache->getTopFive(id).isLegal());
        QVERIFY(cache->getTopFive(id).getBuy1Price() > 0);
        QVERIFY(!list.isEmpty());

        engine->changedToDayKLine();
        QTRY_VERIFY(!cache->getKLineInfo_day(id).list.isEmpty());

        // Every reply for the shown collection was announced once, and only for it.
        engine->stopEngine();
        QVERIFY(standIn.waitIdle());
        QCOMPARE(series.size(), answered(URL_Request_Market_Jit));
        QCOMPARE(quote.size(), answered(URL_Request_Collection_Trade));
        QCOMPARE(day.size(), answered(URL_Request_Market_Day));
        for (const QSignalSpy *spy : {&series, &quote, &day}) {
            for (const QList<QVariant> &announcement : *spy)
                QCOMPARE(announcement.first().toString(), id);
        }

        // A login: account, capital and the deal summary arrive, after the first login of the
        // run has emptied them.
        actions->sendRequest_login(SimDemoAccount::tel(), standIn.password);
        QVERIFY(engine->isLogged);
        QSignalSpy account(cache, &RynServerCache::signal_cache_Myaccount_changed);
        QSignalSpy capital(cache, &RynServerCache::signal_cache_CapInfo_changed);
        QSignalSpy summary(cache, &RynServerCache::signal_cache_GatherInfo_changed);
        engine->changedToGatherVisible();
        QTRY_VERIFY(!account.isEmpty());
        QTRY_VERIFY(!capital.isEmpty());
        QTRY_VERIFY(!summary.isEmpty());
        QCOMPARE(cache->myAccount.phone, SimDemoAccount::tel());
        QVERIFY(cache->capInfo.remaider > 0);
        engine->stopEngine();
    }
};

QTEST_MAIN(TestEngineEndToEnd)
#include "tst_engineendtoend.moc"
