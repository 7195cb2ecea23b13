/*
 * Sends RynServerActionResult actions to local servers whose answers are fixed bytes, and checks
 * that each action emits exactly one success or failure signal and that the server read the
 * expected number of requests. init gives each row a fresh RawAnswerServer, and serve sets its
 * bytes and points the shared RynServerAccessManager at it; rows needing another host or a proxy
 * set the URL prefix or proxy afterwards. StubProxy stands between client and server on proxy
 * rows, either carrying a GET or tunnelling CONNECT, and makeCertificate builds self-signed
 * OpenSSL certificates for TLS rows. Rows that change process-wide state (environment, application
 * proxy, default TLS configuration) undo it through scope guards. The results are compared right
 * after each send call, so they rely on the outcome signal having been emitted by the time the
 * call returns.
 */
#include "actionsignalrecorder.h"
#include "logcapture.h"
#include "requestpathtable.h"
#include "rynreplyjson.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynsyncoutcome.h"
#include "standinserver.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QScopeGuard>
#include <QSslSocket>
#include <QTcpServer>
#include <QtTest>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

// Answers every request with the same bytes, over plain TCP or TLS, and keeps each request's
// head. An empty answer closes the connection unanswered.
class RawAnswerServer : public QTcpServer
{
public:
    // Written once after each complete request head; when empty, nothing is written and the
    // connection is closed as usual.
    QByteArray answer;
    // When set, the server never closes after answering, so any close comes from the client and is
    // counted in closedByClient.
    bool keepOpen = false;
    QList<QByteArray> heads;
    // Counted on every accepted connection, before any TLS handshake, so a route that never opens
    // a connection leaves it at zero.
    int connections = 0;
    // Counts closes while answeredAll is still false; with keepOpen set it stays false, so every
    // close is counted.
    int closedByClient = 0;
    QSslCertificate certificate;   // set: the server speaks TLS
    QSslKey key;

    QString prefix() const
    {
        return QStringLiteral("%1://127.0.0.1:%2/")
            .arg(certificate.isNull() ? "http" : "https")
            .arg(serverPort());
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        ++connections;
        // Parented to the server, so each socket is freed with it when init replaces the server.
        QTcpSocket *socket = certificate.isNull() ? new QTcpSocket(this) : new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        if (auto *tls = qobject_cast<QSslSocket *>(socket)) {
            tls->setLocalCertificate(certificate);
            tls->setPrivateKey(key);
            // Encryption starts before any bytes are read; readyRead of a QSslSocket then delivers
            // the decrypted request.
            tls->startServerEncryption();
        }
        // Shared pointers, because the per-connection buffer and flag must outlive this call and
        // be shared by both lambdas.
        auto received = std::make_shared<QByteArray>();
        auto answeredAll = std::make_shared<bool>(false);
        connect(socket, &QTcpSocket::disconnected, this, [this, answeredAll] {
            if (!*answeredAll)
                ++closedByClient;
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received, answeredAll] {
            *received += socket->readAll();
            // A request head ends at the first empty line; until then the bytes keep piling up in
            // the buffer.
            const int end = received->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // Stored without its terminating empty line, so the first entry of split('\n') is the
            // request line.
            heads << received->left(end);
            // Anything read past the head is discarded with the buffer, so only heads are ever
            // recorded.
            received->clear();
            socket->write(answer);
            if (!keepOpen) {
                *answeredAll = true;
                // disconnectFromHost waits until the written answer has gone out before closing.
                socket->disconnectFromHost();
            }
        });
    }
};

// An HTTP proxy on loopback as many are set: it refuses CONNECT (tunnels only to TLS ports,
// here none, unless told to tunnel) and carries a GET for any host to the raw server, so no
// name is looked up and nothing leaves the machine. Keeps each request line it was sent.
class StubProxy : public QTcpServer
{
public:
    // Port on loopback of the raw server; every carried GET or tunnel goes there, whatever host
    // the request names.
    quint16 target = 0;
    bool tunnels = false;
    QByteArray ownAnswer;   // set: every GET is answered with it, nothing goes on
    // The first line of each request head, without its line ending, e.g. "CONNECT
    // market.example:40123 HTTP/1.1".
    QList<QByteArray> requestLines;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *client = new QTcpSocket(this);
        client->setSocketDescriptor(descriptor);
        auto received = std::make_shared<QByteArray>();
        connect(client, &QTcpSocket::readyRead, this, [this, client, received] {
            *received += client->readAll();
            const int end = received->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // Kept with its terminating empty line so it can be forwarded unchanged.
            const QByteArray head = received->left(end + 4);
            received->clear();
            requestLines << head.left(head.indexOf("\r\n"));
            if (head.startsWith("CONNECT ") && tunnels) {
                // From here on the bytes go through unread, both ways.
                disconnect(client, &QTcpSocket::readyRead, this, nullptr);
                // Parented to the client socket, so it is freed with it.
                auto *upstream = new QTcpSocket(client);
                connect(upstream, &QTcpSocket::connected, client, [client, upstream] {
                    client->write("HTTP/1.1 200 Connection established\r\n\r\n");
                    connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] {
                        upstream->write(client->readAll());
                    });
                    // Forwards any bytes the client sent before the upstream connection came up.
                    upstream->write(client->readAll());
                });
                connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] {
                    client->write(upstream->readAll());
                });
                connect(upstream, &QTcpSocket::disconnected, client, [client] {
                    client->disconnectFromHost();
                });
                upstream->connectToHost(QHostAddress::LocalHost, target);
                return;
            }
            if (head.startsWith("CONNECT ")) {
                // With tunnelling off, every CONNECT is answered 403 and closed, so no TLS request
                // ever reaches the server.
                client->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
                client->disconnectFromHost();
                return;
            }
            if (!ownAnswer.isEmpty()) {
                client->write(ownAnswer);
                client->disconnectFromHost();
                return;
            }
            // The GET goes on in its absolute form; the raw server ignores the named host, so the
            // host in the URL is never looked up.
            auto *upstream = new QTcpSocket(client);
            connect(upstream, &QTcpSocket::connected, upstream, [upstream, head] {
                upstream->write(head);
            });
            connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] {
                client->write(upstream->readAll());
            });
            connect(upstream, &QTcpSocket::disconnected, client, [client] {
                client->disconnectFromHost();
            });
            upstream->connectToHost(QHostAddress::LocalHost, target);
        });
    }
};

// A self-signed certificate and its key: for 127.0.0.1 and valid now, unless told otherwise.
bool makeCertificate(QSslCertificate *certificate, QSslKey *key,
                     const char *names = "IP:127.0.0.1", bool expired = false)
{
    // A fresh 2048-bit RSA key per certificate.
    EVP_PKEY *pkey = EVP_RSA_gen(2048);
    X509 *x509 = X509_new();
    // Version value 2 is X.509 v3, which the subject-alternative-name extension below needs.
    X509_set_version(x509, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    // Valid from an hour ago to a day ahead; when expired, from two days ago to one day ago, so
    // the window has closed.
    X509_gmtime_adj(X509_getm_notBefore(x509), expired ? -48 * 3600 : -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509), expired ? -24 * 3600 : 24 * 3600);
    X509_set_pubkey(x509, pkey);
    X509_NAME *name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject, so the certificate is self-signed and is trusted only once added as a
    // CA certificate.
    X509_set_issuer_name(x509, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, x509, x509, nullptr, nullptr, 0);
    X509_EXTENSION *alternative =
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, names);
    X509_add_ext(x509, alternative, -1);
    // X509_add_ext stores its own copy, so the extension is freed here.
    X509_EXTENSION_free(alternative);
    X509_sign(x509, pkey, EVP_sha256());

    // Certificate and key are written as PEM into memory and read back by Qt's own classes.
    BIO *certificateText = BIO_new(BIO_s_mem());
    BIO *keyText = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(certificateText, x509);
    PEM_write_bio_PrivateKey(keyText, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    const auto bytesOf = [](BIO *bio) {
        char *data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        // The pointer refers into the BIO's memory; the QByteArray copies the bytes before the
        // BIOs are freed below.
        return QByteArray(data, int(size));
    };
    *certificate = QSslCertificate(bytesOf(certificateText));
    *key = QSslKey(bytesOf(keyText), QSsl::Rsa);
    BIO_free(certificateText);
    BIO_free(keyText);
    X509_free(x509);
    EVP_PKEY_free(pkey);
    // Success means only that Qt parsed both; the results of the OpenSSL calls above go unchecked.
    return !certificate->isNull() && !key->isNull();
}

// The declared length may differ from the body's size: with answered (32 bytes) and length 42, the
// reader waits for 10 bytes that never come before the close.
QByteArray withLength(const QByteArray &body, qint64 length)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/javascript\r\nContent-Length: "
           + QByteArray::number(length) + "\r\n\r\n" + body;
}

// One chunk of chunked transfer coding with its size in hex: answered.mid(7) is 25 bytes and
// becomes "19\r\n" followed by the bytes and "\r\n".
QByteArray chunk(const QByteArray &bytes)
{
    return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n";
}

// The answer body every success row sends; rows expect it to come out as
// signal_outMoney_succeed().
const QByteArray answered = "pay/cash-deal.html({\"status\":1})";
const QString succeeded = QStringLiteral("signal_outMoney_succeed()");

// The failure signal as ActionSignalRecorder reports it, with the outcome's reason text; the
// default kind is the lost answer.
QString failed(RynSyncOutcome::Kind kind = RynSyncOutcome::NetworkError)
{
    return "signal_outMoney_failed(" + RynSyncOutcome(kind).reason() + ")";
}

} // namespace

// The reply that carries user actions, against servers that answer in every way HTTP allows
// and break in the ways a line does.
class TestSingleSendReply : public QObject
{
    Q_OBJECT

private:
    StandInServer keys;   // only its public key, so the data travels encrypted
    // Created once for all rows in initTestCase and parented to the test object; actions sends
    // through access.
    RynServerAccessManager *access = nullptr;
    RynServerActionResult *actions = nullptr;
    // Replaced in init before each row, so counters and heads start at zero and each row listens
    // on a new port.
    std::unique_ptr<RawAnswerServer> server;

    void serve(const QByteArray &answer, bool keepOpen = false)
    {
        server->answer = answer;
        server->keepOpen = keepOpen;
        // Points the manager at this row's server; rows that need another host or scheme call
        // setUrlPrefix again after this.
        access->setUrlPrefix(server->prefix());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        // The error text, if any, becomes the failure message.
        QVERIFY2(keys.startServer(&error), qPrintable(error));
        access = new RynServerAccessManager(this);
        actions = new RynServerActionResult(this, access);
    }

    void cleanupTestCase()
    {
        keys.stop();
    }

    void init()
    {
        server = std::make_unique<RawAnswerServer>();
        QVERIFY(server->listen(QHostAddress::LocalHost));
        // Rows may shorten the time limit, so every row starts from the default.
        access->setRequestTimeout(RynServerAccessManager::defaultRequestTimeoutMs);
    }

    void answerIsReadOrLostOnce_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("heard");

        const QByteArray head = "HTTP/1.1 200 OK\r\n";
        // Passes a body length equal to the body's size, e.g. 32 for answered, so the answer is
        // complete.
        QTest::newRow("with its length") << withLength(answered, answered.size()) << succeeded;
        QTest::newRow("in chunks")
            << head + "Transfer-Encoding: chunked\r\n\r\n" + chunk(answered.left(7))
                   + chunk(answered.mid(7)) + "0\r\n\r\n"
            << succeeded;
        // Neither a length nor chunked coding: the body runs to the close, which the server makes
        // since keepOpen is off.
        QTest::newRow("up to the close") << head + "\r\n" + answered << succeeded;
        QTest::newRow("after an interim answer")
            << "HTTP/1.1 100 Continue\r\n\r\n" + withLength(answered, answered.size())
            << succeeded;
        // Declares 10 bytes more than are sent, so the close falls inside the body.
        QTest::newRow("cut in the body") << withLength(answered, answered.size() + 10) << failed();
        QTest::newRow("cut in a chunk")
            << head + "Transfer-Encoding: chunked\r\n\r\n" + chunk(answered).left(20) << failed();
        QTest::newRow("cut in the head") << head + "Content-Le" << failed();
        // An empty answer makes the server close right after reading the head.
        QTest::newRow("closed unanswered") << QByteArray() << failed();
        QTest::newRow("not http") << QByteArray("hello\r\n\r\n") << failed();
        // A 500 status counts as a lost answer, not as something to parse.
        QTest::newRow("server error")
            << QByteArray("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\n\r\noops!")
            << failed();
    }

    void answerIsReadOrLostOnce()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, heard);
        serve(answer);
        ActionSignalRecorder recorder(actions);
        actions->sendRequest_outMoney("1.00");
        // Exactly one signal, so an answer is never both read and lost, nor reported twice.
        QCOMPARE(recorder.emitted(), QStringList{heard});
        // Leaves time for any resent request to arrive before the head count is taken.
        QTest::qWait(300);
        QCOMPARE(server->heads.size(), 1);
    }

    // Framing RFC 9112 forbids ends as a lost answer, never as a guess at where the body ends;
    // an answer without a body ends at its empty line.
    void framingIsHeldToHttp_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("keepOpen");
        QTest::addColumn<QString>("heard");

        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/javascript\r\n";
        const QByteArray length = QByteArray::number(answered.size());
        const QByteArray wrongLength = QByteArray::number(answered.size() + 5);
        const QString unreadable = failed(RynSyncOutcome::Unreadable);
        QTest::newRow("folded length")
            << head + "Content-Length:\r\n " + length + "\r\n\r\n" + answered << false << failed();
        // A user agent may unfold an old folded field into one value, as libcurl does.
        QTest::newRow("folded field")
            << head + "Content-Length: " + length + "\r\nX-Note: one\r\n two\r\n\r\n" + answered
            << false << succeeded;
        QTest::newRow("two lengths")
            << head + "Content-Length: " + wrongLength + "\r\nContent-Length: " + length
                   + "\r\n\r\n" + answered
            << false << failed();
        QTest::newRow("two lengths in one field")
            << head + "Content-Length: " + length + ", " + wrongLength + "\r\n\r\n" + answered
            << false << failed();
        // Two equal lengths in one field name the same length and are accepted.
        QTest::newRow("one length twice")
            << head + "Content-Length: " + length + ", " + length + "\r\n\r\n" + answered << false
            << succeeded;
        // Negative, non-numeric and signed lengths fail, e.g. "+32" even though 32 is the true
        // size.
        for (const QByteArray &value : {QByteArray("-1"), QByteArray("abc"), "+" + length}) {
            QTest::addRow("length %s", value.constData())
                << head + "Content-Length: " + value + "\r\n\r\n" + answered << false << failed();
        }
        // The status code must be exactly three digits; each line here is followed by a proper
        // answer that must not be read in its place.
        for (const QByteArray &status : {QByteArray("+20"), QByteArray("-200"), QByteArray("2000")}) {
            QTest::addRow("status %s", status.constData())
                << "HTTP/1.1 " + status + " OK\r\n\r\n" + withLength(answered, answered.size())
                << false << failed();
        }
        QTest::newRow("101 without upgrade")
            << "HTTP/1.1 101 Switching Protocols\r\n\r\n" + withLength(answered, answered.size())
            << false << failed();
        // Chunk sizes are bare hex digits, so a "0x" prefix fails even when the digits match.
        QTest::newRow("chunk size 0x")
            << head + "Transfer-Encoding: chunked\r\n\r\n0x" + QByteArray::number(answered.size(), 16)
                   + "\r\n" + answered + "\r\n0\r\n\r\n"
            << false << failed();
        for (const QByteArray &status : {QByteArray("204 No Content"), QByteArray("304 Not Modified")}) {
            // These statuses carry no body, so the answer ends at its empty line even on an open
            // connection; the empty body comes out as unreadable, not as a time-out.
            QTest::addRow("%s in chunks", status.constData())
                << "HTTP/1.1 " + status + "\r\nTransfer-Encoding: chunked\r\n\r\n" << true
                << unreadable;
        }
        // About 1.5 million one-byte chunks of six bytes each, roughly 9 MB on the wire for a body
        // of about 1.5 MB, which must still be read whole.
        QByteArray large = "pay/cash-deal.html({\"status\":1,\"pad\":\""
                           + QByteArray(1500 * 1000, 'x') + "\"})";
        QByteArray oneByteChunks = head + "Transfer-Encoding: chunked\r\n\r\n";
        for (const char c : large)
            oneByteChunks += "1\r\n" + QByteArray(1, c) + "\r\n";
        QTest::newRow("1.5 MB in one-byte chunks") << oneByteChunks + "0\r\n\r\n" << false
                                                    << succeeded;
    }

    void framingIsHeldToHttp()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, keepOpen);
        QFETCH(QString, heard);
        serve(answer, keepOpen);
        ActionSignalRecorder recorder(actions);
        actions->sendRequest_outMoney("1.00");
        QCOMPARE(recorder.emitted(), QStringList{heard});
        QTest::qWait(300);
        QCOMPARE(server->heads.size(), 1);
    }

    // Behind an HTTP proxy an action goes as Qt's replies go: a GET through the proxy, which
    // many proxies allow where they refuse CONNECT. The host is one only the proxy knows.
    void actionTakesQtsProxyRoute_data()
    {
        QTest::addColumn<QString>("setBy");
        QTest::newRow("http_proxy") << "environment";
        QTest::newRow("the manager's proxy") << "manager";
        QTest::newRow("the application's proxy") << "application";
    }

    void actionTakesQtsProxyRoute()
    {
        QFETCH(QString, setBy);
        StubProxy proxy;
        QVERIFY(proxy.listen(QHostAddress::LocalHost));
        // Every request the proxy carries goes to this row's raw server.
        proxy.target = server->serverPort();
        const QNetworkProxy stub(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"),
                                 proxy.serverPort());
        // A plain Qt manager whose requests give the reference route through the same proxy.
        QNetworkAccessManager plain;
        if (setBy == "environment")
            qputenv("http_proxy", "http://127.0.0.1:" + QByteArray::number(proxy.serverPort()));
        if (setBy == "manager") {
            access->setProxy(stub);
            plain.setProxy(stub);
        }
        if (setBy == "application")
            QNetworkProxy::setApplicationProxy(stub);
        // Undoes all three settings on any exit, failed checks included;
        // setUseSystemConfiguration(true) makes the application proxy lookup read the system
        // settings again.
        const auto restore = qScopeGuard([this] {
            qunsetenv("http_proxy");
            access->setProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
            QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
            QNetworkProxyFactory::setUseSystemConfiguration(true);
        });

        // The host is never looked up; the proxy receives it in the request line and carries the
        // GET to the raw server's port.
        const QString prefix = QStringLiteral("http://market.example:%1/").arg(server->serverPort());
        serve(withLength(answered, answered.size()));
        // Replaces the prefix serve set with the proxy-only host.
        access->setUrlPrefix(prefix);
        ActionSignalRecorder recorder(actions);
        actions->sendRequest_outMoney("1.00");
        QCOMPARE(recorder.emitted(), QStringList{succeeded});
        QCOMPARE(server->heads.size(), 1);
        QCOMPARE(proxy.requestLines.size(), 1);
        const QByteArray ours = proxy.requestLines.first();
        // An absolute-form GET naming the full URL shows the proxy GET route rather than CONNECT.
        QVERIFY2(ours.startsWith("GET " + prefix.toLatin1()), ours.constData());

        // Qt's own reply to the same address takes the same way.
        QNetworkReply *reply = plain.get(QNetworkRequest(QUrl(prefix + "sync.html")));
        QTRY_VERIFY(reply->isFinished());
        delete reply;
        // The Qt reply adds exactly one request line, also a GET of the same address.
        QCOMPARE(proxy.requestLines.size(), 2);
        QVERIFY2(proxy.requestLines.at(1).startsWith("GET " + prefix.toLatin1()),
                 proxy.requestLines.at(1).constData());
    }

    // An action over TLS goes through the proxy's tunnel as Qt's replies go; the proxy's own
    // answer to CONNECT is not taken for the server's.
    void tlsActionGoesThroughTheProxysTunnel()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS library");
        // The certificate names market.example, so the host check passes for the URL used below.
        QVERIFY(makeCertificate(&server->certificate, &server->key, "DNS:market.example"));
        StubProxy proxy;
        proxy.tunnels = true;
        QVERIFY(proxy.listen(QHostAddress::LocalHost));
        proxy.target = server->serverPort();
        // The default configuration is process-wide; the saved copy is put back by the guard
        // below.
        const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
        QSslConfiguration withOurs = before;
        // Adding the self-signed certificate as a CA certificate makes it trusted for this test.
        withOurs.addCaCertificate(server->certificate);
        QSslConfiguration::setDefaultConfiguration(withOurs);
        access->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"),
                                       proxy.serverPort()));
        const auto restore = qScopeGuard([this, before] {
            access->setProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
            QSslConfiguration::setDefaultConfiguration(before);
        });

        const QString host = QStringLiteral("market.example:%1").arg(server->serverPort());
        serve(withLength(answered, answered.size()));
        access->setUrlPrefix("https://" + host + "/");
        ActionSignalRecorder recorder(actions);
        actions->sendRequest_outMoney("1.00");
        QCOMPARE(recorder.emitted(), QStringList{succeeded});
        QCOMPARE(server->heads.size(), 1);
        // Exactly one request reached the proxy, a CONNECT naming the host and port; the request
        // itself went through the tunnel.
        QCOMPARE(proxy.requestLines, QList<QByteArray>{"CONNECT " + host.toLatin1() + " HTTP/1.1"});
    }

    // The request goes out as Qt writes it, on a connection that closes after the answer.
    void requestIsWrittenAsQtWritesIt()
    {
        const QByteArray revokedText = "trade/revoke.html({\"status\":1})";
        serve(withLength(revokedText, revokedText.size()));
        // The revoke action has its own success signal, spied on directly.
        QSignalSpy revoked(actions, &RynServerActionResult::signal_trade_revoke_succeed);
        actions->sendRequest_trade_revoke({7, 8});
        QCOMPARE(revoked.count(), 1);
        QCOMPARE(server->heads.size(), 1);
        const QList<QByteArray> ours = server->heads.first().split('\n');
        // Heads are split on '\n' only, so each line keeps its '\r'.
        QVERIFY(ours.contains("Connection: close\r"));

        // The request target from the request line, e.g. "/trade/..."; its leading slash is
        // dropped since the prefix ends with one.
        const QByteArray target = ours.first().split(' ').value(1);
        QNetworkAccessManager plain;
        QNetworkReply *reply = plain.get(
            QNetworkRequest(QUrl::fromEncoded(server->prefix().toLatin1() + target.mid(1))));
        QTRY_VERIFY(reply->isFinished());
        delete reply;
        // The second head is the plain manager's GET of the same URL.
        const QList<QByteArray> qts = server->heads.at(1).split('\n');
        QCOMPARE(ours.first(), qts.first());
        // The second line of both heads is the Host field.
        QCOMPARE(ours.at(1), qts.at(1));   // Host
    }

    // The size cap and the time limit end the reply through abort, as with Qt's replies.
    void oversizedOrSilentAnswerIsAborted_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("outcome");
        // The declared length is one byte over the cap while the body is tiny, and the connection
        // stays open, so only the cap can end this row.
        QTest::newRow("larger than any reply")
            << withLength("pay/cash-deal.html({", RynReplyJson::maxReplyBytes + 1)
            << int(RynSyncOutcome::Unreadable);
        // Nothing is written and the connection stays open, so only the time limit ends the reply.
        QTest::newRow("no answer in time") << QByteArray() << int(RynSyncOutcome::TimedOut);
        // Fewer than libcurl's cap on the bytes of all heads, which ends a longer stream.
        QTest::newRow("interim answers without end")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(8000)
            << int(RynSyncOutcome::TimedOut);
    }

    void oversizedOrSilentAnswerIsAborted()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, outcome);
        // keepOpen is set on every row, so the server never closes and any close is the client's.
        serve(answer, true);
        // Short only where the time limit is what ends the reply; the size cap ends the other
        // however slow the machine.
        if (outcome == int(RynSyncOutcome::TimedOut))
            access->setRequestTimeout(500);
        ActionSignalRecorder recorder(actions);
        actions->sendRequest_outMoney("1.00");
        const QString reason = RynSyncOutcome(RynSyncOutcome::Kind(outcome)).reason();
        QCOMPARE(recorder.emitted(), QStringList{"signal_outMoney_failed(" + reason + ")"});
        QCOMPARE(server->heads.size(), 1);
        // The abort let go of the connection there and then.
        QTRY_COMPARE(server->closedByClient, 1);
    }

    // Where the request certainly never left, the action failed and was not sent: nothing was
    // carried out. Once it may have reached the server (a proxy that carries the GET itself
    // included), a break is a lost answer, as before.
    void actionThatNeverLeftIsNotSent_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("heads");   // requests the server read
        // NotSent: certainly never left. NetworkError: may have reached the server, so the answer
        // counts as lost.
        const int notSent = RynSyncOutcome::NotSent;
        const int lost = RynSyncOutcome::NetworkError;
        QTest::newRow("server refuses the connection") << "closed port" << notSent << 0;
        QTest::newRow("name not resolved") << "invalid name" << notSent << 0;
        QTest::newRow("proxy refuses the connection") << "closed proxy" << notSent << 0;
        QTest::newRow("proxy refuses the tunnel") << "proxy refusing CONNECT" << notSent << 0;
        QTest::newRow("TLS refused before the request") << "untrusted TLS" << notSent << 0;
        QTest::newRow("no carrier for the address") << "ftp" << notSent << 0;
        QTest::newRow("server hangs up after reading") << "hang-up" << lost << 1;
        QTest::newRow("proxy carrying the GET, server hangs up") << "proxy, hang-up" << lost << 1;
        // The proxy answers itself without carrying the GET, so the server reads nothing, yet the
        // request had left the client.
        QTest::newRow("proxy answers an error") << "proxy answering 502" << lost << 0;
    }

    void actionThatNeverLeftIsNotSent()
    {
        QFETCH(QString, route);
        QFETCH(int, outcome);
        QFETCH(int, heads);
        // Bounds a slow name server; a request not sent by then is still not sent.
        access->setRequestTimeout(3000);
        StubProxy proxy;
        QVERIFY(proxy.listen(QHostAddress::LocalHost));
        proxy.target = server->serverPort();
        // Listening and closing at once leaves a loopback port with no listener.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 closedPort = closed.serverPort();
        closed.close();
        const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
        // Undoes the proxy and default TLS configuration set by any route, on every exit.
        const auto restore = qScopeGuard([this, before] {
            access->setProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
            QSslConfiguration::setDefaultConfiguration(before);
        });
        const auto viaProxy = [&](quint16 port) {
            access->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port));
        };
        const QString port = QString::number(server->serverPort());

        // Hang-up routes get an empty answer, so the server reads the head and closes unanswered.
        serve(route.endsWith("hang-up") ? QByteArray() : withLength(answered, answered.size()));
        if (route == "closed port") {
            access->setUrlPrefix(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort));
        } else if (route == "invalid name") {
            access->setUrlPrefix("http://stand-in.invalid:" + port + "/");
        } else if (route == "closed proxy") {
            // Keeps the raw server's prefix from serve; only the proxy port is closed.
            viaProxy(closedPort);
        } else if (route == "proxy refusing CONNECT") {
            viaProxy(proxy.serverPort());
            // https through a proxy that refuses CONNECT: the tunnel never opens, so the request
            // never leaves.
            access->setUrlPrefix("https://market.example:" + port + "/");
        } else if (route == "untrusted TLS") {
            if (!QSslSocket::supportsSsl())
                QSKIP("no TLS library");
            // The certificate is not added as trusted, so the handshake is refused before any
            // request is written.
            QVERIFY(makeCertificate(&server->certificate, &server->key));
            access->setUrlPrefix(server->prefix());
        } else if (route == "ftp") {
            access->setUrlPrefix("ftp://127.0.0.1:" + port + "/");
        } else if (route == "proxy, hang-up") {
            viaProxy(proxy.serverPort());
            access->setUrlPrefix("http://market.example:" + port + "/");
        } else if (route == "proxy answering 502") {
            proxy.ownAnswer = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n";
            viaProxy(proxy.serverPort());
            access->setUrlPrefix("http://market.example:" + port + "/");
        }

        ActionSignalRecorder recorder(actions);
        actions->sendRequest_outMoney("1.00");
        const RynSyncOutcome::Kind kind = RynSyncOutcome::Kind(outcome);
        QCOMPARE(recorder.emitted(), QStringList{failed(kind)});
        // The outcome kept for the action matches the signal; every kind except NotSent counts as
        // lost.
        QCOMPARE(actions->lastOutcome(URL_Request_Action_OutMoney).kind(), kind);
        QCOMPARE(actions->lastOutcome(URL_Request_Action_OutMoney).isLost(),
                 kind != RynSyncOutcome::NotSent);
        // Long enough for any resend, or another carrier, to have come.
        QTest::qWait(300);
        QCOMPARE(server->heads.size(), heads);
        // No connection reached the server for the ftp scheme.
        if (route == "ftp")
            QCOMPARE(server->connections, 0);
        // Covers the three routes whose name starts with "proxy": each sent exactly one request
        // line, so nothing was resent through the proxy.
        if (route.startsWith("proxy"))
            QCOMPARE(proxy.requestLines.size(), 1);
    }

    void tlsAnswerIsReadOrLostOnce_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QByteArray>("names");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("heard");
        // Empty where the certificate is good; otherwise Qt's own text for the TLS error the row
        // must log.
        QTest::addColumn<QString>("problem");   // what the manager hears of the certificate
        const QByteArray here = "IP:127.0.0.1";
        const QByteArray good = withLength(answered, answered.size());
        QTest::newRow("answered") << true << here << false << good << succeeded << QString();
        QTest::newRow("closed unanswered")
            << true << here << false << QByteArray() << failed() << QString();
        const QString notSent = failed(RynSyncOutcome::NotSent);
        QTest::newRow("certificate not trusted")
            << false << here << false << good << notSent
            << QSslError(QSslError::SelfSignedCertificate).errorString();
        QTest::newRow("certificate of another host")
            << true << QByteArray("DNS:other.example") << false << good << notSent
            << QSslError(QSslError::HostNameMismatch).errorString();
        QTest::newRow("certificate expired")
            << true << here << true << good << notSent
            << QSslError(QSslError::CertificateExpired).errorString();
    }

    void tlsAnswerIsReadOrLostOnce()
    {
        QFETCH(bool, trusted);
        QFETCH(QByteArray, names);
        QFETCH(bool, expired);
        QFETCH(QByteArray, answer);
        QFETCH(QString, heard);
        QFETCH(QString, problem);
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS library");
        QVERIFY(makeCertificate(&server->certificate, &server->key, names.constData(), expired));
        const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
        if (trusted) {
            QSslConfiguration withOurs = before;
            withOurs.addCaCertificate(server->certificate);
            QSslConfiguration::setDefaultConfiguration(withOurs);
        }
        serve(answer);
        LogCapture log;
        ActionSignalRecorder recorder(actions);
        actions->sendRequest_outMoney("1.00");
        // Restored right after the send, which has finished by then.
        QSslConfiguration::setDefaultConfiguration(before);

        QCOMPARE(recorder.emitted(), QStringList{heard});
        QTest::qWait(300);
        // Refused before the request goes out.
        QCOMPARE(server->heads.size(), problem.isEmpty() ? 1 : 0);
        // The manager hears of the certificate's problem, as it does from Qt's replies.
        if (!problem.isEmpty())
            QVERIFY2(log.contains(QLatin1Char(':') + problem), qPrintable(problem));
    }
};

QTEST_MAIN(TestSingleSendReply)
#include "tst_singlesendreply.moc"
