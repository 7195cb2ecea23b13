#include "requestpathtable.h"
#include "rynrequestcrypto.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "standinserver.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include <algorithm>
#include <functional>

// Costs of the client's hot paths with replies of a realistic shape from the stand-in server:
// one poll cycle of a large market list and of a long day K-line, each beside the bare parse
// of the same reply, and building one encrypted request.
//
// A poll cycle is a real request over loopback, routed by the access manager itself into the
// reply cache, then copied out through the cache's getter. It is timed from the moment the
// reply's body is complete (the reply's readChannelFinished, emitted just before its finished)
// until the access manager and its listeners are done (a slot on finished connected after the
// manager's own), plus the copy out; the server's work and the transfer are not counted.
class BenchEngine : public QObject
{
    Q_OBJECT

private:
    static const int listRows = 2000;
    static const int dayCandles = 50000;

    StandInServer standIn;
    RynServerAccessManager *access = nullptr;
    RynServerCache *cache = nullptr;
    RynServerEngine *engine = nullptr;
    QString shownID;

    static double median(QVector<double> values)
    {
        std::sort(values.begin(), values.end());
        return values.isEmpty() ? 0 : values.at(values.size() / 2);
    }

    // The request of `path` the engine has just sent.
    QNetworkReply *pendingReplyOf(const QString &path) const
    {
        for (auto it = access->pendingReplies.cbegin(); it != access->pendingReplies.cend(); ++it) {
            if (it.value().getCallbackURL() == path)
                return it.key();
        }
        return nullptr;
    }

    // Milliseconds the access manager and its listeners took over one reply of `path`; the
    // reply's JSON text is kept in `json` for the reference parse.
    double routeOnce(const QString &path, const std::function<void()> &send, QByteArray *json)
    {
        send();
        QNetworkReply *reply = pendingReplyOf(path);
        if (!reply) {
            qWarning("no pending %s request", qPrintable(path));
            return -1;
        }
        QElapsedTimer timer;
        double elapsed = -1;
        bool done = false;
        connect(reply, &QNetworkReply::readChannelFinished, this, [&]() {
            if (json->isEmpty()) {
                // Read ahead without consuming: the manager still reads the whole body.
                const QByteArray body = reply->peek(reply->bytesAvailable());
                *json = body.mid(body.indexOf('(') + 1);
                json->chop(json->size() - json->lastIndexOf(')'));
            }
            timer.start();
        });
        connect(reply, &QNetworkReply::finished, this, [&]() {
            elapsed = timer.nsecsElapsed() / 1e6;
            done = true;
        });
        if (!QTest::qWaitFor([&done]() { return done; }, 120000))
            qWarning("no %s reply within two minutes", qPrintable(path));
        return elapsed;
    }

    // The reference: the reply's JSON text parsed into a document that is then dropped.
    static double bareParse(const QByteArray &json)
    {
        QElapsedTimer timer;
        timer.start();
        const bool isObject = QJsonDocument::fromJson(json).isObject();
        const double elapsed = timer.nsecsElapsed() / 1e6;
        if (!isObject)
            qWarning("the reference parse found no object");
        return elapsed;
    }

    // Each cycle is weighed against the mean of the bare parses just before and after it,
    // so a busy machine weighs on both alike; the median of those ratios is the figure.
    void compare(const char *what, int runs, double goal, const QString &path,
                 const std::function<void()> &send, const std::function<int()> &copyOut,
                 int expectedRows)
    {
        QVector<double> cycles;
        QVector<double> parses;
        QVector<double> ratios;
        QByteArray json;
        int rows = 0;
        for (int run = 0; run < runs; ++run) {
            const double routed = routeOnce(path, send, &json);
            QVERIFY(routed >= 0);
            QElapsedTimer timer;
            timer.start();
            rows = copyOut();
            const double cycle = routed + timer.nsecsElapsed() / 1e6;
            if (parses.isEmpty())
                parses << bareParse(json);
            const double before = parses.last();
            parses << bareParse(json);
            cycles << cycle;
            ratios << cycle / ((before + parses.last()) / 2);
        }
        QCOMPARE(rows, expectedRows);
        qInfo("%s: reply %d bytes; poll cycle %.1f ms, bare parse %.1f ms (medians of %d); "
              "cycle against parse %.2f times (median; goal %.0f)",
              what, int(json.size()), median(cycles), median(parses), runs, median(ratios), goal);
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
        engine = RynServerEngine::getRynServerEngineInstance();

        QSignalSpy directory(cache, &RynServerCache::signal_cache_briefInfo_changed);
        engine->sendRequest_Market_Collection();
        QTRY_COMPARE(directory.size(), 1);
        shownID = cache->getCurrentBriefInfo().getIDList().first();
        engine->setGlobalCollectionID(shownID);
        QVERIFY(StandInServer::waitIdle());
    }

    void cleanupTestCase()
    {
        standIn.stop();
    }

    void marketListPollCycle()
    {
        compare("market list", 21, 2, URL_Request_Market_List,
                [this]() { engine->sendRequest_Market_List(); },
                [this]() { return cache->getMarketListByTypeId(-1, QString()).size(); }, listRows);
    }

    void dayKLinePollCycle()
    {
        compare("day K-line", 7, 3, URL_Request_Market_Day,
                [this]() { engine->sendRequest_Market_Day(shownID); },
                [this]() { return cache->getKLineInfo_day(shownID).list.size(); }, dayCandles);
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
