// An exchange in another zone: the setting [Exchange] TimeZone of the application folder's
// server settings moves the clock, the trade date and the market hours with it.
#include "rynexchangetime.h"
#include "rynservercache.h"
#include "rynserversettings.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

class TestExchangeZoneSetting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The zone is read once, so the file is there before anything asks.
    void initTestCase()
    {
        QFile file(RynServerSettings::defaultFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Exchange]\nTimeZone=Europe/London\n");
    }

    void cleanupTestCase() { QFile::remove(RynServerSettings::defaultFilePath()); }

    void theSettingNamesTheZone()
    {
        QCOMPARE(RynExchangeTime::zone().id(), QByteArray("Europe/London"));
        QCOMPARE(RynExchangeTime::at(1765792800).toString("yyyy-MM-dd hh:mm:ss"),
                 QString("2025-12-15 10:00:00"));
    }

    // 10:00 in London is 18:00 in China: the market of a London exchange is open.
    void marketHoursAreTheExchangesHours()
    {
        RynServerCache cache;
        cache.tradeTime.isTrade = true;
        cache.tradeTime.globalTime = 1765792800 - 1;
        QSignalSpy verdict(&cache, &RynServerCache::signal_cache_MarketCheck_changed);
        cache.addSecondToGlobalTime();
        QCOMPARE(verdict.size(), 1);
        QVERIFY(verdict.first().first().toBool());
        QCOMPARE(cache.tradeTime.tradeDate, QDate(2025, 12, 15));
    }
};

QTEST_GUILESS_MAIN(TestExchangeZoneSetting)
#include "tst_exchangezonesetting.moc"
