// The exchange's clock: moments read as the exchange's date and time of day, whatever the
// machine's zone (CTest also runs this program in a zone far from the exchange's).
#include "rynexchangetime.h"
#include "rynservercache.h"
#include "rynserversettings.h"

#include <QFile>
#include <QtTest>

class TestExchangeTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The settings file must be absent, so the zone falls back to the default checked by the
        // next slot.
        QVERIFY(!QFile::exists(RynServerSettings::defaultFilePath()));
    }

    void zoneIsChinaStandardTimeWithoutASetting()
    {
        QCOMPARE(RynExchangeTime::zone().id(), QByteArray("Asia/Shanghai"));
    }

    void moments_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("exchangeTime");
        // Second 0 reads as 08:00, because the exchange's zone runs eight hours ahead of UTC.
        QTest::newRow("start of 1970") << qint64(0) << "1970-01-01 08:00:00";
        QTest::newRow("morning, the evening before in the Americas")
            << qint64(1765679399) << "2025-12-14 10:29:59";
        QTest::newRow("midnight at the exchange") << qint64(1765728000) << "2025-12-15 00:00:00";
        QTest::newRow("summer") << qint64(1782009000) << "2026-06-21 10:30:00";
        // 2147483647 is the largest signed 32-bit count of seconds.
        QTest::newRow("largest time") << qint64(2147483647) << "2038-01-19 11:14:07";
    }

    void moments()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, exchangeTime);
        const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        QCOMPARE(RynExchangeTime::at(seconds).toString(format), exchangeTime);
        const QDate date = QDate::fromString(exchangeTime.left(10), Qt::ISODate);
        const QTime time = QTime::fromString(exchangeTime.mid(11), Qt::ISODate);
        // The reverse direction: the exchange's date and time turn back into the same count,
        // whatever the machine's zone.
        QCOMPARE(RynExchangeTime::secsSinceEpoch(date, time), seconds);
    }

    // "Today" is the exchange's date of the server's clock, not the machine's date.
    void todayFollowsTheServerClock_data()
    {
        // The server time is an unsigned count, matching the cache field that it is written into.
        QTest::addColumn<uint>("serverTime");
        QTest::addColumn<QDate>("today");
        // This row and the next are one second apart and fall on either side of the exchange's
        // midnight.
        QTest::newRow("last second of a day") << 1765727999u << QDate(2025, 12, 14);
        QTest::newRow("first second of the next") << 1765728000u << QDate(2025, 12, 15);
        QTest::newRow("a year on") << 1797264000u << QDate(2026, 12, 15);
    }

    void todayFollowsTheServerClock()
    {
        QFETCH(uint, serverTime);
        QFETCH(QDate, today);
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        // Sets the cache's server clock directly; both today() and serverTime() read it from
        // there.
        cache->tradeTime.globalTime = serverTime;
        QCOMPARE(RynExchangeTime::today(), today);
        QCOMPARE(RynExchangeTime::serverTime().toSecsSinceEpoch(), qint64(serverTime));
    }
};

QTEST_GUILESS_MAIN(TestExchangeTime)
#include "tst_exchangetime.moc"
