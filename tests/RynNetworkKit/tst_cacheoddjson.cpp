/*
 * Feeds every path in cacheHandledPaths, on both platforms, replies whose known keys hold values
 * of every JSON type, then text that is not a JSON object at all. Afterwards the cache is read
 * back through its list and total getters. The test passes if nothing crashes and the list lookup
 * still returns one entry per id asked.
 */
#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// Also sent back as the reply's serverPrefix, so replies name the same prefix the access manager
// was given.
const QString board = QStringLiteral("http://127.0.0.1:18080/a/");

QString text(const QJsonObject &object)
{
    // Compact output keeps each reply on one line, as a server reply would arrive.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Values of every JSON type, numbers far outside any int or time range among them.
QList<QJsonValue> oddValues()
{
    return { QJsonValue(), QJsonValue(true), QJsonValue(1e300), QJsonValue(-1e300), QJsonValue(3000000000.0),
             QJsonValue(-1), QJsonValue(QStringLiteral("x")), QJsonValue(QString()),
             QJsonArray { 1, "x", QJsonValue(), QJsonArray(), QJsonObject() },
             QJsonObject { { "a", 1 }, { "99:99", QJsonArray() }, { "", QJsonObject() } },
             QJsonArray { QJsonObject { { "price", "x" }, { "list", 3 } } } };
}

// The keys the cache and its records read, and a few of their neighbours.
const QStringList replyKeys = { "list", "collectionID", "time", "price", "buy_top", "sell_top", "close",
                                "fristDay", "fristPrice", "t", "banker", "m_start", "m_end", "a_start",
                                "a_end", "is_trade", "poundage_rate", "code", "name", "qty", "latest",
                                "FromSellBuy", "v", "host", "msg", "qrcode", "api", "typeID", "count" };

} // namespace

// Whatever shape a reply has, the cache neither crashes nor reads out of range.
class TestCacheOddJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Runs before each data row, so both platform rows start from the same prefix, collection
        // and page flag on the shared singletons.
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(board);
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
        // The same id "7" is the first one asked for in the final list lookup.
        engine->setGlobalCollectionID(QStringLiteral("7"));
        engine->pageTransaction = true;
    }

    void oddRepliesOnEveryPath_data()
    {
        QTest::addColumn<int>("platform");
        QTest::newRow("TQ") << int(RynServerConfig::Platform_TQ);
        QTest::newRow("RZ") << int(RynServerConfig::Platform_RZ);
    }

    void oddRepliesOnEveryPath()
    {
        QFETCH(int, platform);
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform(platform));
        RynServerCache cache;
        for (const QString &path : cacheHandledPaths) {
            for (const QJsonValue &value : oddValues()) {
                // Each odd value is tried under three status codes, 1, 0 and 2.
                for (int status : { 1, 0, 2 }) {
                    QJsonObject all { { "status", status }, { "serverPrefix", board } };
                    for (const QString &key : replyKeys) {
                        all.insert(key, value);
                        // Each key is sent twice: alone at the top level, then inside a
                        // one-element list next to a valid serverPrefix.
                        cache.receivedJson(path, text({ { "status", status }, { key, value } }));
                        cache.receivedJson(path, text({ { "status", status }, { "serverPrefix", board },
                                                        { "list", QJsonArray { QJsonObject { { key, value } } } } }));
                    }
                    // After the loop, `all` carries every key at once, each with this row's odd
                    // value.
                    cache.receivedJson(path, text(all));
                }
            }
            // A top-level array, then a truncated object: neither parses as a JSON object.
            cache.receivedJson(path, QStringLiteral("[1,2]"));
            cache.receivedJson(path, QStringLiteral("{\"status\":1,\"list\":["));
        }
        // Three ids, one of them empty, still give three entries after all the malformed input.
        QCOMPARE(cache.getMarketList({ "7", "0", "" }, QString()).size(), 3);
        cache.getMarketListByTypeId(-1, QString());
        int qty = 0;
        double amount = 0;
        double capital = 0;
        cache.getTotalQtyAndAmount(qty, amount, capital);
    }
};

QTEST_MAIN(TestCacheOddJson)
#include "tst_cacheoddjson.moc"
