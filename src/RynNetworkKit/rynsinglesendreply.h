#pragma once

#include "rynnetworkkit_global.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QNetworkReply>

class QTcpSocket;

// A GET that goes out exactly once, on a connection of its own that closes after the answer.
// Qt's own replies send a request again when its connection closes before the answer comes,
// which for an order means a second order; here that break ends the reply with
// RemoteHostClosedError. For the access manager it behaves as Qt's replies do: finished and
// errorOccurred, the HTTP status, the body, downloadProgress, abort and sslErrors.
class RYNNETWORKKIT_EXPORT RynSingleSendReply : public QNetworkReply
{
    Q_OBJECT

public:
    // Plain HTTP, and HTTPS where TLS is available.
    static bool canSend(const QUrl &url);

    // Starts from the event loop, so the manager wires the reply before anything can happen.
    RynSingleSendReply(const QNetworkRequest &request, QObject *parent);
    ~RynSingleSendReply() override;

    void abort() override;
    void ignoreSslErrors() override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    enum class Progress { More, Done, Broken };

    void start();
    QByteArray requestBytes() const;
    void readSocket();
    void socketClosed();
    void socketFailed(QAbstractSocket::SocketError socketError);
    Progress takeHead();
    Progress takeBody();
    Progress takeChunks();
    void addBody(const QByteArray &bytes);
    void finishAnswered();
    void finishWith(NetworkError code, const QString &text);
    void finish();

    QTcpSocket *socket = nullptr;
    QByteArray incoming;     // received and not yet taken apart
    QByteArray body;         // the answer's body not yet read
    qint64 bodyReceived = 0;
    qint64 bodyLength = -1;  // -1: the body ends with the connection
    qint64 chunkLeft = 0;
    bool chunkEndPending = false;
    bool chunked = false;
    bool headRead = false;
    bool ended = false;
    bool sslErrorsIgnored = false;
};
