/*
 * Drives RynServerAccessManager against a local SimServer over real HTTP and checks what reaches
 * the wire, what gets emitted and what gets logged. One SimServer runs for the whole run and
 * answers each registered path from a lambda that reads the fixture's answer fields, so a test
 * changes an answer by assigning a field before it sends. init builds a fresh manager before every
 * test function, and cleanup destroys it afterwards, so pending replies, pcKey and the clock never
 * carry over between tests. Faults set on the server bend single replies (no answer, HTTP error,
 * garbage, cut body) to exercise the manager's error paths. LogCapture records every log line so
 * tests can assert both presence and absence of text.
 */
#include "logcapture.h"
#include "requestpathtable.h"
#include "rynappfolder.h"
#include "rynqzobject.h"
#include "rynreplyjson.h"
#include "rynrequestcrypto.h"
#include "rynserveraccessmanager.h"

#include "simserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QEventLoop>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QSslError>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <unistd.h>

namespace {

// Reads the second field of /proc/self/statm, the resident page count, and multiplies it by the
// page size to get bytes. Returns -1 when the file cannot be opened, which ties it to Linux; a
// malformed field would parse as 0.
qint64 residentBytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// Parses a reply string emitted by the manager; text that is not a JSON object yields an empty
// QJsonObject, so a later comparison fails instead of crashing.
QJsonObject objectOf(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// The public key file the server writes and the manager reads before encrypting;
// missingKeyFileStillSends deletes it, and init writes it again before the next test.
QString keyFile()
{
    return rynApplicationFolder() + "/appkeys/jskey.pem";
}

// The raw text of one query item as it went over the wire (before percent-decoding).
QByteArray rawItem(const SimRequest &request, const QByteArray &key)
{
    // With no '?' in the target, indexOf returns -1 and mid(0) takes the whole target, so the
    // search still runs over it.
    const QByteArray query = request.target.mid(request.target.indexOf('?') + 1);
    for (const QByteArray &item : query.split('&')) {
        // An item equal to the key exactly has no '=' at all, which is how a null value travels;
        // an item "data=" carries an empty value. The first match wins, and a null QByteArray
        // means the key is absent.
        if (item == key || item.startsWith(key + '='))
            return item;
    }
    return QByteArray();
}

const QString detailPath = URL_Request_Market_Detail;

} // namespace

// Each private slot is a Qt Test function; init and cleanup wrap every one, and the _data
// functions feed rows to the test of the same name without the suffix.
class TestServerAccess : public QObject
{
    Q_OBJECT

private:
    // Folder for the server's own data; it must stay valid for the server's lifetime, which is why
    // it is a member, and initTestCase fails at once if it could not be created.
    QTemporaryDir serverData;
    std::unique_ptr<SimServer> server;
    // Recreated in init and destroyed in cleanup, so every test starts with no pending replies, no
    // pcKey and a timestamp from the local clock.
    std::unique_ptr<RynServerAccessManager> manager;
    // Every log line of the run, so tests can check what was (and was not) logged.
    std::unique_ptr<LogCapture> log;
    // What the stand-in answers on the paths whose answers the tests choose.
    QJsonObject syncAnswer;
    // Read by the login lambda; init resets it to a refusal (status 0), so a test gets a key only
    // through login().
    QJsonObject loginAnswer;
    // Read by the lambda for detailPath; tests overwrite it to choose the payload, for instance a
    // long text so a truncated body ends mid-JSON.
    QJsonObject detailAnswer;

    // Returns a default-constructed SimRequest when the path was never requested, so field checks
    // then fail rather than index out of range.
    SimRequest lastRequest(const QString &path)
    {
        const QList<SimRequest> requests = server->requestsOf(path);
        return requests.isEmpty() ? SimRequest() : requests.last();
    }

    // The fault's times limits how many requests it hits; tests pass 1 where the path must answer
    // normally on the next request, and the default -1 is handed to the server unchanged.
    void setFault(const QString &path, SimFault::Kind kind, int times = -1)
    {
        SimFault fault = SimFault::of(kind);
        fault.times = times;
        server->setFault(path, fault);
    }

    // The login goes out synchronously, so once this returns the manager has already read the
    // answer and holds the key given here as pcKey.
    void login(const QString &key)
    {
        loginAnswer = QJsonObject{{"status", 1}, {"pcKey", key}};
        manager->sendSynchronizeRynRequest(URL_Request_Action_Login, "{\"tel\":\"1\",\"password\":\"p\"}", {});
    }

private Q_SLOTS:
    // The log capture is created first so that lines from server start-up are caught as well. Port
    // 0 lets the system pick a free port, which baseUrl() then reports. The 1024-bit key sets the
    // RSA block size that parametersTooLongForOneBlock relies on. The three lambdas capture this,
    // so each reply is built when the request arrives from whatever the field holds then; the
    // remaining paths always answer {"status":1}.
    void initTestCase()
    {
        log = std::make_unique<LogCapture>();
        QVERIFY(serverData.isValid());
        SimServerOptions options;
        options.port = 0;
        options.dataFolder = serverData.path();
        options.keyBits = 1024;
        options.publicKeyPath = keyFile();
        server = std::make_unique<SimServer>(options);
        QString error;
        QVERIFY2(server->start(&error), qPrintable(error));
        server->registry().addJson(URL_Request_Sync, [this](const SimRequest &, SimContext &) { return syncAnswer; });
        server->registry().addJson(URL_Request_Action_Login, [this](const SimRequest &, SimContext &) { return loginAnswer; });
        server->registry().addJson(detailPath, [this](const SimRequest &, SimContext &) { return detailAnswer; });
        for (const QString &path : {URL_Request_Action_Trade_Buy, URL_Request_Action_Trade_Sell,
                                    URL_Request_Market_List, URL_Request_Market_Composite,
                                    URL_Request_Collection_Trade, URL_Request_Action_Register,
                                    URL_Request_Cap})
            server->registry().addJson(path, [](const SimRequest &, SimContext &) { return QJsonObject{{"status", 1}}; });
    }

    // Released last, after every test's manager is gone, so their log lines are still captured.
    void cleanupTestCase()
    {
        log.reset();
    }

    // Rewrites the key file only when an earlier test removed it. The default sync answer has
    // status 1, so isConnectedToWeb succeeds unless a test changes it. The manager is pointed at
    // this server's base URL before any request. Clearing the log lines last keeps only what the
    // test itself causes.
    void init()
    {
        QString error;
        if (!QFile::exists(keyFile()))
            QVERIFY2(server->keys().writePublicKey(keyFile(), &error), qPrintable(error));
        server->clearRequests();
        server->clearFaults();
        syncAnswer = QJsonObject{{"status", 1}, {"t", 1700000000}};
        loginAnswer = QJsonObject{{"status", 0}, {"msg", "密码错误"}};
        detailAnswer = QJsonObject{{"status", 1}};
        manager = std::make_unique<RynServerAccessManager>();
        manager->setUrlPrefix(server->baseUrl());
        log->lines.clear();
    }

    // Destroying the manager here ends any reply a test left pending, before the next init creates
    // a new one.
    void cleanup()
    {
        manager.reset();
    }

    // The request as the server receives it: items in order, signed, encrypted parameters.
    void asynchronousRequestReachesTheServer()
    {
        // QMap orders the plain items by key, so "alpha" comes before "zeta" although it was
        // inserted second, and both follow the fixed items callback, data, sign and _.
        QSignalSpy received(manager.get(), &RynServerAccessManager::receivedJson);
        QMap<QString, QString> plain;
        plain.insert("zeta", "1");
        plain.insert("alpha", "a b");
        manager->sendRynRequest(detailPath,
                                "{\"collectionID\":\"12\",\"FromSellBuy\":false,\"timestamp\":5,\"page\":2}",
                                plain);
        QTRY_COMPARE(received.count(), 1);

        const SimRequest request = lastRequest(detailPath);
        // Checks the full order of query keys, including where the plain items go relative to the
        // signed ones.
        QCOMPARE(request.queryKeys(), QStringList({"callback", "data", "sign", "_", "alpha", "zeta"}));
        QCOMPARE(request.queryValue("callback"), detailPath);
        QCOMPARE(request.queryValue("_"), QString("_"));
        QCOMPARE(request.queryValue("alpha"), QString("a b"));
        QVERIFY(request.decrypted);
        QVERIFY(request.signOk);
        // The sender replaces the caller's timestamp 5 with the manager's serverTimestamp, and
        // removes FromSellBuy from what gets encrypted, while collectionID and page pass through
        // unchanged.
        QCOMPARE(request.params.value("timestamp").toDouble(), double(manager->serverTimestamp));
        QVERIFY(!request.params.contains("FromSellBuy"));
        QCOMPARE(request.params.value("collectionID").toString(), QString("12"));
        QCOMPARE(request.params.value("page").toInt(), 2);
        // "/" and "+" of the Base64 text travel as %2F and %2B; the sign covers the unescaped text.
        const QByteArray data = rawItem(request, "data");
        // data.mid(5) drops the "data=" prefix. Replacing %3D by '=' lets the comparison hold
        // whether or not the Base64 padding went over the wire escaped, since escapeForQuery is
        // compared with '=' left as it is.
        QVERIFY(!data.contains('/') && !data.contains('+'));
        const QString base64 = request.queryValue("data");
        QCOMPARE(RynRequestCrypto::escapeForQuery(base64).toUtf8(),
                 QByteArray(data.mid(5)).replace("%3D", "="));
        // The sign is the MD5 hex of the unescaped Base64 text followed by the decimal timestamp,
        // so the server can check it after decoding the query.
        QCOMPARE(request.queryValue("sign"),
                 RynRequestCrypto::md5Hex(base64 + QString::number(manager->serverTimestamp)));
    }

    // A path the stand-in answers with its own simulated market.
    void marketAnswerIsRouted()
    {
        // URL_Request_Collection_Type has no lambda registered in initTestCase; the server answers
        // it from its own market data, and the manager adds serverPrefix and callbackURL to the
        // emitted JSON.
        QSignalSpy received(manager.get(), &RynServerAccessManager::receivedJson);
        manager->sendRynRequest(URL_Request_Collection_Type, "{}", {});
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), URL_Request_Collection_Type);
        const QJsonObject json = objectOf(received.at(0).at(1).toString());
        QCOMPARE(json.value("status").toInt(), 1);
        QCOMPARE(json.value("serverPrefix").toString(), server->baseUrl());
        QCOMPARE(json.value("callbackURL").toString(), URL_Request_Collection_Type);
        QVERIFY(lastRequest(URL_Request_Collection_Type).signOk);
    }

    void escapingCoversBothCharacters()
    {
        // Random padding makes every block different; some carry both "/" and "+".
        int seenBoth = 0;
        // Up to 40 synchronous sends; the loop stops at the first Base64 text holding both
        // characters, and the test fails if none of the 40 did.
        for (int i = 0; i < 40 && seenBoth == 0; ++i) {
            manager->sendSynchronizeRynRequest(detailPath, "{}", {});
            const SimRequest request = lastRequest(detailPath);
            QVERIFY(request.signOk);
            const QString base64 = request.queryValue("data");
            if (base64.contains('/') && base64.contains('+')) {
                ++seenBoth;
                const QByteArray raw = rawItem(request, "data");
                // Both characters must appear in their escaped forms in the raw item, not just one
                // of them.
                QVERIFY(raw.contains("%2F") && raw.contains("%2B"));
            }
        }
        QVERIFY(seenBoth > 0);
    }

    void additionsOnlyForPendingRequests_data()
    {
        // Each row gives the parameters sent, the JSON the server answers and the JSON the
        // asynchronous receiver is expected to see after the manager's additions.
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QJsonObject>("expected");

        // Placeholder for serverPrefix in the expected objects; the test body overwrites it with
        // the server's base URL, which is only known at run time.
        const QString prefix = "PREFIX";
        QTest::newRow("no collection id")
            << "{}" << QJsonObject{{"status", 1}}
            << QJsonObject{{"status", 1}, {"collectionID", ""}, {"callbackURL", detailPath},
                           {"serverPrefix", prefix}, {"FromSellBuy", false}};
        // A numeric collectionID is not recorded, so an empty string is added; FromSellBuy comes
        // out true because the key was present, even with the value 0.
        QTest::newRow("collection id as number is not recorded")
            << "{\"collectionID\":7,\"FromSellBuy\":0}" << QJsonObject{{"status", 1}}
            << QJsonObject{{"status", 1}, {"collectionID", ""}, {"callbackURL", detailPath},
                           {"serverPrefix", prefix}, {"FromSellBuy", true}};
        // When the reply carries its own collectionID, that value is kept and no callbackURL is
        // added, while serverPrefix is replaced even though the reply had one.
        QTest::newRow("reply names its collection")
            << "{\"collectionID\":\"9\"}"
            << QJsonObject{{"status", 1}, {"collectionID", 3}, {"serverPrefix", "x"}}
            << QJsonObject{{"status", 1}, {"collectionID", 3}, {"serverPrefix", prefix},
                           {"FromSellBuy", false}};
        // The additions are made even to a reply with status 0, with the recorded string "9" as
        // collectionID.
        QTest::newRow("recorded collection id")
            << "{\"collectionID\":\"9\"}" << QJsonObject{{"status", 0}}
            << QJsonObject{{"status", 0}, {"collectionID", "9"}, {"callbackURL", detailPath},
                           {"serverPrefix", prefix}, {"FromSellBuy", false}};
    }

    // The asynchronous reply gets the additions described in the rows; a synchronous send of the
    // same parameters comes back exactly as answered. Because the prefix changes right after the
    // asynchronous send, an added serverPrefix equal to the server's URL proves the value was
    // taken when the request was sent.
    void additionsOnlyForPendingRequests()
    {
        QFETCH(QString, parameters);
        QFETCH(QJsonObject, answer);
        QFETCH(QJsonObject, expected);
        expected.insert("serverPrefix", server->baseUrl());
        detailAnswer = answer;

        QSignalSpy received(manager.get(), &RynServerAccessManager::receivedJson);
        manager->sendRynRequest(detailPath, parameters, {});
        // The prefix of the moment of sending, not of the reply.
        manager->setUrlPrefix("http://127.0.0.1:1/elsewhere/");
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), detailPath);
        QCOMPARE(objectOf(received.at(0).at(1).toString()), expected);

        // The same answer to a synchronous request comes as the server sent it.
        manager->setUrlPrefix(server->baseUrl());
        manager->sendSynchronizeRynRequest(detailPath, parameters, {});
        // The synchronous send returns only after emitting, so the count is already 2 without
        // waiting.
        QCOMPARE(received.count(), 2);
        QCOMPARE(objectOf(received.at(1).at(1).toString()), answer);
        // Only the asynchronous sender takes "FromSellBuy" out of the parameters.
        QCOMPARE(lastRequest(detailPath).params.contains("FromSellBuy"), parameters.contains("FromSellBuy"));
        // The first request for the path was the asynchronous one, which never carries
        // FromSellBuy, while the synchronous one keeps it whenever the parameters had it.
        QVERIFY(!server->requestsOf(detailPath).first().params.contains("FromSellBuy"));
    }

    // An empty parameter string still gets sent and answered. The log shows the plain item names
    // but not the password value, even though "hunter2" reaches the server unmasked in the query.
    void synchronousSenderLogsPlainParametersMasked()
    {
        QMap<QString, QString> plain;
        plain.insert("collectionIDs", "[\"12\",\"34\"]");
        plain.insert("password", "hunter2");
        QCOMPARE(manager->sendSynchronizeRynRequest(detailPath, "", plain).kind(), RynSyncOutcome::Answered);
        QVERIFY(log->contains("send plain parament:"));
        QVERIFY(log->contains("collectionIDs"));
        QVERIFY(!log->contains("hunter2"));
        QCOMPARE(lastRequest(detailPath).queryValue("password"), QString("hunter2"));
    }

    // The first asynchronous request carries no pcKey; the refused login that follows uses the
    // default init answer of status 0 and leaves pcKey empty.
    void loginKeyTravelsOnlyAfterAGoodLogin()
    {
        manager->sendRynRequest(detailPath, "{}", {});
        QTRY_COMPARE(server->requestsOf(detailPath).size(), 1);
        QVERIFY(!lastRequest(detailPath).hasQueryItem("pcKey"));

        manager->sendSynchronizeRynRequest(URL_Request_Action_Login, "{}", {}); // refused login
        QVERIFY(manager->pcKey.isEmpty());

        login("a1b2c3");
        // The first asynchronous detail request must have ended first, or the duplicate guard
        // would drop the next one on the same path.
        QTRY_VERIFY(manager->pendingReplies.isEmpty());
        manager->sendRynRequest(detailPath, "{}", {});
        QTRY_COMPARE(server->requestsOf(detailPath).size(), 2);
        // Once set, pcKey goes out right after callback and before data, and on both asynchronous
        // and synchronous sends.
        QCOMPARE(lastRequest(detailPath).queryKeys(),
                 QStringList({"callback", "pcKey", "data", "sign", "_"}));
        QCOMPARE(lastRequest(detailPath).queryValue("pcKey"), QString("a1b2c3"));
        manager->sendSynchronizeRynRequest(URL_Request_Sync, "{}", {});
        QCOMPARE(lastRequest(URL_Request_Sync).queryValue("pcKey"), QString("a1b2c3"));

        // A good login answer without a key takes the key away again.
        loginAnswer = QJsonObject{{"status", 1}};
        manager->sendSynchronizeRynRequest(URL_Request_Action_Login, "{}", {});
        manager->sendSynchronizeRynRequest(URL_Request_Sync, "{}", {});
        QVERIFY(!lastRequest(URL_Request_Sync).hasQueryItem("pcKey"));
    }

    void duplicateGuardFreedAfterEveryEnd_data()
    {
        // 0 is a normal reply, 1 an HTTP error, 2 a body without JSON, 3 a request that gets no
        // answer and is ended by clearAllRequest.
        QTest::addColumn<int>("ending");
        QTest::newRow("reply") << 0;
        QTest::newRow("http error") << 1;
        QTest::newRow("reply without json") << 2;
        QTest::newRow("abort") << 3;
    }

    // Each fault hits only one request, so the final send on the same path is answered normally.
    // The second send is dropped while the first is pending, which is why the server sees one
    // request and it carries collectionID "1". After any of the four endings the guard is gone and
    // a new send reaches the server.
    void duplicateGuardFreedAfterEveryEnd()
    {
        QFETCH(int, ending);
        if (ending == 1)
            setFault(detailPath, SimFault::HttpError, 1);
        if (ending == 2)
            setFault(detailPath, SimFault::Garbage, 1);
        if (ending == 3)
            setFault(detailPath, SimFault::NoAnswer, 1);

        manager->sendRynRequest(detailPath, "{\"collectionID\":\"1\"}", {});
        manager->sendRynRequest(detailPath, "{\"collectionID\":\"2\"}", {}); // same path: dropped
        QCOMPARE(manager->pendingReplies.size(), 1);
        QTRY_COMPARE(server->requestsOf(detailPath).size(), 1);
        // A request that never gets an answer leaves the guard held until it is aborted.
        if (ending == 3)
            manager->clearAllRequest();
        QTRY_VERIFY(manager->pendingReplies.isEmpty());
        QCOMPARE(server->requestsOf(detailPath).size(), 1);
        QCOMPARE(lastRequest(detailPath).params.value("collectionID").toString(), QString("1"));

        manager->sendRynRequest(detailPath, "{}", {});
        QTRY_COMPARE(server->requestsOf(detailPath).size(), 2);
    }

    // While receivedJson for detailPath is being handled, the path still counts as pending, so the
    // send from inside the receiver is dropped: resent reaches 1 but the server sees a single
    // request.
    void receiverCannotResendThePathItIsHandling()
    {
        int resent = 0;
        connect(manager.get(), &RynServerAccessManager::receivedJson, this, [&](const QString &key) {
            if (key == detailPath && resent++ == 0)
                manager->sendRynRequest(detailPath, "{}", {});
        });
        manager->sendRynRequest(detailPath, "{}", {});
        QTRY_VERIFY(resent == 1 && manager->pendingReplies.isEmpty());
        QCOMPARE(server->requestsOf(detailPath).size(), 1);
    }

    // A receiver runs a box's event loop inside the handling of an answer, and the request is
    // given up meanwhile (every request cleared, its path cleared, a new login): the answer
    // outlives the box, goes once its handling is over, and is not told as lost.
    void answerOutlivesABoxOpenInItsHandling_data()
    {
        // Each row names the way the request is given up while the nested loop runs:
        // clearAllRequest, clearPendingRequestsOf for its path, or a new login.
        QTest::addColumn<QString>("givingUp");
        QTest::newRow("every request cleared") << "all";
        QTest::newRow("its path cleared") << "path";
        QTest::newRow("a new login") << "login";
    }
    // The QPointer goes null once the reply object is deleted. aliveAfterBox records that the
    // reply survived the nested QEventLoop even though it was given up inside it. No
    // signal_queryLost is emitted, and afterwards the path accepts a new request.
    void answerOutlivesABoxOpenInItsHandling()
    {
        QFETCH(QString, givingUp);
        // An account path: a new login gives it up.
        const QString path = URL_Request_Cap;
        QPointer<QNetworkReply> reply;
        int handled = 0;
        bool aliveAfterBox = false;
        QSignalSpy lost(manager.get(), &RynServerAccessManager::signal_queryLost);
        connect(manager.get(), &RynServerAccessManager::receivedJsonObject, this, [&](const QString &key) {
            // Only the first receivedJsonObject for this path opens the nested loop; handled
            // counts calls so a second delivery would fail the test.
            if (key != path || handled++ > 0)
                return;
            QEventLoop box;
            QTimer::singleShot(0, &box, [&] {
                if (givingUp == "all")
                    manager->clearAllRequest();
                else if (givingUp == "path")
                    manager->clearPendingRequestsOf(path);
                else
                    login("a-new-key");
                // Long enough for what the giving up scheduled to run in the box's loop.
                QTimer::singleShot(50, &box, &QEventLoop::quit);
            });
            box.exec();
            aliveAfterBox = !reply.isNull();
        });
        manager->sendRynRequest(path, "{}", {});
        // The manager keys pendingReplies by reply object; the first key is the one just sent.
        reply = manager->pendingReplies.keys().value(0);
        QVERIFY(reply);
        QTRY_VERIFY(reply.isNull());
        QCOMPARE(handled, 1);
        QVERIFY(aliveAfterBox);
        QCOMPARE(lost.count(), 0);
        QVERIFY(manager->pendingReplies.isEmpty());
        manager->sendRynRequest(path, "{}", {});
        QTRY_COMPARE(server->requestsOf(path).size(), 2);
    }

    // With baseUrl("rz2") the server records the request under the board name "rz2".
    void prefixIsUsedAsGiven()
    {
        manager->setUrlPrefix(server->baseUrl("rz2"));
        manager->sendSynchronizeRynRequest(detailPath, "{}", {});
        QCOMPARE(lastRequest(detailPath).board, QString("rz2"));

        // No slash is added between prefix and path.
        manager->setUrlPrefix(server->baseUrl() + "rz");
        manager->sendSynchronizeRynRequest(detailPath, "{}", {});
        // baseUrl() plus "rz" joined directly to "market/detail.html" yields the target
        // "/rzmarket/detail.html", showing the prefix ends in "/" and nothing is inserted.
        QVERIFY(server->requests().last().target.startsWith("/rzmarket/detail.html?callback="));
    }

    // Two sends on URL_Request_Collection_Trade with the same collectionID are both kept pending,
    // unlike detailPath. Replies may arrive in either order, so the FromSellBuy values are sorted
    // before they are compared with one false and one true.
    void quoteRequestsAreNeverDropped()
    {
        QSignalSpy received(manager.get(), &RynServerAccessManager::receivedJson);
        manager->sendRynRequest(URL_Request_Collection_Trade, "{\"collectionID\":\"5\"}", {});
        manager->sendRynRequest(URL_Request_Collection_Trade, "{\"collectionID\":\"5\",\"FromSellBuy\":true}", {});
        QCOMPARE(manager->pendingReplies.size(), 2);
        QTRY_COMPARE(received.count(), 2);
        QList<bool> fromSellBuy;
        for (const auto &arguments : received)
            fromSellBuy << objectOf(arguments.at(1).toString()).value("FromSellBuy").toBool();
        std::sort(fromSellBuy.begin(), fromSellBuy.end());
        QCOMPARE(fromSellBuy, QList<bool>({false, true}));
    }

    // The asynchronous sync request hangs because of the fault, yet isConnectedToWeb still sends
    // its own request and gets an answer: the server sees two requests while the hung one stays
    // pending until clearAllRequest.
    void synchronousRequestIgnoresThePendingOne()
    {
        setFault(URL_Request_Sync, SimFault::NoAnswer, 1);
        manager->sendRynRequest(URL_Request_Sync, "{}", {});
        QTRY_COMPARE(server->requestsOf(URL_Request_Sync).size(), 1);
        QVERIFY(manager->isConnectedToWeb());
        QCOMPARE(server->requestsOf(URL_Request_Sync).size(), 2);
        QCOMPARE(manager->pendingReplies.size(), 1);
        manager->clearAllRequest();
    }

    // serverTimestamp starts within 2 seconds of the local clock and does not tick yet. A sync
    // answer with status 0 logs the disconnected line and leaves the clock and the timestamp sent
    // with later requests unchanged. A status 1 answer sets the clock from "t", starts syncTimer,
    // and one tick later it reads t plus 1. An asynchronous sync answer moves it again, and a
    // later status-0 answer leaves the timer running.
    void clockFrozenUntilTheFirstGoodAnswerThenTicking()
    {
        const quint32 start = manager->serverTimestamp;
        QVERIFY(qAbs(qint64(start) - QDateTime::currentSecsSinceEpoch()) <= 2);
        QVERIFY(!manager->syncTimer->isActive());

        syncAnswer = QJsonObject{{"status", 0}, {"t", 1600000000}};
        QVERIFY(!manager->isConnectedToWeb());
        QVERIFY(log->contains("==============未连接============"));
        QCOMPARE(manager->serverTimestamp, start);
        manager->sendSynchronizeRynRequest(detailPath, "{}", {});
        QCOMPARE(lastRequest(detailPath).params.value("timestamp").toDouble(), double(start));
        QCOMPARE(lastRequest(URL_Request_Sync).params.value("timestamp").toDouble(), double(start));

        syncAnswer = QJsonObject{{"status", 1}, {"t", 1600000000}};
        QVERIFY(manager->isConnectedToWeb());
        QVERIFY(log->contains("==============已连接============"));
        QCOMPARE(manager->serverTimestamp, 1600000000u);
        QVERIFY(manager->syncTimer->isActive());
        // QTRY_COMPARE polls for up to its default timeout, enough for one tick of syncTimer.
        QTRY_COMPARE(manager->serverTimestamp, 1600000001u);

        syncAnswer = QJsonObject{{"status", 1}, {"t", 1650000000}};
        manager->sendRynRequest(URL_Request_Sync, "{}", {});
        QTRY_COMPARE(manager->serverTimestamp, 1650000000u);
        QTRY_COMPARE(manager->serverTimestamp, 1650000001u);
        manager->sendSynchronizeRynRequest(detailPath, "{}", {});
        // Compared with >= because more ticks may pass before the request is built.
        QVERIFY(lastRequest(detailPath).params.value("timestamp").toDouble() >= 1650000001);

        // A bad answer leaves the clock running from where it is.
        syncAnswer = QJsonObject{{"status", 0}};
        QVERIFY(!manager->isConnectedToWeb());
        QVERIFY(manager->serverTimestamp >= 1650000001u);
        QVERIFY(manager->syncTimer->isActive());
    }

    void syncTimeMustBeAPositiveWholeNumber_data()
    {
        // Each row answers status 1 with a "t" that is not a positive whole number fitting 32
        // bits: 1e12 exceeds the quint32 range, 1700000000.5 has a fraction.
        QTest::addColumn<QJsonObject>("answer");
        QTest::newRow("string") << QJsonObject{{"status", 1}, {"t", "1700000000"}};
        QTest::newRow("missing") << QJsonObject{{"status", 1}};
        QTest::newRow("zero") << QJsonObject{{"status", 1}, {"t", 0}};
        QTest::newRow("negative") << QJsonObject{{"status", 1}, {"t", -5}};
        QTest::newRow("fraction") << QJsonObject{{"status", 1}, {"t", 1700000000.5}};
        QTest::newRow("beyond 32 bits") << QJsonObject{{"status", 1}, {"t", 1e12}};
        QTest::newRow("null") << QJsonObject{{"status", 1}, {"t", QJsonValue()}};
    }

    // Status 1 still counts as connected, but the clock is neither set nor started by a "t" the
    // manager rejects.
    void syncTimeMustBeAPositiveWholeNumber()
    {
        QFETCH(QJsonObject, answer);
        const quint32 start = manager->serverTimestamp;
        syncAnswer = answer;
        QVERIFY(manager->isConnectedToWeb());
        QCOMPARE(manager->serverTimestamp, start);
        QVERIFY(!manager->syncTimer->isActive());
    }

    // Without a times limit the HTTP error hits this sync request. The failure is logged with the
    // path and the disconnected line, and nothing is emitted on receivedJson.
    void networkErrorOfSyncClearsTheConnection()
    {
        QVERIFY(manager->isConnectedToWeb());
        setFault(URL_Request_Sync, SimFault::HttpError);
        QSignalSpy received(manager.get(), &RynServerAccessManager::receivedJson);
        QVERIFY(!manager->isConnectedToWeb());
        QCOMPARE(received.count(), 0);
        QVERIFY(log->contains("ping not ok"));
        QVERIFY(log->contains(" Error: sync.html\n"));
        QVERIFY(log->contains("==============未连接============"));
    }

    // Without the key file the request is still sent: data has a null value, so the raw item is
    // "data" without "=". The sign is then the MD5 of the timestamp alone, and the server, unable
    // to decrypt, refuses it, so isConnectedToWeb returns false.
    void missingKeyFileStillSends()
    {
        QVERIFY(QFile::remove(keyFile()));
        const bool connected = manager->isConnectedToWeb();
        const SimRequest request = lastRequest(URL_Request_Sync);
        QVERIFY(!request.decrypted);
        QVERIFY(!connected); // the stand-in refuses what it cannot decrypt
        QCOMPARE(rawItem(request, "data"), QByteArray("data")); // a null value: no "="
        QCOMPARE(request.queryValue("sign"),
                 RynRequestCrypto::md5Hex(QString::number(manager->serverTimestamp)));
        QVERIFY(log->contains("key file missing: " + keyFile()));
    }

    // The 200 characters plus the JSON around them make 211 bytes, more than the 117 the log names
    // for the 1024-bit key from initTestCase. The sender then sends data as an empty value, signs
    // only the timestamp, and logs the path without the parameter text.
    void parametersTooLongForOneBlock()
    {
        const QString secret = QString(200, QLatin1Char('s'));
        manager->sendSynchronizeRynRequest(detailPath, "{\"note\":\"" + secret + "\"}", {});
        const SimRequest request = lastRequest(detailPath);
        QCOMPARE(rawItem(request, "data"), QByteArray("data=")); // empty, not null
        QCOMPARE(request.queryValue("sign"),
                 RynRequestCrypto::md5Hex(QString::number(manager->serverTimestamp)));
        QVERIFY(log->contains("parameters of market/detail.html too long for one RSA block"));
        QVERIFY(log->contains("the key takes 117"));
        QVERIFY(!log->contains(secret));
    }

    // With nothing pending, clearAllRequest logs no abort line. Two hung requests are then aborted
    // together: pendingReplies empties at once, each abort is logged with its path and an error
    // line, and no receivedJson follows even after the event loop runs. The faults hit once, so
    // the list path answers the next send.
    void clearAllRequestAbortsEveryPendingRequest()
    {
        manager->clearAllRequest();
        QVERIFY(!log->contains("abort old request"));

        setFault(detailPath, SimFault::NoAnswer, 1);
        setFault(URL_Request_Market_List, SimFault::NoAnswer, 1);
        QSignalSpy received(manager.get(), &RynServerAccessManager::receivedJson);
        manager->sendRynRequest(detailPath, "{}", {});
        manager->sendRynRequest(URL_Request_Market_List, "{}", {});
        QTRY_COMPARE(server->requests().size(), 2);
        manager->clearAllRequest();
        QVERIFY(manager->pendingReplies.isEmpty());
        QVERIFY(log->contains("abort old request market/list.html"));
        QVERIFY(log->contains(" Error: market/list.html\n"));
        QCoreApplication::processEvents();
        QCOMPARE(received.count(), 0);

        manager->sendRynRequest(URL_Request_Market_List, "{}", {});
        QTRY_COMPARE(received.count(), 1);
    }

    // The stand-in's misbehaviours: no crash, emitted only where a JSON call came, path free again.
    void faultModes_data()
    {
        // fault is a SimFault::Kind, emittedKey the key receivedJson is expected to carry (empty
        // for none), and outcome the RynSyncOutcome kind of the synchronous send in the same
        // fault.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("emittedKey");
        QTest::addColumn<int>("outcome");

        QTest::newRow("no answer") << int(SimFault::NoAnswer) << detailPath << "" << int(RynSyncOutcome::TimedOut);
        QTest::newRow("http error") << int(SimFault::HttpError) << detailPath << "" << int(RynSyncOutcome::NetworkError);
        QTest::newRow("garbage") << int(SimFault::Garbage) << detailPath << "" << int(RynSyncOutcome::Unreadable);
        QTest::newRow("nothing inside") << int(SimFault::NoJson) << detailPath << "" << int(RynSyncOutcome::Unreadable);
        // A composite reply without JSON is still emitted, as {"status":0}, and a synchronous send
        // counts it as answered.
        QTest::newRow("composite, nothing inside") << int(SimFault::NoJson) << URL_Request_Market_Composite
                                                   << URL_Request_Market_Composite << int(RynSyncOutcome::Answered);
        // With a wrong callback name the reply is emitted under "wrong.html", while callbackURL in
        // the JSON still names the path that was requested.
        QTest::newRow("wrong callback") << int(SimFault::WrongCallback) << detailPath << "wrong.html" << int(RynSyncOutcome::Answered);
        QTest::newRow("truncated") << int(SimFault::Truncated) << detailPath << "" << int(RynSyncOutcome::Unreadable);
        QTest::newRow("parenthesis in a string") << int(SimFault::ParenInString) << detailPath << detailPath << int(RynSyncOutcome::Answered);
    }

    // Each row runs three rounds on one path: an asynchronous send under the fault, checking what
    // is emitted and that pendingReplies empties; a clean send showing the path is free again; and
    // a synchronous send under the fault whose outcome must match the row, with isLost true for
    // every outcome except Answered.
    void faultModes()
    {
        QFETCH(int, fault);
        QFETCH(QString, path);
        QFETCH(QString, emittedKey);
        QFETCH(int, outcome);

        // Short only where the answer never comes: every other reply, however slow the
        // machine, ends before the time limit.
        if (SimFault::Kind(fault) == SimFault::NoAnswer)
            manager->setRequestTimeout(300);
        // Long enough that a body cut in half ends inside the JSON.
        detailAnswer = QJsonObject{{"status", 1}, {"text", QString(80, 'x')}};
        setFault(path, SimFault::Kind(fault), 1);
        QSignalSpy received(manager.get(), &RynServerAccessManager::receivedJson);
        manager->sendRynRequest(path, "{}", {});
        QTRY_VERIFY(manager->pendingReplies.isEmpty());
        QCOMPARE(received.count(), emittedKey.isEmpty() ? 0 : 1);
        if (!emittedKey.isEmpty()) {
            QCOMPARE(received.at(0).at(0).toString(), emittedKey);
            const QJsonObject json = objectOf(received.at(0).at(1).toString());
            if (path == URL_Request_Market_Composite) {
                QCOMPARE(received.at(0).at(1).toString(), QString("{\"status\":0}"));
            } else {
                QCOMPARE(json.value("callbackURL").toString(), path);
                QCOMPARE(json.value("status").toInt(), 1);
            }
            if (SimFault::Kind(fault) == SimFault::ParenInString)
                QCOMPARE(json.value("remark").toString().toUtf8(), SimFault::parenRemark());
        }
        if (SimFault::Kind(fault) == SimFault::NoAnswer)
            QVERIFY(log->contains("no answer within 300 ms: " + path));

        // The path is free again.
        manager->setRequestTimeout(RynServerAccessManager::defaultRequestTimeoutMs);
        manager->sendRynRequest(path, "{}", {});
        QTRY_COMPARE(received.count(), emittedKey.isEmpty() ? 1 : 2);

        // A synchronous request ends the same way and says how.
        if (SimFault::Kind(fault) == SimFault::NoAnswer)
            manager->setRequestTimeout(300);
        setFault(path, SimFault::Kind(fault), 1);
        const RynSyncOutcome result = manager->sendSynchronizeRynRequest(path, "{}", {});
        QCOMPARE(int(result.kind()), outcome);
        QCOMPARE(result.isLost(), outcome != int(RynSyncOutcome::Answered));
    }

    // The first buy gets no answer and a 500 ms limit. While it waits, the zero-delay timer fires
    // the lambda, so the second buy is refused without reaching the server, a sell on another
    // action path is not refused, and the sync path is answered. After the first has timed out, a
    // new buy is sent and answered.
    void waitingActionIsNotSentTwice()
    {
        manager->setRequestTimeout(500);
        setFault(URL_Request_Action_Trade_Buy, SimFault::NoAnswer, 1);
        RynSyncOutcome second;
        RynSyncOutcome otherAction;
        RynSyncOutcome sync;
        QTimer::singleShot(0, this, [&]() {
            // Only the first buy is meant to run out of time; the rest are answered however
            // slow the machine.
            manager->setRequestTimeout(RynServerAccessManager::defaultRequestTimeoutMs);
            second = manager->sendSynchronizeRynRequest(URL_Request_Action_Trade_Buy, "{}", {});
            otherAction = manager->sendSynchronizeRynRequest(URL_Request_Action_Trade_Sell, "{}", {});
            sync = manager->sendSynchronizeRynRequest(URL_Request_Sync, "{}", {});
        });
        const RynSyncOutcome first = manager->sendSynchronizeRynRequest(URL_Request_Action_Trade_Buy, "{}", {});
        QCOMPARE(first.kind(), RynSyncOutcome::TimedOut);
        QCOMPARE(second.kind(), RynSyncOutcome::Refused);
        QVERIFY(!second.isLost());
        QVERIFY(otherAction.kind() != RynSyncOutcome::Refused);
        QCOMPARE(sync.kind(), RynSyncOutcome::Answered);
        QCOMPARE(server->requestsOf(URL_Request_Action_Trade_Buy).size(), 1);

        // Once the first has ended the action can be sent again.
        const RynSyncOutcome again = manager->sendSynchronizeRynRequest(URL_Request_Action_Trade_Buy, "{}", {});
        QCOMPARE(again.kind(), RynSyncOutcome::Answered);
        QCOMPARE(server->requestsOf(URL_Request_Action_Trade_Buy).size(), 2);
    }

    // Once its reply is in, an action no longer waits: a listener that acts on the result
    // (a retry, the next parked order) is sent, not refused.
    void answeredActionCanBeSentAgainFromItsListener()
    {
        // Set to NetworkError first so that a listener that never sends leaves a failing value.
        RynSyncOutcome fromListener(RynSyncOutcome::NetworkError);
        int heard = 0;
        connect(manager.get(), &RynServerAccessManager::receivedJson, this, [&](const QString &key) {
            if (key == URL_Request_Action_Trade_Buy && heard++ == 0)
                fromListener = manager->sendSynchronizeRynRequest(URL_Request_Action_Trade_Buy, "{}", {});
        });
        const RynSyncOutcome first = manager->sendSynchronizeRynRequest(URL_Request_Action_Trade_Buy, "{}", {});
        QCOMPARE(first.kind(), RynSyncOutcome::Answered);
        QCOMPARE(fromListener.kind(), RynSyncOutcome::Answered);
        // heard is 2 because the listener hears the first reply and the reply to the send it made
        // itself, but sends only on the first.
        QCOMPARE(heard, 2);
        QCOMPARE(server->requestsOf(URL_Request_Action_Trade_Buy).size(), 2);
    }

    // Asynchronous user actions hear back too when their reply never comes.
    void lostAsynchronousActionIsReported_data()
    {
        // lostAs is the RynSyncOutcome kind carried by signal_requestLost, or -1 when no signal is
        // expected; fault -1 means the request hangs and is then cleared.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("lostAs");

        const QString reg = URL_Request_Action_Register;
        QTest::newRow("answered") << reg << int(SimFault::None) << -1;
        QTest::newRow("http error") << reg << int(SimFault::HttpError) << int(RynSyncOutcome::NetworkError);
        QTest::newRow("no answer") << reg << int(SimFault::NoAnswer) << int(RynSyncOutcome::TimedOut);
        QTest::newRow("truncated") << reg << int(SimFault::Truncated) << int(RynSyncOutcome::Unreadable);
        QTest::newRow("cleared") << reg << -1 << int(RynSyncOutcome::Cancelled);
        // detailPath is not an action path, so even an HTTP error there gives no
        // signal_requestLost.
        QTest::newRow("not an action") << detailPath << int(SimFault::HttpError) << -1;
    }

    // Each row sends one request and waits until it has ended. An answered action and a non-action
    // path give no signal; otherwise exactly one signal names the path and the outcome:
    // NetworkError, TimedOut with a 300 ms limit, Unreadable for a cut body, Cancelled after
    // clearAllRequest.
    void lostAsynchronousActionIsReported()
    {
        QFETCH(QString, path);
        QFETCH(int, fault);
        QFETCH(int, lostAs);

        if (lostAs == int(RynSyncOutcome::TimedOut))
            manager->setRequestTimeout(300);
        if (fault >= 0)
            setFault(path, SimFault::Kind(fault), 1);
        else
            setFault(path, SimFault::NoAnswer, 1);
        QSignalSpy lost(manager.get(), &RynServerAccessManager::signal_requestLost);
        manager->sendRynRequest(path, "{\"tel\":\"1\"}", {});
        QTRY_COMPARE(server->requestsOf(path).size(), 1);
        if (fault < 0)
            manager->clearAllRequest();
        QTRY_VERIFY(manager->pendingReplies.isEmpty());
        if (lostAs < 0) {
            QCOMPARE(lost.count(), 0);
            return;
        }
        QCOMPARE(lost.count(), 1);
        QCOMPARE(lost.at(0).at(0).toString(), path);
        QCOMPARE(int(lost.at(0).at(1).value<RynSyncOutcome>().kind()), lostAs);
    }

    // What anyone on the path could answer in the server's place: unreadable, with a log line
    // naming the path, and a user action still hears back.
    void refusedRepliesAreUnreadable_data()
    {
        // json is the body put inside the callback parentheses, and logged the line expected for
        // its refusal.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("logged");

        const QString reg = URL_Request_Action_Register;
        const QString repeated = "reply with a repeated key, read as unreadable: ";
        QTest::newRow("repeated key") << reg << QByteArray(R"({"status":1,"x":[1],"x":0})")
                                      << repeated + reg + " x";
        QTest::newRow("repeated key in a row")
            << detailPath << QByteArray(R"({"status":1,"list":[{"id":1},{"id":[2],"id":3}]})")
            << repeated + detailPath + " id";
        // One byte of padding beyond RynReplyJson::maxReplyBytes with the JSON around it. The
        // logged size is the whole body: path, '(', the JSON and ')', hence the path length plus
        // the JSON length plus 2.
        const QByteArray huge = "{\"status\":1,\"pad\":\"" + QByteArray(int(RynReplyJson::maxReplyBytes), 'x') + "\"}";
        QTest::newRow("larger than any reply")
            << reg << huge
            << "reply too large, read as unreadable: " + reg + " "
                   + QString::number(reg.size() + huge.size() + 2) + " bytes";
    }

    // The raw fault replaces the whole body with path(json). Neither receivedJson nor
    // receivedJsonObject is emitted, the refusal is logged, and only a path in actionPaths gets
    // signal_requestLost with Unreadable. The fault still holds for the synchronous send after
    // that, and only after clearFaults is a synchronous send answered and emitted.
    void refusedRepliesAreUnreadable()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, json);
        QFETCH(QString, logged);

        server->setFault(path, SimFault::raw(path.toUtf8() + '(' + json + ')'));
        QSignalSpy text(manager.get(), &RynServerAccessManager::receivedJson);
        QSignalSpy object(manager.get(), &RynServerAccessManager::receivedJsonObject);
        QSignalSpy lost(manager.get(), &RynServerAccessManager::signal_requestLost);
        manager->sendRynRequest(path, "{}", {});
        QTRY_VERIFY(manager->pendingReplies.isEmpty());
        QCOMPARE(text.count(), 0);
        QCOMPARE(object.count(), 0);
        QVERIFY2(log->contains(logged), qPrintable(logged));
        if (actionPaths.contains(path)) {
            QCOMPARE(lost.count(), 1);
            QCOMPARE(lost.at(0).at(1).value<RynSyncOutcome>().kind(), RynSyncOutcome::Unreadable);
        } else {
            QCOMPARE(lost.count(), 0);
        }
        QCOMPARE(manager->sendSynchronizeRynRequest(path, "{}", {}).kind(), RynSyncOutcome::Unreadable);

        server->clearFaults();
        QCOMPARE(manager->sendSynchronizeRynRequest(path, "{}", {}).kind(), RynSyncOutcome::Answered);
        QCOMPARE(text.count(), 1);
    }

    // Qt's parser never frees the earlier value of a key repeated in one object when that
    // value is an array or object; such replies are refused before parsing, so memory stays flat.
    void repeatedKeysLeaveMemoryFlat()
    {
        QByteArray numbers;
        for (int i = 0; i < 20000; ++i)
            numbers += QByteArray::number(i) + ',';
        numbers.chop(1);
        // The array comes first and is then overwritten by 0 under the same key, the case the
        // comment above describes.
        const QByteArray json = "{\"status\":1,\"list\":[" + numbers + "],\"list\":0}";
        server->setFault(detailPath, SimFault::raw(detailPath.toUtf8() + '(' + json + ')'));
        // Twenty warm-up sends before the first reading, so growth from start-up of the path is
        // not counted.
        for (int i = 0; i < 20; ++i)
            manager->sendSynchronizeRynRequest(detailPath, "{}", {});

        const qint64 before = residentBytes();
        QVERIFY(before > 0);
        int unreadable = 0;
        for (int i = 0; i < 300; ++i)
            unreadable += manager->sendSynchronizeRynRequest(detailPath, "{}", {}).kind() == RynSyncOutcome::Unreadable;
        // Each parsed list would keep about 320 KB: some 90 MB over these replies.
        const qint64 grown = residentBytes() - before;
        // All 300 replies must be refused as unreadable, and resident memory may grow by less than
        // 16 MB over them.
        QVERIFY2(grown < 16 * 1024 * 1024, qPrintable(QString::number(grown)));
        QCOMPARE(unreadable, 300);
    }

    void registersTheRecordTypes()
    {
        // QMetaType::type looks each name up as registered by name; an unregistered one yields
        // UnknownType, and the failure message is the name.
        for (const char *name : {"RynQzBriefInfo", "RynQzTopFive", "RynQzProItem", "RynQzGatherItem",
                                 "RynQzGatherInfo", "RynServerReplyParament", "RYNQZBankCard",
                                 "RYNQZOpenApplyItem", "RynQzDealItem",
                                 "RynQzMyAcount", "RynQzObject", "RynQzRevokeItem", "RynQzCapInfo",
                                 "RynQzCapItem", "RynQzApplyItem", "RynQzMoneyFlowItem",
                                 "RynQzDealRecordItem"})
            QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
        // A second manager registers nothing twice.
        RynServerAccessManager second;
        // Constructing a second manager must leave RynQzObject's id by name equal to the id from
        // qMetaTypeId.
        QCOMPARE(QMetaType::type("RynQzObject"), qMetaTypeId<RynQzObject>());
    }

    void defaultTimeLimit()
    {
        // The fresh manager from init starts at defaultRequestTimeoutMs, which must be positive
        // and at most 30 seconds.
        QCOMPARE(manager->requestTimeout(), RynServerAccessManager::defaultRequestTimeoutMs);
        QVERIFY(manager->requestTimeout() > 0 && manager->requestTimeout() <= 30000);
    }

    // No login key, password or code in any log line, network error lines included.
    void secretsNeverReachTheLog()
    {
        // After login the HTTP error line for detailPath shows pcKey as "***".
        login("5ec2e7c0ffee");
        setFault(detailPath, SimFault::HttpError, 1);
        manager->sendRynRequest(detailPath, "{}", {});
        QTRY_VERIFY(manager->pendingReplies.isEmpty());
        QVERIFY(log->contains(" Error: market/detail.html\n"));
        QVERIFY(log->contains("pcKey=***"));

        // A login answer cut short is logged as a body without JSON.
        // Keys come sorted, so the key stands in the half that arrives.
        loginAnswer = QJsonObject{{"pcKey", "0123456789abcdef0123456789abcdef"}, {"status", 1},
                                  {"zz", QString(60, 'x')}};
        // The cut login body is logged as a body without JSON, and pcKey ends up empty rather than
        // keeping the key from the earlier login.
        setFault(URL_Request_Action_Login, SimFault::Truncated, 1);
        manager->sendSynchronizeRynRequest(URL_Request_Action_Login, "{\"password\":\"pw\"}", {});
        QVERIFY(log->contains("Critical Json: "));
        // Nothing is taken from the cut answer, and the earlier login's key is given up, as
        // the server may have ended its session.
        QCOMPARE(manager->pcKey, QString());

        // Scans every captured line of this test, not only the error lines.
        for (const QString &line : qAsConst(log->lines)) {
            QVERIFY2(!line.contains("5ec2e7c0ffee"), qPrintable(line));
            QVERIFY2(!line.contains("0123456789abcdef"), qPrintable(line));
        }
    }

    // Called directly with two errors, it logs one line that starts with ':' and joins each
    // error's errorString with a leading ':'; lines from elsewhere are filtered by that first
    // character.
    void sslErrorsMakeOneLine()
    {
        manager->receivedSSLErrorsInReply({QSslError(QSslError::CertificateExpired),
                                           QSslError(QSslError::HostNameMismatch)});
        QStringList lines;
        for (const QString &line : qAsConst(log->lines)) {
            if (line.startsWith(':'))
                lines << line;
        }
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first(), ":" + QSslError(QSslError::CertificateExpired).errorString() + ":"
                                       + QSslError(QSslError::HostNameMismatch).errorString());
    }
};

// Runs the tests without a GUI application object; the moc include supplies the meta-object code
// for the class defined in this .cpp file.
QTEST_GUILESS_MAIN(TestServerAccess)
#include "tst_serveraccess.moc"
