#include "rynsinglesendreply.h"

#include <QList>
#include <QMetaObject>
#include <QTcpSocket>
#include <QUrl>

#if QT_CONFIG(ssl)
#include <QSslError>
#include <QSslSocket>
#endif

#include <cstring>

namespace {

// Longer status and header lines than any server of ours sends: the answer is not HTTP.
const int maxHeadBytes = 64 * 1024;

bool isHttps(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// The error Qt's own replies give an answer of this status.
QNetworkReply::NetworkError errorOfStatus(int status)
{
    switch (status) {
    case 400:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        return status >= 500 ? QNetworkReply::UnknownServerError
                             : QNetworkReply::UnknownContentError;
    }
}

QNetworkReply::NetworkError errorOfSocket(QAbstractSocket::SocketError socketError)
{
    switch (socketError) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
        return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

} // namespace

bool RynSingleSendReply::canSend(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
        return true;
#if QT_CONFIG(ssl)
    return isHttps(url) && QSslSocket::supportsSsl();
#else
    return false;
#endif
}

RynSingleSendReply::RynSingleSendReply(const QNetworkRequest &request, QObject *parent)
    : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(QNetworkAccessManager::GetOperation);
    open(QIODevice::ReadOnly);
    QMetaObject::invokeMethod(this, &RynSingleSendReply::start, Qt::QueuedConnection);
}

RynSingleSendReply::~RynSingleSendReply()
{
    if (socket)
        socket->disconnect(this);
}

void RynSingleSendReply::start()
{
    if (ended)
        return;
    const QUrl target = url();
#if QT_CONFIG(ssl)
    if (isHttps(target)) {
        auto *tls = new QSslSocket(this);
        socket = tls;
        connect(tls, &QSslSocket::encrypted, this, [this] { socket->write(requestBytes()); });
        connect(tls, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
                [this, tls](const QList<QSslError> &errors) {
            emit sslErrors(errors);
            if (sslErrorsIgnored)
                tls->ignoreSslErrors();
        });
    }
#endif
    if (!socket) {
        socket = new QTcpSocket(this);
        connect(socket, &QTcpSocket::connected, this, [this] { socket->write(requestBytes()); });
    }
    connect(socket, &QTcpSocket::readyRead, this, &RynSingleSendReply::readSocket);
    connect(socket, &QTcpSocket::disconnected, this, &RynSingleSendReply::socketClosed);
    connect(socket, &QTcpSocket::errorOccurred, this, &RynSingleSendReply::socketFailed);
#if QT_CONFIG(ssl)
    if (auto *tls = qobject_cast<QSslSocket *>(socket)) {
        tls->connectToHostEncrypted(target.host(), quint16(target.port(443)));
        return;
    }
#endif
    socket->connectToHost(target.host(), quint16(target.port(80)));
}

// The request as Qt's own replies write it, but for a connection that closes after the answer.
QByteArray RynSingleSendReply::requestBytes() const
{
    QUrl target = url();
    QUrl::FormattingOptions format(QUrl::RemoveScheme | QUrl::RemoveAuthority
                                   | QUrl::RemoveFragment | QUrl::FullyEncoded);
    if (target.path().isEmpty())
        target.setPath(QStringLiteral("/"));
    else
        format |= QUrl::NormalizePathSegments;
    QByteArray host = target.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (target.port() != -1)
        host += ':' + QByteArray::number(target.port());
    return "GET " + target.toEncoded(format) + " HTTP/1.1\r\nHost: " + host
           + "\r\nConnection: close\r\nAccept-Encoding: identity\r\nUser-Agent: Mozilla/5.0\r\n\r\n";
}

void RynSingleSendReply::abort()
{
    if (ended)
        return;
    // As with Qt's replies, nothing of an aborted answer can be read.
    QNetworkReply::close();
    body.clear();
    finishWith(OperationCanceledError, tr("Operation canceled"));
}

void RynSingleSendReply::ignoreSslErrors()
{
    sslErrorsIgnored = true;
}

qint64 RynSingleSendReply::bytesAvailable() const
{
    return QNetworkReply::bytesAvailable() + body.size();
}

qint64 RynSingleSendReply::readData(char *data, qint64 maxSize)
{
    const int n = int(qMin<qint64>(maxSize, body.size()));
    if (n == 0)
        return ended ? -1 : 0;
    std::memcpy(data, body.constData(), size_t(n));
    body.remove(0, n);
    return n;
}

void RynSingleSendReply::readSocket()
{
    if (ended)
        return;
    incoming += socket->readAll();
    if (!headRead) {
        const Progress head = takeHead();
        if (ended || head == Progress::More)
            return;
        if (head == Progress::Broken) {
            finishWith(ProtocolFailure, tr("The answer is not HTTP"));
            return;
        }
    }
    const Progress progress = takeBody();
    if (ended)
        return;
    if (progress == Progress::Broken)
        finishWith(ProtocolFailure, tr("The answer's body is broken"));
    else if (progress == Progress::Done)
        finishAnswered();
}

// Never a resend: a connection that closes before the whole answer is a lost answer.
void RynSingleSendReply::socketClosed()
{
    readSocket();
    if (ended)
        return;
    if (headRead && !chunked && bodyLength < 0)
        finishAnswered();
    else
        finishWith(RemoteHostClosedError, tr("Connection closed before the whole answer came"));
}

void RynSingleSendReply::socketFailed(QAbstractSocket::SocketError socketError)
{
    if (socketError == QAbstractSocket::RemoteHostClosedError)
        socketClosed();
    else if (!ended)
        finishWith(errorOfSocket(socketError), socket->errorString());
}

RynSingleSendReply::Progress RynSingleSendReply::takeHead()
{
    for (;;) {
        const int end = incoming.indexOf("\r\n\r\n");
        if (end < 0)
            return incoming.size() > maxHeadBytes ? Progress::Broken : Progress::More;
        const QList<QByteArray> lines = incoming.left(end).split('\n');
        incoming.remove(0, end + 4);
        const QByteArray statusLine = lines.first().trimmed();
        const int space = statusLine.indexOf(' ');
        bool ok = false;
        const int status = statusLine.mid(space + 1, 3).toInt(&ok);
        if (!statusLine.startsWith("HTTP/") || space < 0 || !ok)
            return Progress::Broken;
        if (status < 200)
            continue;   // an interim answer; the real one follows
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        setAttribute(QNetworkRequest::HttpReasonPhraseAttribute,
                     statusLine.mid(space + 5).trimmed());
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            setRawHeader(name, value);
            const QByteArray key = name.toLower();
            if (key == "content-length") {
                const qint64 length = value.toLongLong(&ok);
                bodyLength = ok && length >= 0 ? length : -1;
            } else if (key == "transfer-encoding")
                chunked = value.toLower().contains("chunked");
        }
        if (status == 204 || status == 304)
            bodyLength = 0;
        headRead = true;
        emit metaDataChanged();
        return Progress::Done;
    }
}

RynSingleSendReply::Progress RynSingleSendReply::takeBody()
{
    if (chunked)
        return takeChunks();
    if (bodyLength < 0) {
        addBody(incoming);
        incoming.clear();
        return Progress::More;
    }
    const QByteArray bytes = incoming.left(int(qMin<qint64>(bodyLength - bodyReceived,
                                                           incoming.size())));
    incoming.clear();
    addBody(bytes);
    return bodyReceived >= bodyLength ? Progress::Done : Progress::More;
}

RynSingleSendReply::Progress RynSingleSendReply::takeChunks()
{
    for (;;) {
        if (chunkLeft > 0) {
            const QByteArray bytes = incoming.left(int(qMin<qint64>(chunkLeft, incoming.size())));
            incoming.remove(0, bytes.size());
            chunkLeft -= bytes.size();
            addBody(bytes);
            if (ended || chunkLeft > 0)
                return Progress::More;
            chunkEndPending = true;
        }
        if (chunkEndPending) {
            if (incoming.size() < 2)
                return Progress::More;
            if (!incoming.startsWith("\r\n"))
                return Progress::Broken;
            incoming.remove(0, 2);
            chunkEndPending = false;
        }
        const int eol = incoming.indexOf("\r\n");
        if (eol < 0)
            return incoming.size() > maxHeadBytes ? Progress::Broken : Progress::More;
        bool ok = false;
        const qint64 size = incoming.left(eol).split(';').first().trimmed().toLongLong(&ok, 16);
        incoming.remove(0, eol + 2);
        if (!ok || size < 0)
            return Progress::Broken;
        if (size == 0)
            return Progress::Done;   // trailers, if any, carry nothing we read
        chunkLeft = size;
    }
}

void RynSingleSendReply::addBody(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    body += bytes;
    bodyReceived += bytes.size();
    emit readyRead();
    if (!ended)
        emit downloadProgress(bodyReceived, chunked ? -1 : bodyLength);
}

void RynSingleSendReply::finishAnswered()
{
    const int status = attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 400) {
        finish();
        return;
    }
    const QString reason = attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    finishWith(errorOfStatus(status), tr("Server replied: %1 %2").arg(status).arg(reason));
}

void RynSingleSendReply::finishWith(NetworkError code, const QString &text)
{
    setError(code, text);
    finish();
}

void RynSingleSendReply::finish()
{
    if (ended)
        return;
    ended = true;
    if (socket) {
        socket->disconnect(this);
        socket->abort();
    }
    setFinished(true);
    if (error() != NoError)
        emit errorOccurred(error());
    emit readChannelFinished();
    emit finished();
}
