#pragma once

#include "rynnetworkkit_global.h"

#include <QByteArray>
#include <QHash>
#include <QNetworkProxy>
#include <QNetworkReply>

class QNetworkAccessManager;
class QSocketNotifier;
class QTimer;

// A GET that goes out exactly once, carried by libcurl on a fresh connection of its own that
// is never reused. Qt's own replies send a request again when its connection closes before
// the answer comes, which for an order means a second order; here that break ends the reply
// with RemoteHostClosedError. libcurl runs from this thread's event loop (socket notifiers and
// a timer), so the window never waits on it. For the access manager it behaves as Qt's replies
// do: finished and errorOccurred, the HTTP status, the body, downloadProgress, abort and
// sslErrors; it takes the proxy Qt's replies would take for the same address. Where libcurl
// cannot carry the request (it did not start, or has no TLS for https), the reply fails at once
// and sends nothing.
class RYNNETWORKKIT_EXPORT RynSingleSendReply : public QNetworkReply
{
    Q_OBJECT

public:
    // Plain HTTP, and HTTPS where libcurl has TLS.
    static bool canSend(const QUrl &url);

    // Starts from the event loop, so the manager wires the reply before anything can happen.
    // The manager gives the proxy route; none: the application's.
    RynSingleSendReply(const QNetworkRequest &request, QNetworkAccessManager *manager,
                       QObject *parent);
    ~RynSingleSendReply() override;

    // False when the request certainly never left: no connection, name not resolved, tunnel or
    // TLS refused, or nothing to carry it. Read once finished; true while it is unknown.
    bool requestLeft() const { return !notSent; }

    void abort() override;
    void ignoreSslErrors() override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    struct Notifiers
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    static int onSocket(void *easy, int socket, int what, void *self, void *socketData);
    static int onTimer(void *multi, long timeoutMs, void *self);
    static size_t onHeader(char *data, size_t size, size_t count, void *self);
    static size_t onBody(char *data, size_t size, size_t count, void *self);
    static int onRequestDue(void *self, char *, char *, int, int);

    void start();
    bool setProxy(QString *problem);
    void watchSocket(int socket, int what);
    void drive(int socket, int events);
    bool takeHeadLine(const QByteArray &line);
    void passOn();
    void endTransfer();
    void finishAnswered();
    void finishWith(NetworkError code, const QString &text);
    void finish();

    QNetworkAccessManager *manager = nullptr;
    void *multi = nullptr;   // CURLM, one per reply: its single connection dies with it
    void *easy = nullptr;    // CURL
    void *headers = nullptr; // curl_slist
    QHash<int, Notifiers> notifiers;
    QTimer *curlTimer = nullptr;
    QByteArray errorText;    // libcurl's words for a failure
    QByteArray proxyText;
    QByteArray caCertificates;

    // The final head as libcurl parsed it; an interim head is counted afresh.
    int status = 0;
    int headBytes = 0;
    bool headEnded = false;
    bool headTaken = false;  // the final head is complete and published
    qint64 contentLength = -1;
    QString framingProblem;

    // The body in the pieces each pass brought, as Qt's replies keep it: a long answer is
    // never copied into ever larger blocks while it comes.
    QByteArray arriving;     // this pass's bytes
    QList<QByteArray> pieces;
    qint64 readPos = 0;      // in the first piece
    qint64 unread = 0;
    qint64 received = 0;
    bool ended = false;
    bool sslErrorsIgnored = false;
    // libcurl has its connection (tunnel and TLS included) and is about to write the request.
    bool requestDue = false;
    bool notSent = false;
};
