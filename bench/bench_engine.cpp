#include "requestpathtable.h"
#include "rynjsonp.h"
#include "rynrequestcrypto.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "standinserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include <functional>

// Costs of the client's hot paths with replies of a realistic shape, taken once from the
// stand-in server: one poll cycle of a large market list and of a long day K-line (unwrap,
// parse, dispatch into the cache, copy out), and building one encrypted request.
class BenchEngine : public QObject
{
    Q_OBJECT

private:
    static const int listRows = 2000;
    static const int dayCandles = 50000;

    StandInServer standIn;
    RynServerAccessManager *access = nullptr;
    RynServerCache *cache = nullptr;
    QString shownID;
    QByteArray listBody;
    QByteArray dayBody;

    // The reply as it came off the wire: the server's JSON in its JSONP call, without what
    // the access manager adds on the way in.
    static QByteArray wireBody(const QString &path, QJsonObject reply)
    {
        for (const char *added : {"serverPrefix", "FromSellBuy", "callbackURL"})
            reply.remove(QLatin1String(added));
        return (path + QLatin1Char('(') + StandInServer::compact(reply) + QLatin1Char(')')).toUtf8();
    }

    // What the access manager and the cache do with one reply of a pending request.
    void route(const QByteArray &body, const QString &collectionID)
    {
        const RynJsonp jsonp(QString::fromUtf8(body));
        QJsonObject object = QJsonDocument::fromJson(jsonp.json().toUtf8()).object();
        if (!object.contains(QStringLiteral("collectionID"))) {
            object.insert(QStringLiteral("collectionID"), collectionID);
            object.insert(QStringLiteral("callbackURL"), jsonp.name());
        }
        object.insert(QStringLiteral("serverPrefix"), access->urlPrefix);
        object.insert(QStringLiteral("FromSellBuy"), false);
        cache->receivedJson(jsonp.name(), StandInServer::compact(object));
    }

    QByteArray capture(const QString &path, const std::function<void()> &send)
    {
        QByteArray body;
        const auto connection = connect(access, &RynServerAccessManager::receivedJson, this,
                                        [&](const QString &key, const QString &json) {
            if (key == path)
                body = wireBody(path, QJsonDocument::fromJson(json.toUtf8()).object());
        });
        send();
        if (!QTest::qWaitFor([&body]() { return !body.isEmpty(); }, 120000))
            qWarning("no %s reply within two minutes", qPrintable(path));
        disconnect(connection);
        return body;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The key of a real server: building an encrypted request is measured.
        standIn.options.keyBits = SimServerOptions().keyBits;
        // The first board takes three fifths of all collections.
        standIn.options.collections = (listRows * 5) / 3;
        standIn.options.historyCandles = dayCandles - 1;   // and today's candle
        QString error;
        QVERIFY2(standIn.startServer(&error), qPrintable(error));

        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
        access = RynServerAccessManager::getRynServerAccessManagerInstance();
        access->setRequestTimeout(120000);
        access->setUrlPrefix(standIn.board());
        cache = RynServerCache::getRynServerCacheInstance();
        RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();

        QSignalSpy directory(cache, &RynServerCache::signal_cache_briefInfo_changed);
        engine->sendRequest_Market_Collection();
        QTRY_COMPARE(directory.size(), 1);
        shownID = cache->getCurrentBriefInfo().getIDList().first();
        engine->setGlobalCollectionID(shownID);

        listBody = capture(URL_Request_Market_List, [engine]() { engine->sendRequest_Market_List(); });
        dayBody = capture(URL_Request_Market_Day, [engine, this]() { engine->sendRequest_Market_Day(shownID); });
        QVERIFY(!listBody.isEmpty());
        QVERIFY(!dayBody.isEmpty());
        qInfo("market list reply: %d bytes; day K-line reply: %d bytes",
              int(listBody.size()), int(dayBody.size()));
    }

    void cleanupTestCase()
    {
        standIn.stop();
    }

    void marketListPollCycle()
    {
        QList<RynQzObject> rows;
        QBENCHMARK {
            route(listBody, QString());
            rows = cache->getMarketListByTypeId(-1, QString());
        }
        QCOMPARE(rows.size(), listRows);
    }

    void dayKLinePollCycle()
    {
        RynQzKLineInfo series;
        QBENCHMARK {
            route(dayBody, shownID);
            series = cache->getKLineInfo_day(shownID);
        }
        QCOMPARE(series.list.size(), dayCandles);
    }

    // The access manager's share of that cycle: unwrap, parse, add, write out again.
    void dayKLineUnwrapAndParseOnly()
    {
        QString json;
        QBENCHMARK {
            const RynJsonp jsonp(QString::fromUtf8(dayBody));
            QJsonObject object = QJsonDocument::fromJson(jsonp.json().toUtf8()).object();
            object.insert(QStringLiteral("serverPrefix"), access->urlPrefix);
            json = StandInServer::compact(object);
        }
        QVERIFY(!json.isEmpty());
    }

    // The steps of one request before it goes out: parameters with the time stamp, RSA
    // encryption under the key file (read on every request), signature, query.
    void buildAndEncryptOneRequest()
    {
        const QString path = URL_Request_Collection_LatestList;
        QUrl url;
        QString encrypted;
        QBENCHMARK {
            QJsonObject params{{QStringLiteral("collectionID"), shownID},
                               {QStringLiteral("limit"), 10},
                               {QStringLiteral("timestamp"), qint32(access->serverTimestamp)}};
            encrypted = RynRequestCrypto::encryptWithPublicKey(StandInServer::keyFile(), StandInServer::compact(params));
            const QString sign = RynRequestCrypto::md5Hex(
                encrypted + QString::number(qint32(access->serverTimestamp)));
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("callback"), path);
            query.addQueryItem(QStringLiteral("data"), RynRequestCrypto::escapeForQuery(encrypted));
            query.addQueryItem(QStringLiteral("sign"), sign);
            query.addQueryItem(QStringLiteral("_"), QStringLiteral("_"));
            url = QUrl(access->urlPrefix + path);
            url.setQuery(query);
        }
        QVERIFY(!encrypted.isEmpty());
        QVERIFY(url.toString().contains(QLatin1String("sign=")));
    }
};

QTEST_MAIN(BenchEngine)
#include "bench_engine.moc"
