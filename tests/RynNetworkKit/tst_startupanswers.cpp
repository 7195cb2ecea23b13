#include "standinserver.h"

#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverengine.h"

#include "simfault.h"

#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(SimFault::Kind)

// The answers the start-up asks for once and no poll asks for again soon: one that is lost
// is asked for again until it comes, without flooding a server that does not answer.
class TestStartupAnswers : public QObject
{
    Q_OBJECT

private:
    StandInServer standIn;
    RynServerAccessManager *access = nullptr;
    RynServerEngine *engine = nullptr;

    // Each request as the start-up sends it.
    std::function<void()> startupCallOf(const QString &path)
    {
        RynServerEngine *e = engine;
        if (path == URL_Request_Market_Info)
            return [e] { e->sendRequest_Market_Info(); };
        if (path == URL_Request_Collection_Type)
            return [e] { e->sendRequest_Collection_Type(); };
        if (path == URL_Request_Market_Collection)
            return [e] { e->sendRequest_Market_Collection(); };
        // The main window asks for the market check and the notices when it shows.
        return [e] { e->changedToMainVisible(); };
    }

    static bool tookMarketOpen(const QSignalSpy &spy)
    {
        for (const QList<QVariant> &arguments : spy) {
            if (arguments.value(0).toBool())
                return true;
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(standIn.start(&error), qPrintable(error));
        access = RynServerAccessManager::getRynServerAccessManagerInstance();
        engine = new RynServerEngine(this);
    }

    void cleanupTestCase()
    {
        standIn.stop();
    }

    void init()
    {
        standIn.server->clearFaults();
        access->setRequestTimeout(RynServerAccessManager::defaultRequestTimeoutMs);
        QVERIFY(standIn.waitIdle());
        standIn.server->clearRequests();
    }

    void lostStartupAnswerIsAskedAgain_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<SimFault::Kind>("fault");
        QTest::addColumn<QByteArray>("taken");   // the cache's signal once the answer is in

        const QByteArray check = SIGNAL(signal_cache_MarketCheck_changed(bool));
        QTest::newRow("market check, http error")
            << URL_Request_Market_Check << SimFault::HttpError << check;
        QTest::newRow("market check, no answer")
            << URL_Request_Market_Check << SimFault::NoAnswer << check;
        QTest::newRow("market check, connection closed")
            << URL_Request_Market_Check << SimFault::HangUp << check;
        QTest::newRow("market boards") << URL_Request_Market_Info << SimFault::HttpError
                                       << QByteArray(SIGNAL(signal_cache_MarketInfo_changed()));
        QTest::newRow("collection types")
            << URL_Request_Collection_Type << SimFault::Garbage
            << QByteArray(SIGNAL(signal_cache_CollectionType_Changed()));
        QTest::newRow("collections")
            << URL_Request_Market_Collection << SimFault::HttpError
            << QByteArray(SIGNAL(signal_cache_briefInfo_changed(QString)));
        QTest::newRow("notices") << URL_Request_Message << SimFault::HttpError
                                 << QByteArray(SIGNAL(signal_cache_MessageList_changed()));
    }

    void lostStartupAnswerIsAskedAgain()
    {
        QFETCH(QString, path);
        QFETCH(SimFault::Kind, fault);
        QFETCH(QByteArray, taken);

        // A cache that has heard nothing yet, as at start-up.
        RynServerCache cache;
        QSignalSpy took(&cache, taken.constData());
        if (fault == SimFault::NoAnswer)
            access->setRequestTimeout(300);
        SimFault lost = SimFault::of(fault);
        lost.times = 2;
        standIn.server->setFault(path, lost);

        startupCallOf(path)();
        QTRY_COMPARE_WITH_TIMEOUT(standIn.server->requestsOf(path).size(), 3, 15000);
        if (path == URL_Request_Market_Check)
            QTRY_VERIFY(tookMarketOpen(took));
        else
            QTRY_VERIFY(!took.isEmpty());

        // Answered: not asked again.
        QTest::qWait(1500);
        QCOMPARE(standIn.server->requestsOf(path).size(), 3);
    }

    // A server that never answers is asked again after pauses that grow, not in a loop.
    void silentServerIsNotFlooded()
    {
        standIn.server->setFault(URL_Request_Market_Check, SimFault::of(SimFault::HttpError));
        engine->sendRequest_Market_Check();
        QTRY_COMPARE(standIn.server->requestsOf(URL_Request_Market_Check).size(), 2);
        QTest::qWait(3000);
        int asked = standIn.server->requestsOf(URL_Request_Market_Check).size();
        QVERIFY2(asked <= 4, qPrintable(QString::number(asked)));

        standIn.server->clearFaults();
        QTRY_VERIFY_WITH_TIMEOUT(
            standIn.server->requestsOf(URL_Request_Market_Check).last().httpStatus == 200, 20000);
        asked = standIn.server->requestsOf(URL_Request_Market_Check).size();
        QTest::qWait(1500);
        QCOMPARE(standIn.server->requestsOf(URL_Request_Market_Check).size(), asked);
    }

    // Polls repair themselves; only answers asked for once are asked again.
    void lostPollIsLeftToItsNextTick()
    {
        standIn.server->setFault(URL_Request_Market_List, SimFault::of(SimFault::HttpError));
        engine->sendRequest_Market_List();
        QTRY_COMPARE(standIn.server->requestsOf(URL_Request_Market_List).size(), 1);
        QTest::qWait(1500);
        QCOMPARE(standIn.server->requestsOf(URL_Request_Market_List).size(), 1);
    }
};

QTEST_MAIN(TestStartupAnswers)
#include "tst_startupanswers.moc"
