/*
 * Reads HTTP/1.x requests from one socket into a buffer, cuts them out one at a time, and asks the
 * server for each answer. An answer can be immediate, delayed, paced in pieces, withheld, or a
 * hang-up. m_busy lets only one answer be in flight, and its timer callbacks clear it and resume.
 * m_closeAfter closes the connection after the next written answer, and m_closing stops any
 * further processing.
 */
#include "simconnection.h"

#include "simserver.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

const int maxHeaderBytes = 64 * 1024;
const qint64 maxBodyBytes = 64 * 1024;
// Unread bytes held while an answer is delayed or stalled; beyond this the peer is cut off.
const int maxBufferedBytes = 1024 * 1024;

// Any status not listed gets the generic reason phrase "Status".
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

SimConnection::SimConnection(QTcpSocket* socket, SimServer* server)
    : QObject(server), m_socket(socket), m_server(server)
{
    // Making the socket a child frees it with the connection, which deletes itself on disconnect.
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &SimConnection::readMore);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // Handles any bytes that arrived before the signal was connected.
    readMore();
}

QByteArray SimConnection::httpBytes(int status, const QByteArray& contentType,
                                    const QByteArray& body, const QByteArray& location)
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) + "\r\n";
    bytes += "Content-Type: " + contentType + "\r\n";
    bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (!location.isEmpty())
        bytes += "Location: " + location + "\r\n";
    bytes += "Cache-Control: no-cache\r\n\r\n";
    return bytes + body;
}

void SimConnection::readMore()
{
    m_buffer += m_socket->readAll();
    // Checked before parsing, so a peer that keeps sending while an answer is held back is aborted
    // without any answer.
    if (m_buffer.size() > maxBufferedBytes) {
        m_buffer.clear();
        m_socket->abort();
        return;
    }
    processNext();
}

bool SimConnection::takeRequest(QByteArray* method, QByteArray* target)
{
    const int end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        // With no blank line yet and over 64 KiB buffered, the headers are too large: answers 431,
        // then closes.
        if (m_buffer.size() > maxHeaderBytes) {
            m_closeAfter = true;
            writeAnswer(httpBytes(431, "text/plain", "Header too large"));
            m_buffer.clear();
        }
        return false;
    }
    const QByteArray head = m_buffer.left(end);
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    qint64 bodyBytes = 0;
    // HTTP/1.0 defaults to closing and anything else to keeping the connection open. Header values
    // are lowercased, so a "keep-alive" value forces it open, "close" forces it closed, and other
    // values keep the default.
    bool keepAlive = requestLine.value(2) != "HTTP/1.0";
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed().toLower();
        if (name == "content-length")
            bodyBytes = qMax(Q_INT64_C(0), value.toLongLong());
        else if (name == "connection")
            keepAlive = value == "keep-alive" || (keepAlive && value != "close");
    }
    if (!keepAlive)
        m_closeAfter = true;
    // Checked before waiting for the body, so an oversized body is never buffered.
    if (bodyBytes > maxBodyBytes) {
        m_closeAfter = true;
        writeAnswer(httpBytes(413, "text/plain", "Body too large"));
        m_buffer.clear();
        return false;
    }
    // Waits until the whole body has arrived; the body is then dropped, and only the method and
    // target are kept.
    if (m_buffer.size() < end + 4 + bodyBytes)
        return false;
    m_buffer.remove(0, end + 4 + int(bodyBytes));
    *method = requestLine.value(0);
    *target = requestLine.size() == 3 ? requestLine.at(1) : QByteArray();
    return true;
}

void SimConnection::processNext()
{
    // Keeps answering requests already buffered for as long as each answer is immediate; the
    // QPointer stops the loop once the server is gone.
    while (!m_busy && !m_closing && m_server) {
        QByteArray method;
        QByteArray target;
        if (!takeRequest(&method, &target))
            return;
        const Answer answer = m_server->answer(method, target);
        if (answer.hangUp) {
            hangUp(answer.delayMs);
            return;
        }
        if (!answer.send) {
            // No timer ever clears this flag, so later requests on this connection are never
            // answered.
            m_busy = true;   // stalled for good
            return;
        }
        if (answer.pieces > 1) {
            m_busy = true;
            // Rounds up: 10 bytes in 3 pieces gives 4, so the pieces are 4, 4 and 2 bytes.
            const int pieceBytes = (answer.bytes.size() + answer.pieces - 1) / answer.pieces;
            const QByteArray bytes = answer.bytes;
            const int interval = answer.pieceIntervalMs;
            QTimer::singleShot(qMax(0, answer.delayMs), this, [this, bytes, pieceBytes, interval] {
                writePaced(bytes, pieceBytes, interval);
            });
            return;
        }
        // An immediate answer goes out now, and the loop takes the next request.
        if (answer.delayMs <= 0) {
            writeAnswer(answer.bytes);
            continue;
        }
        m_busy = true;
        const QByteArray bytes = answer.bytes;
        QTimer::singleShot(answer.delayMs, this, [this, bytes] {
            m_busy = false;
            writeAnswer(bytes);
            processNext();
        });
    }
}

// One piece now, the rest later; the connection's next answer waits for the last piece.
void SimConnection::writePaced(const QByteArray& bytes, int pieceBytes, int intervalMs)
{
    // The last piece, or a socket that is no longer connected, goes through writeAnswer, which
    // skips a disconnected socket and applies close-after; then the next request is processed.
    if (bytes.size() <= pieceBytes || m_socket->state() != QAbstractSocket::ConnectedState) {
        m_busy = false;
        writeAnswer(bytes);
        processNext();
        return;
    }
    // Earlier pieces are written directly, so close-after takes effect only after the last piece.
    m_socket->write(bytes.left(pieceBytes));
    const QByteArray rest = bytes.mid(pieceBytes);
    QTimer::singleShot(intervalMs, this, [this, rest, pieceBytes, intervalMs] {
        writePaced(rest, pieceBytes, intervalMs);
    });
}

// The request has been carried out; whatever else came on this connection goes unread.
void SimConnection::hangUp(int delayMs)
{
    // Setting this stops processNext, so buffered requests go unanswered.
    m_closing = true;
    m_buffer.clear();
    QTimer::singleShot(qMax(0, delayMs), this, [this] { m_socket->disconnectFromHost(); });
}

void SimConnection::writeAnswer(const QByteArray& bytes)
{
    // An answer for a socket that is no longer connected is dropped.
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_socket->write(bytes);
    if (m_closeAfter) {
        m_closing = true;
        m_socket->disconnectFromHost();
    }
}
