#include "rynsinglesendreply.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>

#if QT_CONFIG(ssl)
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#endif

#include <curl/curl.h>

#include <cstring>

namespace {

// Longer status and header lines than any server of ours sends: the answer is not HTTP.
const int maxHeadBytes = 64 * 1024;
// libcurl reads on while the socket has more, up to a hundred reads of this size in one pass:
// this bounds how long one pass holds the event loop.
const long readBufferBytes = 16 * 1024;

CURLM *multiOf(void *handle)
{
    return static_cast<CURLM *>(handle);
}

CURL *easyOf(void *handle)
{
    return static_cast<CURL *>(handle);
}

bool isHttps(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// Once per program, before the first handle and from the thread that makes replies.
bool curlReady()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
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
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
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

QNetworkReply::NetworkError errorOfCurl(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QNetworkReply::HostNotFoundError;
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QNetworkReply::ProxyNotFoundError;
    case CURLE_COULDNT_CONNECT:
        return QNetworkReply::ConnectionRefusedError;
    case CURLE_OPERATION_TIMEDOUT:
        return QNetworkReply::TimeoutError;
    case CURLE_PROXY:
        return QNetworkReply::UnknownProxyError;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return QNetworkReply::SslHandshakeFailedError;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return QNetworkReply::RemoteHostClosedError;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WRITE_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
        return QNetworkReply::ProtocolFailure;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

#if QT_CONFIG(ssl)
// OpenSSL's verdict on the server's certificate, in Qt's words.
QSslError::SslError sslErrorOf(long verifyResult)
{
    switch (verifyResult) {
    case 2:   // X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT
        return QSslError::UnableToGetIssuerCertificate;
    case 7:   // X509_V_ERR_CERT_SIGNATURE_FAILURE
        return QSslError::CertificateSignatureFailed;
    case 9:   // X509_V_ERR_CERT_NOT_YET_VALID
        return QSslError::CertificateNotYetValid;
    case 10:  // X509_V_ERR_CERT_HAS_EXPIRED
        return QSslError::CertificateExpired;
    case 18:  // X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT
        return QSslError::SelfSignedCertificate;
    case 19:  // X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN
        return QSslError::SelfSignedCertificateInChain;
    case 20:  // X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY
        return QSslError::UnableToGetLocalIssuerCertificate;
    case 21:  // X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE
        return QSslError::UnableToVerifyFirstCertificate;
    case 23:  // X509_V_ERR_CERT_REVOKED
        return QSslError::CertificateRevoked;
    case 24:  // X509_V_ERR_INVALID_CA
        return QSslError::InvalidCaCertificate;
    case 26:  // X509_V_ERR_INVALID_PURPOSE
        return QSslError::InvalidPurpose;
    case 0:   // the chain is good: libcurl refused the host name
    case 1:   // libcurl's own host check failed before OpenSSL's verdict was taken
    case 62:  // X509_V_ERR_HOSTNAME_MISMATCH
        return QSslError::HostNameMismatch;
    default:
        return QSslError::UnspecifiedError;
    }
}
#endif

// The length field as libcurl stored it: one whole number, perhaps repeated alike (in one
// field or several); anything else leaves the body's end unknown.
bool lengthIsOne(CURL *easy)
{
    QList<QByteArray> values;
    curl_header *field = nullptr;
    for (size_t i = 0;
         curl_easy_header(easy, "Content-Length", i, CURLH_HEADER, -1, &field) == CURLHE_OK
         && i < field->amount;
         ++i)
        values += QByteArray(field->value).split(',');
    for (const QByteArray &value : qAsConst(values)) {
        const QByteArray digits = value.trimmed();
        if (digits.isEmpty() || digits.size() > 15 || digits != values.first().trimmed())
            return false;
        for (const char c : digits) {
            if (c < '0' || c > '9')
                return false;
        }
    }
    return true;
}

} // namespace

bool RynSingleSendReply::canSend(const QUrl &url)
{
    if (!curlReady())
        return false;
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
        return true;
    return isHttps(url) && (curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_SSL);
}

RynSingleSendReply::RynSingleSendReply(const QNetworkRequest &request,
                                       QNetworkAccessManager *accessManager, QObject *parent)
    : QNetworkReply(parent), manager(accessManager)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(QNetworkAccessManager::GetOperation);
    open(QIODevice::ReadOnly);
    QMetaObject::invokeMethod(this, &RynSingleSendReply::start, Qt::QueuedConnection);
}

RynSingleSendReply::~RynSingleSendReply()
{
    endTransfer();
}

void RynSingleSendReply::start()
{
    if (ended)
        return;
    // Never handed to another carrier: Qt's own reply might send it a second time.
    if (!canSend(url())) {
        finishWith(ProtocolUnknownError,
                   curlReady() ? tr("Actions cannot be sent over %1: libcurl cannot carry it")
                                     .arg(url().scheme())
                               : tr("Actions cannot be sent: libcurl could not start"));
        return;
    }
    multi = curl_multi_init();
    easy = curl_easy_init();
    if (!multi || !easy) {
        finishWith(UnknownNetworkError, tr("libcurl could not start"));
        return;
    }
    curlTimer = new QTimer(this);
    curlTimer->setSingleShot(true);
    connect(curlTimer, &QTimer::timeout, this, [this] { drive(CURL_SOCKET_TIMEOUT, 0); });

    CURLM *m = multiOf(multi);
    curl_multi_setopt(m, CURLMOPT_SOCKETFUNCTION, &RynSingleSendReply::onSocket);
    curl_multi_setopt(m, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m, CURLMOPT_TIMERFUNCTION, &RynSingleSendReply::onTimer);
    curl_multi_setopt(m, CURLMOPT_TIMERDATA, this);

    CURL *e = easyOf(easy);
    errorText.fill('\0', CURL_ERROR_SIZE + 1);
    QUrl target = url();
    target.setFragment(QString());
    curl_easy_setopt(e, CURLOPT_URL, target.toEncoded(QUrl::FullyEncoded).constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText.data());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // An abort while the host name is still being looked up lets the lookup thread finish on
    // its own instead of waiting for it: the window never waits on a slow name server.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_HTTP09_ALLOWED, 0L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Sent once: a connection of its own, closed after the answer, so libcurl never has a
    // reused connection to send the request on again.
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, readBufferBytes);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &RynSingleSendReply::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &RynSingleSendReply::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &RynSingleSendReply::onRequestDue);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, this);
    curl_easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Mozilla/5.0");

    // The head as Qt's replies write it, for a connection that closes after the answer.
    curl_slist *list = nullptr;
    list = curl_slist_append(list, "Accept:");
    list = curl_slist_append(list, "Connection: close");
    list = curl_slist_append(list, "Accept-Encoding: identity");
    const QNetworkRequest asked = request();
    for (const QByteArray &name : asked.rawHeaderList())
        list = curl_slist_append(list, (name + ": " + asked.rawHeader(name)).constData());
    headers = list;
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);

    // TLS as Qt's replies check it: the system's certificates and any the application added.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, sslErrorsIgnored ? 0L : 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, sslErrorsIgnored ? 0L : 2L);
#if QT_CONFIG(ssl)
    if (isHttps(target)) {
        const QList<QSslCertificate> added = asked.sslConfiguration().caCertificates();
        for (const QSslCertificate &certificate : added)
            caCertificates += certificate.toPem();
        if (!caCertificates.isEmpty()) {
            curl_blob blob{caCertificates.data(), size_t(caCertificates.size()),
                           CURL_BLOB_NOCOPY};
            curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
        }
    }
#endif

    QString problem;
    if (!setProxy(&problem)) {
        finishWith(ProxyNotFoundError, problem);
        return;
    }
    if (curl_multi_add_handle(m, e) != CURLM_OK)
        finishWith(UnknownNetworkError, tr("libcurl could not start"));
}

// The proxy Qt's own replies take for this address: the manager's, else the application's
// (which reads http_proxy, https_proxy and no_proxy); for plain HTTP an HTTP proxy carries the
// GET itself, otherwise it is a tunnel.
bool RynSingleSendReply::setProxy(QString *problem)
{
    const QNetworkProxyQuery query(url());
    QList<QNetworkProxy> proxies;
    if (manager && manager->proxyFactory()) {
        proxies = manager->proxyFactory()->queryProxy(query);
        if (proxies.isEmpty())
            proxies << QNetworkProxy(QNetworkProxy::NoProxy);
    } else if (manager && manager->proxy().type() != QNetworkProxy::DefaultProxy) {
        proxies << manager->proxy();
    } else {
        proxies = QNetworkProxyFactory::proxyForQuery(query);
    }

    const bool tls = isHttps(url());
    QNetworkProxy chosen(QNetworkProxy::DefaultProxy);
    bool carriesGet = false;
    for (const QNetworkProxy &proxy : qAsConst(proxies)) {
        if (!tls && proxy.isCachingProxy()
            && (proxy.type() == QNetworkProxy::HttpProxy
                || proxy.type() == QNetworkProxy::HttpCachingProxy)) {
            chosen = proxy;
            carriesGet = true;
            break;
        }
        if (proxy.isTransparentProxy()) {
            chosen = proxy;
            break;
        }
    }

    CURL *e = easyOf(easy);
    // Qt has already weighed no_proxy; libcurl must not weigh it again.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "");
    QUrl proxyUrl;
    switch (chosen.type()) {
    case QNetworkProxy::NoProxy:
        curl_easy_setopt(e, CURLOPT_PROXY, "");
        return true;
    case QNetworkProxy::HttpProxy:
    case QNetworkProxy::HttpCachingProxy:
        proxyUrl.setScheme(QStringLiteral("http"));
        curl_easy_setopt(e, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
        curl_easy_setopt(e, CURLOPT_HTTPPROXYTUNNEL, carriesGet ? 0L : 1L);
        break;
    case QNetworkProxy::Socks5Proxy:
        proxyUrl.setScheme(chosen.capabilities() & QNetworkProxy::HostNameLookupCapability
                               ? QStringLiteral("socks5h")
                               : QStringLiteral("socks5"));
        break;
    default:
        *problem = tr("No suitable proxy found");
        return false;
    }
    proxyUrl.setHost(chosen.hostName());
    proxyUrl.setPort(chosen.port());
    proxyText = proxyUrl.toEncoded();
    curl_easy_setopt(e, CURLOPT_PROXY, proxyText.constData());
    if (!chosen.user().isEmpty()) {
        curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, chosen.user().toUtf8().constData());
        curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, chosen.password().toUtf8().constData());
    }
    return true;
}

int RynSingleSendReply::onSocket(void *, int socket, int what, void *self, void *)
{
    static_cast<RynSingleSendReply *>(self)->watchSocket(socket, what);
    return 0;
}

int RynSingleSendReply::onTimer(void *, long timeoutMs, void *self)
{
    QTimer *timer = static_cast<RynSingleSendReply *>(self)->curlTimer;
    if (!timer)
        return 0;
    if (timeoutMs < 0)
        timer->stop();
    else
        timer->start(int(qMin<long>(timeoutMs, 24L * 3600 * 1000)));
    return 0;
}

// libcurl says which way it waits on a socket; a notifier per way tells it when to go on.
void RynSingleSendReply::watchSocket(int socket, int what)
{
    Notifiers &ways = notifiers[socket];
    const auto want = [this, socket](QSocketNotifier *&notifier, QSocketNotifier::Type type,
                                     bool wanted) {
        if (!wanted) {
            if (notifier)
                notifier->setEnabled(false);
            return;
        }
        if (!notifier) {
            notifier = new QSocketNotifier(socket, type, this);
            const int events = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
            connect(notifier, &QSocketNotifier::activated, this,
                    [this, socket, events] { drive(socket, events); });
        }
        notifier->setEnabled(true);
    };
    if (what == CURL_POLL_REMOVE) {
        // Perhaps from inside the notifier's own signal: gone after it.
        for (QSocketNotifier *notifier : {ways.read, ways.write}) {
            if (!notifier)
                continue;
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
        notifiers.remove(socket);
        return;
    }
    want(ways.read, QSocketNotifier::Read, what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    want(ways.write, QSocketNotifier::Write, what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
}

void RynSingleSendReply::drive(int socket, int events)
{
    if (ended || !multi)
        return;
    int running = 0;
    curl_multi_socket_action(multiOf(multi), curl_socket_t(socket), events, &running);
    bool done = false;
    CURLcode result = CURLE_OK;
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(multiOf(multi), &left)) {
        if (message->msg == CURLMSG_DONE) {
            done = true;
            result = message->data.result;
        }
    }
    // Signals only now, outside libcurl: a receiver may abort the reply.
    passOn();
    if (ended)
        return;
    // No body follows a 204 or 304 whatever its head says (libcurl would wait for the chunks
    // of a 304 that names them): the answer ends at its empty line.
    if (!done && headEnded && (status == 204 || status == 304)) {
        finishAnswered();
        return;
    }
    if (!done)
        return;
    if (result == CURLE_OK && headEnded) {
        finishAnswered();
        return;
    }
    if (result == CURLE_OK) {
        // libcurl takes a head cut by the close for a whole one; it is a lost answer.
        finishWith(RemoteHostClosedError, tr("Connection closed before the whole answer came"));
        return;
    }
    if (!framingProblem.isEmpty()) {
        finishWith(ProtocolFailure, framingProblem);
        return;
    }
#if QT_CONFIG(ssl)
    if (result == CURLE_PEER_FAILED_VERIFICATION) {
        long verifyResult = 0;
        curl_easy_getinfo(easyOf(easy), CURLINFO_SSL_VERIFYRESULT, &verifyResult);
        emit sslErrors({QSslError(sslErrorOf(verifyResult))});
        if (ended)
            return;
    }
#endif
    QString text = QString::fromUtf8(errorText.constData());
    if (text.isEmpty())
        text = QString::fromUtf8(curl_easy_strerror(result));
    // Never a resend: a connection that closes before the whole answer is a lost answer.
    finishWith(errorOfCurl(result), text);
}

size_t RynSingleSendReply::onHeader(char *data, size_t size, size_t count, void *self)
{
    const size_t bytes = size * count;
    auto *reply = static_cast<RynSingleSendReply *>(self);
    return reply->takeHeadLine(QByteArray(data, int(bytes))) ? bytes : 0;
}

int RynSingleSendReply::onRequestDue(void *self, char *, char *, int, int)
{
    static_cast<RynSingleSendReply *>(self)->requestDue = true;
    return CURL_PREREQFUNC_OK;
}

// libcurl reads the head; at its empty line the reply takes what libcurl parsed.
bool RynSingleSendReply::takeHeadLine(const QByteArray &raw)
{
    headBytes += raw.size();
    if (headBytes > maxHeadBytes) {
        framingProblem = tr("The answer's head is too long");
        return false;
    }
    if (headEnded || (raw != "\r\n" && raw != "\n"))
        return true;
    CURL *e = easyOf(easy);
    long code = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
    if (code == 101) {
        framingProblem = tr("The server switched protocols unasked");
        return false;
    }
    if (code < 200) {
        headBytes = 0;   // an interim answer; the real one follows
        return true;
    }
    if (!lengthIsOne(e)) {
        framingProblem = tr("The answer's length is broken");
        return false;
    }
    headEnded = true;
    status = int(code);
    curl_off_t length = -1;
    curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    contentLength = length;
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    for (curl_header *field = curl_easy_nextheader(e, CURLH_HEADER, -1, nullptr); field;
         field = curl_easy_nextheader(e, CURLH_HEADER, -1, field))
        setRawHeader(field->name, field->value);
    return true;
}

size_t RynSingleSendReply::onBody(char *data, size_t size, size_t count, void *self)
{
    const size_t bytes = size * count;
    auto *reply = static_cast<RynSingleSendReply *>(self);
    reply->arriving.append(data, int(bytes));
    return bytes;
}

// What came in this pass, told as Qt's replies tell it.
void RynSingleSendReply::passOn()
{
    if (headEnded && !headTaken) {
        headTaken = true;
        emit metaDataChanged();
        if (ended)
            return;
    }
    if (arriving.isEmpty())
        return;
    received += arriving.size();
    unread += arriving.size();
    pieces.append(arriving);
    arriving = QByteArray();
    emit readyRead();
    if (!ended)
        emit downloadProgress(received, contentLength);
}

// libcurl lets go of the connection and the sockets; the notifiers go after their signals.
void RynSingleSendReply::endTransfer()
{
    if (curlTimer)
        curlTimer->stop();
    if (multi && easy)
        curl_multi_remove_handle(multiOf(multi), easyOf(easy));
    if (easy)
        curl_easy_cleanup(easyOf(easy));
    easy = nullptr;
    if (multi)
        curl_multi_cleanup(multiOf(multi));
    multi = nullptr;
    if (headers)
        curl_slist_free_all(static_cast<curl_slist *>(headers));
    headers = nullptr;
    for (const Notifiers &ways : qAsConst(notifiers)) {
        for (QSocketNotifier *notifier : {ways.read, ways.write}) {
            if (!notifier)
                continue;
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    notifiers.clear();
}

void RynSingleSendReply::abort()
{
    if (ended)
        return;
    // As with Qt's replies, nothing of an aborted answer can be read.
    QNetworkReply::close();
    arriving.clear();
    pieces.clear();
    readPos = 0;
    unread = 0;
    finishWith(OperationCanceledError, tr("Operation canceled"));
}

void RynSingleSendReply::ignoreSslErrors()
{
    // Only before the transfer starts: libcurl checks the certificate while connecting.
    sslErrorsIgnored = true;
}

qint64 RynSingleSendReply::bytesAvailable() const
{
    return QNetworkReply::bytesAvailable() + unread;
}

qint64 RynSingleSendReply::readData(char *data, qint64 maxSize)
{
    qint64 copied = 0;
    while (copied < maxSize && !pieces.isEmpty()) {
        const QByteArray &first = pieces.first();
        const qint64 n = qMin<qint64>(maxSize - copied, first.size() - readPos);
        std::memcpy(data + copied, first.constData() + readPos, size_t(n));
        copied += n;
        readPos += n;
        if (readPos == first.size()) {
            pieces.removeFirst();
            readPos = 0;
        }
    }
    unread -= copied;
    if (copied == 0 && ended)
        return -1;
    return copied;
}

void RynSingleSendReply::finishAnswered()
{
    if (status < 400) {
        finish();
        return;
    }
    finishWith(errorOfStatus(status), tr("Server replied: %1").arg(status));
}

void RynSingleSendReply::finishWith(NetworkError code, const QString &text)
{
    if (ended)
        return;
    // The request left only once libcurl had its connection (tunnel and TLS included) and
    // wrote some of it; a CONNECT to a proxy counts in libcurl's size, so both are asked.
    long requestBytes = 0;
    if (easy)
        curl_easy_getinfo(easyOf(easy), CURLINFO_REQUEST_SIZE, &requestBytes);
    notSent = !requestDue || requestBytes == 0;
    setError(code, text);
    finish();
}

void RynSingleSendReply::finish()
{
    if (ended)
        return;
    ended = true;
    endTransfer();
    setFinished(true);
    if (error() != NoError)
        emit errorOccurred(error());
    emit readChannelFinished();
    emit finished();
}
