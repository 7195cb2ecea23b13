#include "simclock.h"
#include "simfault.h"
#include "simkeypair.h"
#include "simserver.h"
#include "simtestclient.h"

#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestSimProtocol : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SimServer> m_server;
    std::unique_ptr<SimTestClient> m_client;
    const QDateTime m_start = SimClock::cstDateTime(QDate(2026, 12, 14), QTime(10, 30));

    QString base(const QString& board = QString()) const { return m_server->baseUrl(board); }

    QByteArray rawExchange(const QByteArray& bytes, int expectedAnswers)
    {
        return rawReads(bytes, expectedAnswers).join();
    }

    // The answer as it came in, one entry per read.
    QList<QByteArray> rawReads(const QByteArray& bytes, int expectedAnswers)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        if (!socket.waitForConnected(5000))
            return {};
        socket.write(bytes);
        QList<QByteArray> reads;
        QByteArray answer;
        QElapsedTimer timer;
        timer.start();
        while (answer.count("HTTP/1.1 ") < expectedAnswers && timer.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (socket.bytesAvailable() || socket.waitForReadyRead(20)) {
                reads.append(socket.readAll());
                answer += reads.last();
            }
        }
        return reads;
    }

    QByteArray rawRequest(const QString& path) const
    {
        const QUrl url = m_client->signedUrl(QStringLiteral("http://h/"), path, QJsonObject(), 9);
        return "GET " + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.1\r\nHost: h\r\n\r\n";
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        SimServerOptions options;
        options.port = 0;
        options.dataFolder = m_dir.filePath(QStringLiteral("data"));
        options.keyBits = 1024;
        options.publicKeyPath = m_dir.filePath(QStringLiteral("appkeys/jskey.pem"));
        options.startTime = m_start;
        m_server = std::make_unique<SimServer>(options);
        m_server->clock().setRunning(false);
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        QVERIFY(m_server->port() != 0);
        QFile pem(options.publicKeyPath);
        QVERIFY(pem.open(QIODevice::ReadOnly));
        m_client = std::make_unique<SimTestClient>(pem.readAll());
    }

    void init()
    {
        m_server->clearFaults();
        m_server->clearRequests();
    }

    void keysAreMadeOnceAndPublishedAsSubjectPublicKeyInfo()
    {
        QCOMPARE(m_server->keys().bits(), 1024);
        const QByteArray pem = m_server->keys().publicKeyPem();
        QVERIFY(pem.startsWith("-----BEGIN PUBLIC KEY-----"));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("data/") + SimKeyPair::keyFileName())));

        // A second start on the same folder keeps the key, whatever size it is asked for.
        SimKeyPair again;
        QString error;
        QVERIFY(again.loadOrCreate(m_dir.filePath(QStringLiteral("data")), 2048, &error));
        QCOMPARE(again.publicKeyPem(), pem);
    }

    void newKeyIs2048BitsByDefault()
    {
        QTemporaryDir dir;
        SimServerOptions options;
        options.port = 0;
        options.dataFolder = dir.path();
        SimServer server(options);
        QVERIFY(server.start());
        QCOMPARE(server.keys().bits(), 2048);
    }

    void signedRequestIsOpenedAndAnswered_data()
    {
        QTest::addColumn<QString>("board");
        QTest::newRow("no prefix") << QString();
        QTest::newRow("board prefix") << QStringLiteral("rz");
        QTest::newRow("any prefix") << QStringLiteral("tq");
    }

    void signedRequestIsOpenedAndAnswered()
    {
        QFETCH(QString, board);
        QJsonObject params;
        params.insert(QStringLiteral("collectionID"), QStringLiteral("1001"));
        params.insert(QStringLiteral("page"), 2);
        const SimTestClient::Reply reply = m_client->call(base(board), QStringLiteral("sync.html"), params, 1765679400);
        QCOMPARE(reply.httpStatus, 200);
        QCOMPARE(reply.callback, QStringLiteral("sync.html"));
        QVERIFY(reply.jsonOk);
        QCOMPARE(reply.json.value(QStringLiteral("status")), QJsonValue(1));
        QCOMPARE(reply.json.value(QStringLiteral("t")).toDouble(), double(m_start.toSecsSinceEpoch()));

        const QList<SimRequest> seen = m_server->requests();
        QCOMPARE(seen.size(), 1);
        const SimRequest& request = seen.first();
        QCOMPARE(request.board, board);
        QCOMPARE(request.path, QStringLiteral("sync.html"));
        QCOMPARE(request.queryKeys(), (QStringList{"callback", "data", "sign", "_"}));
        QCOMPARE(request.queryValue(QStringLiteral("callback")), QStringLiteral("sync.html"));
        QVERIFY(request.decrypted);
        QVERIFY(request.signOk);
        QVERIFY(request.refusal.isEmpty());
        QCOMPARE(request.params.value(QStringLiteral("collectionID")), QJsonValue("1001"));
        QCOMPARE(request.params.value(QStringLiteral("page")), QJsonValue(2));
        QCOMPARE(request.params.value(QStringLiteral("timestamp")), QJsonValue(1765679400));
    }

    void queryItemsAreRecordedInOrderWithLoginKeyAndPlainItems()
    {
        QMap<QString, QString> plain;
        plain.insert(QStringLiteral("collectionIDs"), QStringLiteral("1001,1002"));
        plain.insert(QStringLiteral("a"), QStringLiteral("x y"));
        const QUrl url = m_client->signedUrl(base(QStringLiteral("rz")), QStringLiteral("sync.html"),
                                             QJsonObject(), 42, QStringLiteral("abc123"), plain);
        QCOMPARE(m_client->get(url).json.value(QStringLiteral("status")), QJsonValue(1));
        const SimRequest request = m_server->requests().last();
        QCOMPARE(request.queryKeys(), (QStringList{"callback", "pcKey", "data", "sign", "_", "a", "collectionIDs"}));
        QCOMPARE(request.queryValue(QStringLiteral("pcKey")), QStringLiteral("abc123"));
        QCOMPARE(request.queryValue(QStringLiteral("a")), QStringLiteral("x y"));
        QCOMPARE(request.queryValue(QStringLiteral("collectionIDs")), QStringLiteral("1001,1002"));
        QVERIFY(request.signOk);
    }

    void plusInDataIsNotABlank()
    {
        // Find a block whose Base64 text holds "+" and send it unescaped: it must still open.
        QString data;
        qint64 timestamp = 1000;
        for (; timestamp < 1100; ++timestamp) {
            data = m_client->encrypt("{\"timestamp\":" + QByteArray::number(timestamp) + '}');
            if (data.contains(QLatin1Char('+')))
                break;
        }
        QVERIFY(data.contains(QLatin1Char('+')));
        const QByteArray target = "/sync.html?callback=sync.html&data=" + data.toLatin1()
                                  + "&sign=" + SimTestClient::md5Hex(data.toLatin1() + QByteArray::number(timestamp)).toLatin1()
                                  + "&_=_";
        const QByteArray answer = rawExchange("GET " + target + " HTTP/1.1\r\nHost: x\r\n\r\n", 1);
        QVERIFY2(answer.contains("sync.html({"), answer.constData());
        QVERIFY(m_server->requests().last().signOk);
        QCOMPARE(m_server->requests().last().queryValue(QStringLiteral("data")), data);
    }

    void brokenRequestsAreRefusedWithStatusZero_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<bool>("decrypted");

        const QString good = m_client->encrypt("{\"timestamp\":77}");
        const QString goodSign = SimTestClient::md5Hex(good.toLatin1() + "77");
        const QString otherJson = m_client->encrypt("[1,2]");
        const QString noTimestamp = m_client->encrypt("{\"a\":1}");
        SimKeyPair stranger;
        QTemporaryDir strangerDir;
        QString error;
        stranger.loadOrCreate(strangerDir.path(), 1024, &error);
        const QString foreign = SimTestClient(stranger.publicKeyPem()).encrypt("{\"timestamp\":77}");

        QTest::newRow("wrong sign") << good << SimTestClient::md5Hex("nonsense") << "签名校验失败" << true;
        QTest::newRow("sign over other timestamp") << good << SimTestClient::md5Hex(good.toLatin1() + "78") << "签名校验失败" << true;
        QTest::newRow("missing sign") << good << QString() << "签名校验失败" << true;
        QTest::newRow("empty data") << QString() << SimTestClient::md5Hex("77") << "请求数据无法解密" << false;
        QTest::newRow("not base64") << "@@@@" << goodSign << "请求数据无法解密" << false;
        QTest::newRow("cut block") << good.left(100) << goodSign << "请求数据无法解密" << false;
        QTest::newRow("other key") << foreign << goodSign << "请求数据无法解密" << false;
        QTest::newRow("not an object") << otherJson << goodSign << "请求数据无法解密" << false;
        QTest::newRow("no timestamp") << noTimestamp << goodSign << "请求参数错误" << true;
    }

    void brokenRequestsAreRefusedWithStatusZero()
    {
        QFETCH(QString, data);
        QFETCH(QString, sign);
        QFETCH(QString, msg);
        QFETCH(bool, decrypted);
        QString escaped = data;
        escaped.replace(QLatin1String("/"), QLatin1String("%2F")).replace(QLatin1String("+"), QLatin1String("%2B"));
        const QUrl url(base() + QStringLiteral("market/check.html?callback=market/check.html&data=")
                       + escaped + QStringLiteral("&sign=") + sign + QStringLiteral("&_=_"));
        const SimTestClient::Reply reply = m_client->get(url);
        QCOMPARE(reply.httpStatus, 200);
        QCOMPARE(reply.callback, QStringLiteral("market/check.html"));
        QCOMPARE(reply.json.value(QStringLiteral("status")), QJsonValue(0));
        QCOMPARE(reply.json.value(QStringLiteral("msg")).toString(), msg);
        const SimRequest request = m_server->requests().last();
        QVERIFY(!request.signOk);
        QCOMPARE(request.decrypted, decrypted);
        QCOMPARE(request.refusal, msg);
    }

    void unknownPathIsNotFound()
    {
        const SimTestClient::Reply reply = m_client->call(base(QStringLiteral("rz")), QStringLiteral("nowhere.html"));
        QCOMPARE(reply.httpStatus, 404);
        QCOMPARE(m_server->requests().last().httpStatus, 404);
    }

    void faultsShowOnTheirPathOnly_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("http error") << int(SimFault::HttpError);
        QTest::newRow("garbage") << int(SimFault::Garbage);
        QTest::newRow("no json") << int(SimFault::NoJson);
        QTest::newRow("wrong callback") << int(SimFault::WrongCallback);
        QTest::newRow("truncated") << int(SimFault::Truncated);
        QTest::newRow("paren in string") << int(SimFault::ParenInString);
        QTest::newRow("raw") << int(SimFault::Raw);
    }

    void faultsShowOnTheirPathOnly()
    {
        QFETCH(int, kind);
        SimFault fault = SimFault::of(SimFault::Kind(kind));
        fault.httpStatus = 503;
        fault.rawBody = "sync.html({\"x\":[1],\"x\":0})";
        m_server->setFault(QStringLiteral("sync.html"), fault);
        const SimTestClient::Reply reply = m_client->call(base(QStringLiteral("rz")), QStringLiteral("sync.html"));
        switch (SimFault::Kind(kind)) {
        case SimFault::HttpError:
            QCOMPARE(reply.httpStatus, 503);
            QVERIFY(reply.error != QNetworkReply::NoError);
            break;
        case SimFault::Garbage:
            QCOMPARE(reply.httpStatus, 200);
            QVERIFY(!reply.body.contains('('));
            QVERIFY(!reply.jsonOk);
            break;
        case SimFault::NoJson:
            QCOMPARE(reply.body, QByteArray("sync.html()"));
            break;
        case SimFault::WrongCallback:
            QCOMPARE(reply.callback, QStringLiteral("wrong.html"));
            QCOMPARE(reply.json.value(QStringLiteral("status")), QJsonValue(1));
            break;
        case SimFault::Truncated:
            QVERIFY(reply.body.startsWith("sync.html({"));
            QVERIFY(!reply.body.endsWith(')'));
            QVERIFY(!reply.jsonOk);
            break;
        case SimFault::ParenInString:
            // Unescaped in the body; a reader that cuts at the first ")" could not read it.
            QVERIFY(reply.body.startsWith("sync.html({"));
            QVERIFY(reply.body.contains(SimFault::parenRemark()));
            QVERIFY(reply.jsonOk);
            QCOMPARE(reply.json.value(QStringLiteral("remark")).toString().toUtf8(), SimFault::parenRemark());
            QCOMPARE(reply.json.value(QStringLiteral("status")), QJsonValue(1));
            break;
        case SimFault::Raw:
            QCOMPARE(reply.httpStatus, 200);
            QCOMPARE(reply.body, fault.rawBody);
            break;
        default:
            QFAIL("unexpected kind");
        }
        // Other paths answer normally meanwhile.
        const SimTestClient::Reply other = m_client->call(base(QStringLiteral("rz")), QStringLiteral("market/check.html"));
        QCOMPARE(other.callback, QStringLiteral("market/check.html"));
        QVERIFY(other.jsonOk);
    }

    void faultCanApplyToSomeAnswersOnly()
    {
        SimFault fault = SimFault::of(SimFault::HttpError);
        fault.times = 1;
        m_server->setFault(QStringLiteral("sync.html"), fault);
        QCOMPARE(m_client->call(base(), QStringLiteral("sync.html")).httpStatus, 500);
        QCOMPARE(m_client->call(base(), QStringLiteral("sync.html")).httpStatus, 200);
    }

    void noAnswerLeavesTheRequestHanging()
    {
        m_server->setFault(QStringLiteral("sync.html"), SimFault::of(SimFault::NoAnswer));
        const SimTestClient::Reply reply = m_client->get(
            m_client->signedUrl(base(), QStringLiteral("sync.html"), QJsonObject(), 5), 300);
        QVERIFY(reply.timedOut);
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->requests().first().httpStatus, 0);
    }

    void hangUpCarriesOutTheRequestAndClosesUnanswered_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::newRow("at once") << 0;
        QTest::newRow("later") << 200;
    }

    // The answer lost on its way back: the server has done the work, the client hears nothing.
    void hangUpCarriesOutTheRequestAndClosesUnanswered()
    {
        QFETCH(int, delayMs);
        const QString path = QStringLiteral("test/counted.html");
        const auto carriedOut = std::make_shared<int>(0);
        m_server->registry().addJson(path, [carriedOut](const SimRequest&, SimContext&) {
            ++*carriedOut;
            return QJsonObject{{QStringLiteral("status"), 1}};
        });
        SimFault fault = SimFault::of(SimFault::HangUp);
        fault.delayMs = delayMs;
        fault.times = 1;
        m_server->setFault(path, fault);
        m_server->clearRequests();

        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        QVERIFY(socket.waitForConnected(5000));
        // A second request on the same connection goes unanswered with it.
        socket.write(rawRequest(path) + rawRequest(QStringLiteral("sync.html")));
        QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QAbstractSocket::UnconnectedState
                                     || socket.waitForDisconnected(50), 5000);
        QCOMPARE(socket.readAll(), QByteArray());
        QCOMPARE(*carriedOut, 1);
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->requests().first().path, path);
        QCOMPARE(m_server->requests().first().httpStatus, 0);

        // Once only: the next request is answered as usual.
        const SimTestClient::Reply reply = m_client->call(base(), path);
        QCOMPARE(reply.json.value(QStringLiteral("status")), QJsonValue(1));
        QCOMPARE(*carriedOut, 2);
    }

    void delayedAnswerComesLater()
    {
        m_server->setFault(QStringLiteral("sync.html"), SimFault::delay(400));
        QSignalSpy handled(m_server.get(), &SimServer::requestHandled);
        QElapsedTimer timer;
        timer.start();
        const SimTestClient::Reply reply = m_client->get(
            m_client->signedUrl(base(), QStringLiteral("sync.html"), QJsonObject(), 5), 100);
        QVERIFY(reply.timedOut);   // not there within 100 ms
        QCOMPARE(handled.size(), 1);
        const SimTestClient::Reply later = m_client->get(
            m_client->signedUrl(base(), QStringLiteral("sync.html"), QJsonObject(), 5), 5000);
        QCOMPARE(later.json.value(QStringLiteral("status")), QJsonValue(1));
    }

    void pipelinedRequestsAreAnsweredInOrder()
    {
        m_server->setFault(QStringLiteral("sync.html"), SimFault::delay(200));
        const QByteArray answer = rawExchange(rawRequest(QStringLiteral("sync.html"))
                                                  + rawRequest(QStringLiteral("market/check.html")), 2);
        const int first = answer.indexOf("sync.html(");
        const int second = answer.indexOf("market/check.html(");
        QVERIFY2(first > 0 && second > first, answer.constData());
    }

    // A slow line: the same bytes, in pieces, and the next answer of the connection after them.
    void pacedAnswerComesInPiecesBeforeTheNext()
    {
        const QByteArray both = rawRequest(QStringLiteral("sync.html"))
                                + rawRequest(QStringLiteral("market/check.html"));
        const QByteArray whole = rawExchange(both, 2);
        m_server->setFault(QStringLiteral("sync.html"), SimFault::paced(4, 60));
        const QList<QByteArray> reads = rawReads(both, 2);
        QCOMPARE(reads.join(), whole);
        QVERIFY2(reads.size() >= 4, qPrintable(QString::number(reads.size())));
        QVERIFY(!reads.first().contains("market/check.html("));
    }

    void connectionCloseIsHonoured_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("http 1.0") << QByteArray(" HTTP/1.0\r\nHost: h\r\n\r\n");
        QTest::newRow("connection close") << QByteArray(" HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n");
    }

    void connectionCloseIsHonoured()
    {
        QFETCH(QByteArray, head);
        const QUrl url = m_client->signedUrl(QStringLiteral("http://h/"), QStringLiteral("sync.html"), QJsonObject(), 9);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("GET " + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + head);
        QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(50), 5000);
        QVERIFY(socket.readAll().contains("sync.html({"));
    }

    void oversizedBodyIsRefusedAndServerStaysUp_data()
    {
        QTest::addColumn<QByteArray>("length");
        QTest::newRow("too long to wait for") << QByteArray("100000000");
        QTest::newRow("beyond an int") << QByteArray("2147483600");
    }

    void oversizedBodyIsRefusedAndServerStaysUp()
    {
        QFETCH(QByteArray, length);
        const QByteArray answer = rawExchange("GET /sync.html HTTP/1.1\r\nHost: h\r\nContent-Length: " + length
                                                  + "\r\n\r\n", 1);
        QVERIFY2(answer.startsWith("HTTP/1.1 413"), answer.constData());
        QCOMPARE(m_client->call(base(), QStringLiteral("sync.html")).json.value(QStringLiteral("status")), QJsonValue(1));
    }

    void stalledConnectionIsCutOffRatherThanBufferingWithoutEnd()
    {
        m_server->setFault(QStringLiteral("sync.html"), SimFault::of(SimFault::NoAnswer));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("GET /sync.html HTTP/1.1\r\nHost: h\r\n\r\n");
        const QByteArray junk(64 * 1024, 'x');
        for (int i = 0; i < 40 && socket.state() == QAbstractSocket::ConnectedState; ++i) {
            socket.write(junk);
            socket.flush();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 5000);
    }

    void recordKeepsTheLatestRequests()
    {
        SimServerOptions options;
        options.port = 0;
        options.dataFolder = m_dir.filePath(QStringLiteral("data"));
        options.requestRecordLimit = 2;
        SimServer server(options);
        QVERIFY(server.start());
        for (const QString& path : {QStringLiteral("sync.html"), QStringLiteral("market.html"), QStringLiteral("message.html")})
            m_client->call(server.baseUrl(), path);
        QCOMPARE(server.requests().size(), 2);
        QCOMPARE(server.requests().first().path, QStringLiteral("market.html"));
        QCOMPARE(server.requestsOf(QStringLiteral("message.html")).size(), 1);
    }

    void otherMethodsAreRefused()
    {
        const QByteArray answer = rawExchange("POST /sync.html HTTP/1.1\r\nHost: h\r\nContent-Length: 3\r\n\r\nabc", 1);
        QVERIFY(answer.startsWith("HTTP/1.1 405"));
    }
};

QTEST_GUILESS_MAIN(TestSimProtocol)
#include "tst_simprotocol.moc"
