#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.0 server on 127.0.0.1 (port 0) for tests that fetch plain resources.
// Each path answers with its configured status and body; a path set to hang never answers.
// Unknown paths answer 404.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Response
    {
        int status = 200;
        QByteArray contentType = "application/octet-stream";
        QByteArray body;
        bool hang = false;
        bool withLength = true; // false: the body simply ends when the connection closes
        QByteArray location;    // sent as "Location" when set (redirects)
    };

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    bool listen();
    quint16 port() const;
    QString url(const QString &path) const;

    void setResponse(const QString &path, const Response &response);
    QStringList requestedPaths() const { return requested; }
    int connectionCount() const { return connections; }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);

    QTcpServer *server;
    QHash<QString, Response> responses;
    QStringList requested;
    int connections = 0;
};
