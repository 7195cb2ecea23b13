/*
 * Answers HTTP requests on the loopback address from a table of responses that each test fills in.
 * It records each requested path and counts connections. Each request is answered once, and then
 * the connection is closed.
 */
#include "loopbackhttpserver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

LoopbackHttpServer::LoopbackHttpServer(QObject *parent)
    : QObject(parent)
    , server(new QTcpServer(this))
{
    connect(server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onNewConnection);
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

bool LoopbackHttpServer::listen()
{
    // Port 0 lets the system pick a free port. port() and url() only have it after this succeeds.
    return server->listen(QHostAddress::LocalHost, 0);
}

quint16 LoopbackHttpServer::port() const
{
    return server->serverPort();
}

QString LoopbackHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void LoopbackHttpServer::setResponse(const QString &path, const Response &response)
{
    // Setting a path again replaces its earlier response.
    responses.insert(path, response);
}

void LoopbackHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        // Every accepted connection counts, even one that never sends a full request.
        ++connections;
        // With this object as parent, sockets that never disconnect are freed along with the
        // server.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackHttpServer::onReadyRead(QTcpSocket *socket)
{
    // Unread bytes stay in the socket until the whole request head is there.
    if (!socket->peek(64 * 1024).contains("\r\n\r\n"))
        return;
    // "GET /x?y=1 HTTP/1.0" yields the key "/x?y=1", so the query is part of the path that is
    // looked up.
    const QList<QByteArray> requestLine = socket->readLine().trimmed().split(' ');
    // The rest of the head, and any body, is thrown away.
    socket->readAll();
    const QString path = requestLine.value(1).isEmpty() ? QString("/")
                                                        : QString::fromLatin1(requestLine.value(1));
    requested << path;

    const Response response = responses.value(path, Response{404, "text/plain", "not found", false, true, {}});
    // A hanging path leaves the connection open with no reply until the client closes it.
    if (response.hang)
        return;
    // The reason phrase is a fixed word, and clients go by the number.
    QByteArray head = "HTTP/1.0 " + QByteArray::number(response.status) + " X\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    if (!response.location.isEmpty())
        head += "Location: " + response.location + "\r\n";
    // Without a length, only the close marks the end of the body.
    if (response.withLength)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + response.body);
    socket->disconnectFromHost();
}
