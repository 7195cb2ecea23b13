// The time-share chart against the stand-in's clock: the day is drawn up to the present
// minute at the exchange, whatever the machine's zone.

#include "marketstandin.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "standinserver.h"
#include "timechartview.h"
#include "timechartwidget.h"

#include <QtTest>

class TestTimeShareClock : public QObject
{
    Q_OBJECT

private:
    StandInServer standIn;
    QStringList ids;

private slots:
    void initTestCase()
    {
        standIn.options.startTime = SimClock::cstDateTime(QDate(2026, 12, 14), QTime(10, 15, 20));
        QString error;
        ids = MarketStandIn::startWithDirectory(standIn, &error);
        QVERIFY2(!ids.isEmpty(), qPrintable(error));
        // The server's clock reaches the cache, as the client's start and heartbeat bring it.
        RynServerAccessManager::getRynServerAccessManagerInstance()->isConnectedToWeb();
    }

    void cleanupTestCase()
    {
        QVERIFY(StandInServer::waitIdle());
        standIn.stop();
    }

    // At 10:15 the line runs from 09:30 to 10:15: 46 minutes, not on to 15:00.
    void lineEndsAtThePresentMinute()
    {
        TimeChartWidget widget;
        widget.resize(900, 600);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        engine->setGlobalCollectionID(ids.first());
        QSignalSpy day(RynServerCache::getRynServerCacheInstance(),
                       &RynServerCache::signal_cache_Market_Jit_changed);
        engine->sendRequest_Market_Jit(ids.first());
        QVERIFY(day.wait(10000));

        const QCPGraph *line = widget.chartView()->priceLine();
        QCOMPARE(line->dataCount(), 46);
        QCOMPARE(line->data()->at(45)->key, 45.0);
        QCOMPARE(widget.chartView()->minutes().last().readableTime, QString("10:15"));
    }
};

QTEST_MAIN(TestTimeShareClock)
#include "tst_timeshareclock.moc"
