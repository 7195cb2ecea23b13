#include "standinserver.h"

#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"

#include <QTimer>
#include <QtTest>

// The engine's logged-out and logged-in sets around a real login, and back when the same
// account logs in elsewhere. The windows' part (the login dialog starts the logged-in set,
// the trading panel the logged-out one) is wired here as they wire it.
class TestEngineLogin : public QObject
{
    Q_OBJECT

private:
    StandInServer standIn;
    RynServerAccessManager *access = nullptr;
    RynServerCache *cache = nullptr;
    RynServerEngine *engine = nullptr;
    RynServerActionResult *actions = nullptr;

    bool pending(const QString &path) const
    {
        for (const RynServerReplyParament &entry : qAsConst(access->pendingReplies)) {
            if (entry.getCallbackURL() == path)
                return true;
        }
        return false;
    }

    int flushTimersRunning() const
    {
        int running = 0;
        for (QTimer *timer : engine->findChildren<QTimer *>())
            running += timer->isActive() && timer->interval() <= 3000 ? 1 : 0;
        return running;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(standIn.start(&error), qPrintable(error));
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
        access = RynServerAccessManager::getRynServerAccessManagerInstance();
        cache = RynServerCache::getRynServerCacheInstance();
        engine = RynServerEngine::getRynServerEngineInstance();
        actions = RynServerActionResult::getRynServerActionResultInstance();
        connect(actions, &RynServerActionResult::signal_login_succeed,
                engine, &RynServerEngine::startLoggedEngine);
        connect(cache, &RynServerCache::signal_cache_LoggedOtherPlace,
                engine, &RynServerEngine::startUnloggedEngine);
    }

    void cleanupTestCase()
    {
        engine->stopEngine();
        standIn.stop();
    }

    void loggedOutInAndOutAgain()
    {
        // Logged out: the market list is polled, the capital never.
        engine->startEngine();
        QVERIFY(!engine->isLogged);
        QCOMPARE(flushTimersRunning(), 3);
        engine->flushEngineNormal_02S();
        QVERIFY(pending(URL_Request_Market_List));
        QVERIFY(!pending(URL_Request_Cap));

        // A real login switches to the logged-in set before the sender returns.
        QSignalSpy account(cache, &RynServerCache::signal_cache_Myaccount_changed);
        QSignalSpy capital(cache, &RynServerCache::signal_cache_CapInfo_changed);
        QSignalSpy elsewhere(cache, &RynServerCache::signal_cache_LoggedOtherPlace);
        actions->sendRequest_login(SimDemoAccount::tel(), standIn.password);
        QVERIFY(engine->isLogged);
        QVERIFY(!access->pcKey.isEmpty());
        QVERIFY(pending(URL_Request_MyAccount));
        QVERIFY(pending(URL_Request_Action_getURL_INOUT));
        QVERIFY(pending(URL_Request_Cap));
        QCOMPARE(flushTimersRunning(), 3);
        QTRY_VERIFY(account.size() >= 1);
        QTRY_VERIFY(capital.size() >= 1);
        QTRY_VERIFY(!cache->payUrl.isEmpty());
        QCOMPARE(cache->myAccount.phone, SimDemoAccount::tel());

        // The capital keeps coming with the 2 s tick.
        const int capitalBefore = capital.size();
        QTRY_VERIFY_WITH_TIMEOUT(capital.size() > capitalBefore, 5000);

        // The same account logs in from another client: the next capital answer says so,
        // and the engine falls back to the logged-out set.
        RynServerAccessManager other;
        other.setUrlPrefix(standIn.board());
        other.sendSynchronizeRynRequest(URL_Request_Action_Login, standIn.loginJson(), {});
        QVERIFY(!other.pcKey.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!engine->isLogged, 5000);
        QCOMPARE(elsewhere.size(), 1);
        QCOMPARE(flushTimersRunning(), 3);

        // Still polling what is on screen, without the capital.
        QTRY_VERIFY(!pending(URL_Request_Cap));
        standIn.server->clearRequests();
        engine->flushEngineNormal_02S();
        QVERIFY(!pending(URL_Request_Cap));
        QTRY_VERIFY(!standIn.server->requestsOf(URL_Request_Market_List).isEmpty());
        QVERIFY(standIn.server->requestsOf(URL_Request_Cap).isEmpty());
    }

    // The heartbeat's account request of a moment before the login is still on its way when
    // the login succeeds: the account is asked for again with the new key, not left to the
    // next heartbeat.
    void accountAskedAgainAfterLogin()
    {
        engine->stopEngine();
        SimFault slowOnce = SimFault::delay(60000);
        slowOnce.times = 1;
        standIn.server->setFault(URL_Request_MyAccount, slowOnce);
        engine->sendRequest_heartBeat();
        QTRY_VERIFY(!standIn.server->requestsOf(URL_Request_MyAccount).isEmpty());

        QSignalSpy account(cache, &RynServerCache::signal_cache_Myaccount_changed);
        actions->sendRequest_login(SimDemoAccount::tel(), standIn.password);
        QVERIFY(engine->isLogged);
        QTRY_COMPARE(account.size(), 1);
        QCOMPARE(cache->myAccount.phone, SimDemoAccount::tel());
        engine->stopEngine();
        standIn.server->clearFaults();
    }
};

QTEST_MAIN(TestEngineLogin)
#include "tst_enginelogin.moc"
