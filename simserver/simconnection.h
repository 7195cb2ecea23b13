#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QTcpSocket;
class SimServer;

// One client connection. Requests are read in order and answered in order, one at a time, so
// pipelined requests keep their order even when an answer is delayed; an unanswered request
// stalls the rest of its connection, as it would on a real stuck server.
class SimConnection : public QObject
{
    Q_OBJECT

public:
    SimConnection(QTcpSocket* socket, SimServer* server);

    struct Answer
    {
        bool send = true;
        bool hangUp = false;        // close the connection instead of answering
        int delayMs = 0;
        QByteArray bytes;
        int pieces = 1;             // written in this many parts,
        int pieceIntervalMs = 0;    // one every this many ms
    };

    static QByteArray httpBytes(int status, const QByteArray& contentType, const QByteArray& body,
                                const QByteArray& location = QByteArray());

private:
    void readMore();
    void processNext();
    void writeAnswer(const QByteArray& bytes);
    void hangUp(int delayMs);
    void writePaced(const QByteArray& bytes, int pieceBytes, int intervalMs);
    bool takeRequest(QByteArray* method, QByteArray* target);

    QTcpSocket* m_socket;
    QPointer<SimServer> m_server;
    QByteArray m_buffer;
    bool m_busy = false;
    bool m_closeAfter = false;
    bool m_closing = false;
};
