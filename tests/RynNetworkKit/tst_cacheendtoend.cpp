#include "rynappfolder.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "simclock.h"
#include "simserver.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Replies of the stand-in server, through the access manager, fill the cache.
class TestCacheEndToEnd : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dataDir;
    std::unique_ptr<SimServer> server;
    RynServerAccessManager *access = nullptr;
    RynServerCache *cache = nullptr;

    QString keyFile() const
    {
        return rynApplicationFolder() + QStringLiteral("/appkeys/jskey.pem");
    }

    void ask(const QString &path)
    {
        access->sendRynRequest(path, QString(), {});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dataDir.isValid());
        SimServerOptions options;
        options.port = 0;
        options.dataFolder = dataDir.filePath(QStringLiteral("data"));
        options.keyBits = 1024;
        options.publicKeyPath = keyFile();
        // A Monday morning in trading hours, the clock standing still.
        options.startTime = SimClock::cstDateTime(QDate(2026, 12, 14), QTime(10, 30));
        server = std::make_unique<SimServer>(options);
        server->clock().setRunning(false);
        QString error;
        QVERIFY2(server->start(&error), qPrintable(error));

        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
        access = RynServerAccessManager::getRynServerAccessManagerInstance();
        access->setUrlPrefix(server->baseUrl(QStringLiteral("rz")));
        cache = RynServerCache::getRynServerCacheInstance();
    }

    void cleanupTestCase()
    {
        server.reset();
        QFile::remove(keyFile());
        QDir(rynApplicationFolder()).rmdir(QStringLiteral("appkeys"));
    }

    void clockFollowsTheServer()
    {
        const uint serverTime = uint(server->clock().nowSecs());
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
        QCOMPARE(cache->marketInfoList.at(0).second, server->baseUrl(QStringLiteral("rz")));
        QCOMPARE(cache->marketInfoList.at(1).second, server->baseUrl(QStringLiteral("rz2")));
        QCOMPARE(cache->messageList.size(), 3);
        QVERIFY(!cache->messageList.first().first.isEmpty());

        // The same notices again are no news.
        ask(QStringLiteral("message.html"));
        ask(QStringLiteral("market.html"));
        QTRY_COMPARE(boards.size(), 2);
        QCOMPARE(notices.size(), 1);
    }

    void marketCheckAndVersion()
    {
        QSignalSpy verdict(cache, &RynServerCache::signal_cache_MarketCheck_changed);
        QSignalSpy version(cache, &RynServerCache::signal_cache_version);
        cache->myAccount.setPoundageRage(0.01);
        ask(QStringLiteral("market/check.html"));
        ask(QStringLiteral("update.html"));
        QTRY_COMPARE(version.size(), 1);
        QTRY_VERIFY(cache->tradeTime.isTrade);
        QCOMPARE(cache->myAccount.getPoundageRage(QStringLiteral("1")), 0.003);
        QCOMPARE(cache->tradeTime.morningStart, QTime(9, 30));
        QCOMPARE(cache->tradeTime.afternoonEnd, QTime(15, 0));
        QCOMPARE(version.first().first().toString(), server->options().appVersion);
        QVERIFY(!verdict.isEmpty());
    }
};

QTEST_MAIN(TestCacheEndToEnd)
#include "tst_cacheendtoend.moc"
