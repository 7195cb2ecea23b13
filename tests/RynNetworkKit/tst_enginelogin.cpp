#include "standinserver.h"

#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "simmarket.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QtTest>

// The engine's logged-out and logged-in sets around a real login, and back when the same
// account logs in elsewhere. The windows' part (the login dialog starts the logged-in set,
// the trading panel the logged-out one) is wired here as they wire it.
class TestEngineLogin : public QObject
{
    Q_OBJECT

private:
    // A second account of the stand-in, as an operator writes it in its settings.
    const QString otherTel = QStringLiteral("13955550088");
    const QString otherPassword = QStringLiteral("other-pass1");
    static constexpr double otherMoney = 5000.0;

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
        QVERIFY(QDir().mkpath(standIn.options.dataFolder));
        QFile accounts(QDir(standIn.options.dataFolder).filePath(QStringLiteral("accounts.json")));
        QVERIFY(accounts.open(QIODevice::WriteOnly));
        const QJsonObject other{{"tel", otherTel}, {"name", QStringLiteral("另一账户")},
                                {"password", otherPassword}, {"money", otherMoney}};
        accounts.write(QJsonDocument(QJsonObject{{"accounts", QJsonArray{other}}}).toJson());
        accounts.close();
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
                engine, &RynServerEngine::endLogin);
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

    // Logged in, with the day's orders owed (each answer lost) and a read of the account's
    // favourite on its way (slow). The same account logs in elsewhere, and the capital poll tells the engine:
    // the end is announced once, nothing owed is asked again, the read's answer is neither
    // reported nor kept, and a reload asked while logged out sends nothing.
    void theEndOfALoginAsksNothingMoreUnderIt()
    {
        engine->stopEngine();
        actions->sendRequest_login(SimDemoAccount::tel(), standIn.password);
        QVERIFY(engine->isLogged);
        QVERIFY(StandInServer::waitIdle());
        // The account's favourite, which its read would bring.
        const QString favourite = QString::number(standIn.server->market().collections(0).first()->id);
        QSignalSpy added(actions, &RynServerActionResult::signal_addOption_succeed);
        actions->sendRequest_addOption(favourite);
        QCOMPARE(added.size(), 1);

        SimFault lost = SimFault::of(SimFault::HangUp);
        lost.delayMs = 300;
        standIn.server->setFault(URL_Request_Select_DelegateToday, lost);
        SimFault slowOnce = SimFault::delay(2500);
        slowOnce.times = 1;
        standIn.server->setFault(URL_Request_Action_GetOptions, slowOnce);
        QObject owner;
        engine->askUntilAnswered(URL_Request_Select_DelegateToday, &owner,
                                 [this] { engine->sendRequest_Select_DelegateToday(1, 10, 0); });
        QSignalSpy read(actions, &RynServerActionResult::signal_getOption_succeed);
        QSignalSpy readFailed(actions, &RynServerActionResult::signal_getOption_failed);
        actions->sendRequest_getOptions(1, 50);
        QTRY_VERIFY(standIn.server->requestsOf(URL_Request_Select_DelegateToday).size() >= 2);
        QVERIFY(!standIn.server->requestsOf(URL_Request_Action_GetOptions).isEmpty());

        QSignalSpy ended(access, &RynServerAccessManager::signal_loginEnded);
        // What reaches the server from the end on.
        const auto clear = connect(access, &RynServerAccessManager::signal_loginEnded, this,
                                   [this] { standIn.server->clearRequests(); });
        RynServerAccessManager other;
        other.setUrlPrefix(standIn.board());
        QVERIFY(other.sendSynchronizeRynRequest(URL_Request_Action_Login, standIn.loginJson(), {}).isAnswered());
        QTRY_VERIFY_WITH_TIMEOUT(!engine->isLogged, 5000);
        disconnect(clear);
        QCOMPARE(ended.size(), 1);
        standIn.server->clearFaults();

        // Past the read's answer and the pauses before the day's orders would be asked again.
        QTest::qWait(3000);
        engine->reloadCapUntilAnswered();
        engine->askUntilAnswered(URL_Request_Select_DelegateToday, &owner,
                                 [this] { engine->sendRequest_Select_DelegateToday(1, 10, 0); });
        QVERIFY(StandInServer::waitIdle());
        QCOMPARE(standIn.server->requestsOf(URL_Request_Select_DelegateToday).size(), 0);
        QCOMPARE(standIn.server->requestsOf(URL_Request_Cap).size(), 0);
        QCOMPARE(read.size(), 0);
        QCOMPARE(readFailed.size(), 0);
        QCOMPARE(cache->getMarketListOption(QString()), QStringList());
        QCOMPARE(ended.size(), 1);
        engine->stopEngine();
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

    // The demo account is logged in with its capital in, and the capital asked once more,
    // its answer slow. Another account logs in: when its login succeeds, the account
    // record, capital and deal summary are empty and announced as such, with the login's fee
    // list kept; the slow answer of the account before is never stored; the new account's
    // answers fill them. A login of the same account keeps what it has.
    void accountDataLeaveWithTheirAccount_data()
    {
        QTest::addColumn<bool>("sameAccount");
        QTest::newRow("another account") << false;
        QTest::newRow("the same account") << true;
    }
    void accountDataLeaveWithTheirAccount()
    {
        QFETCH(bool, sameAccount);
        engine->stopEngine();
        actions->sendRequest_login(SimDemoAccount::tel(), standIn.password);
        QTRY_VERIFY(cache->hasCapInfo() && cache->hasMyAccount());
        engine->sendRequest_Gather();
        QTRY_VERIFY(cache->hasGatherInfo());
        QCOMPARE(cache->capInfo.remaider, 1000000.0);
        QCOMPARE(cache->myAccount.phone, SimDemoAccount::tel());

        SimFault slowOnce = SimFault::delay(1500);
        slowOnce.times = 1;
        standIn.server->setFault(URL_Request_Cap, slowOnce);
        standIn.server->clearRequests();
        engine->sendRequest_Cap();
        QTRY_VERIFY(!standIn.server->requestsOf(URL_Request_Cap).isEmpty());

        struct Seen
        {
            bool myAccount, capInfo, gatherInfo;
            QString phone, name;
            double money;
            int gathered;
            QStringList banker;
        };
        QList<Seen> atLogin;
        QList<double> moneyShown;
        QSignalSpy account(cache, &RynServerCache::signal_cache_Myaccount_changed);
        QSignalSpy gather(cache, &RynServerCache::signal_cache_GatherInfo_changed);
        const auto capital = connect(cache, &RynServerCache::signal_cache_CapInfo_changed, this,
                                     [&] { moneyShown << cache->capInfo.remaider; });
        const auto succeeded = connect(actions, &RynServerActionResult::signal_login_succeed, this, [&] {
            atLogin << Seen{cache->hasMyAccount(), cache->hasCapInfo(), cache->hasGatherInfo(),
                            cache->myAccount.phone, cache->myAccount.name, cache->capInfo.remaider,
                            cache->gatherInfo.count, cache->myAccount.banker};
        });
        const QString tel = sameAccount ? SimDemoAccount::tel() : otherTel;
        actions->sendRequest_login(tel, sameAccount ? standIn.password : otherPassword);
        disconnect(succeeded);
        QCOMPARE(atLogin.size(), 1);
        const Seen seen = atLogin.first();
        if (sameAccount) {
            QVERIFY(seen.myAccount && seen.capInfo && seen.gatherInfo);
            QCOMPARE(seen.phone, SimDemoAccount::tel());
            QCOMPARE(seen.money, 1000000.0);
            QCOMPARE(moneyShown, QList<double>());
        } else {
            QVERIFY(!seen.myAccount && !seen.capInfo && !seen.gatherInfo);
            QCOMPARE(seen.phone, QString());
            QCOMPARE(seen.name, QString());
            QCOMPARE(seen.money, 0.0);
            QCOMPARE(seen.gathered, 0);
            QCOMPARE(seen.banker, cache->myAccount.banker);
            QCOMPARE(account.size(), 1);
            QCOMPARE(gather.size(), 1);
            QCOMPARE(moneyShown, QList<double>{0.0});
        }

        // The capital comes with every 2 s tick; by the second the slow answer is long due.
        QTRY_VERIFY_WITH_TIMEOUT(moneyShown.size() >= (sameAccount ? 2 : 3), 10000);
        QTRY_COMPARE(cache->myAccount.phone, tel);
        QVERIFY(cache->hasCapInfo() && cache->hasMyAccount());
        const double money = sameAccount ? 1000000.0 : otherMoney;
        if (!sameAccount)
            moneyShown.removeFirst();
        for (double shown : qAsConst(moneyShown))
            QCOMPARE(shown, money);
        disconnect(capital);
        engine->stopEngine();
        standIn.server->clearFaults();
        QVERIFY(StandInServer::waitIdle());
    }
};

QTEST_MAIN(TestEngineLogin)
#include "tst_enginelogin.moc"
