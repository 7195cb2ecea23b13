/*
 * Runs the simulated server on the loopback address and builds each answer from a method and a
 * target. answer() resolves the path, peeling off a board prefix only when the rest is registered,
 * and takes any fault set for that path. It then answers through a JSON handler behind the
 * decoder's decrypted, signed parameters or through a raw handler, and lets the fault reshape the
 * result. finish() turns that into what a SimConnection sends, appends the request to a bounded
 * record and emits the signals. start() needs the key pair before it listens.
 */
#include "simserver.h"

#include "simmarket.h"
#include "simmodules.h"
#include "simreplies.h"
#include "simrequestdecoder.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>

SimServer::SimServer(const SimServerOptions& options, QObject* parent)
    : QObject(parent), m_options(options), m_tcp(new QTcpServer(this))
{
    if (m_options.startTime.isValid())
        m_clock.setNow(m_options.startTime);
    m_market = std::make_unique<SimMarket>(m_options, m_clock);
    simRegisterModules(m_registry);
    connect(m_tcp, &QTcpServer::newConnection, this, &SimServer::acceptConnections);
}

SimServer::~SimServer() = default;

bool SimServer::start(QString* error)
{
    QString problem;
    // Keys load once: a restart after stop keeps the pair already held.
    if (!m_keys.isValid() && !m_keys.loadOrCreate(m_options.dataFolder, m_options.keyBits, &problem)) {
        if (error)
            *error = problem;
        return false;
    }
    if (!m_options.publicKeyPath.isEmpty() && !m_keys.writePublicKey(m_options.publicKeyPath, &problem)) {
        if (error)
            *error = problem;
        return false;
    }
    // Started again after a stop, it listens where it did before, as a restarted server does.
    const quint16 port = m_options.port ? m_options.port : m_stoppedPort;
    // A start while already listening changes nothing and succeeds; the socket binds to the
    // loopback address only.
    if (!m_tcp->isListening() && !m_tcp->listen(QHostAddress::LocalHost, port)) {
        if (error)
            *error = m_tcp->errorString();
        return false;
    }
    return true;
}

void SimServer::stop()
{
    // The port is saved only while listening, so a second stop keeps it; port() and baseUrl()
    // report it while stopped, and 0 before any start.
    if (m_tcp->isListening())
        m_stoppedPort = m_tcp->serverPort();
    m_tcp->close();
}

quint16 SimServer::port() const
{
    return m_tcp->isListening() ? m_tcp->serverPort() : m_stoppedPort;
}

QString SimServer::baseUrl(const QString& board) const
{
    const QString root = QStringLiteral("http://127.0.0.1:%1/").arg(port());
    return board.isEmpty() ? root : root + board + QLatin1Char('/');
}

const SimServerOptions& SimServer::options() const
{
    return m_options;
}

const SimKeyPair& SimServer::keys() const
{
    return m_keys;
}

SimHandlerRegistry& SimServer::registry()
{
    return m_registry;
}

SimClock& SimServer::clock()
{
    return m_clock;
}

SimMarket& SimServer::market()
{
    return *m_market;
}

SimContext SimServer::context()
{
    return SimContext{m_clock, *m_market, m_options, port()};
}

QList<SimRequest> SimServer::requests() const
{
    return m_requests;
}

QList<SimRequest> SimServer::requestsOf(const QString& path) const
{
    QList<SimRequest> found;
    for (const SimRequest& request : m_requests) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

void SimServer::clearRequests()
{
    m_requests.clear();
}

void SimServer::setFault(const QString& path, const SimFault& fault)
{
    m_faults.insert(path, fault);
}

void SimServer::clearFault(const QString& path)
{
    m_faults.remove(path);
}

void SimServer::clearFaults()
{
    m_faults.clear();
}

void SimServer::acceptConnections()
{
    while (QTcpSocket* socket = m_tcp->nextPendingConnection())
        new SimConnection(socket, this);
}

void SimServer::resolvePath(const QByteArray& target, SimRequest* request) const
{
    const QString full = SimRequestDecoder::targetPath(target);
    request->path = full;
    // A path registered as a whole wins. Otherwise only the first segment can be a board: "rz/a/b"
    // becomes board "rz" and path "a/b" when "a/b" is registered, and stays whole when it is not.
    if (m_registry.hasJson(full) || m_registry.hasRaw(full))
        return;
    const int slash = full.indexOf(QLatin1Char('/'));
    if (slash <= 0)
        return;
    const QString rest = full.mid(slash + 1);
    if (m_registry.hasJson(rest) || m_registry.hasRaw(rest)) {
        request->board = full.left(slash);
        request->path = rest;
    }
}

SimFault SimServer::takeFault(const QString& path)
{
    // A fault with times above zero is served that many times and then erased, so times 2 answers
    // two requests; zero or less keeps it until cleared. The copy is made before the count drops,
    // so erasing cannot spoil it.
    auto it = m_faults.find(path);
    if (it == m_faults.end())
        return SimFault();
    const SimFault fault = *it;
    if (it->times > 0 && --it->times == 0)
        m_faults.erase(it);
    return fault;
}

QByteArray SimServer::jsonAnswer(SimRequest* request)
{
    SimRequestDecoder::openParameters(request, m_keys);
    if (!request->refusal.isEmpty()) {
        return QJsonDocument(SimReplies::refused(request->refusal)).toJson(QJsonDocument::Compact);
    }
    SimContext ctx = context();
    // Sent as it is: a JSONP reader takes the text between the first "(" and the last ")",
    // so a parenthesis a user typed into a string (a consignee, an address) needs no escape.
    return m_registry.answerJson(*request, ctx);
}

SimConnection::Answer SimServer::answer(const QByteArray& method, const QByteArray& target)
{
    SimRequest request;
    request.method = method;
    request.target = target;
    request.receivedMs = m_clock.nowMs();
    request.queryItems = SimRequestDecoder::queryItems(target);
    resolvePath(target, &request);
    // The fault is taken, and a count spent, before the method check, so a request refused below
    // with 400 or 405 uses one up yet goes out unfaulted.
    const SimFault fault = takeFault(request.path);

    if (method != "GET" || target.isEmpty()) {
        // A method other than GET gets 405, and a GET with an empty target gets 400, both with the
        // text "Bad Request".
        return finish(request, SimFault(), method == "GET" ? 400 : 405, "text/plain", "Bad Request");
    }
    if (m_registry.hasJson(request.path)) {
        // A refusal from the decoder goes through the fault shaping just like a handler's answer,
        // and shapeBody may change the status.
        const QByteArray json = jsonAnswer(&request);
        int status = 200;
        const QByteArray body = fault.shapeBody(request.path, json, &status);
        return finish(request, fault, status, "application/javascript; charset=utf-8", body);
    }
    SimContext ctx = context();
    SimHttpReply reply = m_registry.answerRaw(request, ctx);
    // On raw replies HttpError replaces only the status; Garbage replaces the body, and Truncated
    // keeps its first half, so 101 bytes give 50.
    if (fault.kind == SimFault::HttpError) {
        reply.status = fault.httpStatus;
    } else if (fault.kind == SimFault::Garbage || fault.kind == SimFault::Truncated) {
        int ignored = 0;
        reply.body = fault.kind == SimFault::Garbage ? fault.shapeBody(request.path, {}, &ignored)
                                                     : reply.body.left(reply.body.size() / 2);
    }
    return finish(request, fault, reply.status, reply.contentType, reply.body, reply.location);
}

SimConnection::Answer SimServer::finish(SimRequest& request, const SimFault& fault, int status,
                                        const QByteArray& contentType, const QByteArray& body,
                                        const QByteArray& location)
{
    SimConnection::Answer answer;
    answer.send = fault.kind != SimFault::NoAnswer;
    answer.hangUp = fault.kind == SimFault::HangUp;
    answer.delayMs = fault.delayMs;
    answer.pieces = fault.pieces;
    answer.pieceIntervalMs = fault.pieceIntervalMs;
    answer.bytes = SimConnection::httpBytes(status, contentType, body, location);
    // A request left unanswered or hung up on is recorded with status 0, which also keeps
    // answerSent from firing.
    request.httpStatus = answer.send && !answer.hangUp ? status : 0;
    m_requests.append(request);
    // At least one request is kept even when the limit is 0 or negative; beyond the limit the
    // oldest go first.
    while (m_requests.size() > qMax(1, m_options.requestRecordLimit))
        m_requests.removeFirst();
    emit requestHandled(request);
    if (request.httpStatus != 0)
        emit answerSent(request, body);
    return answer;
}
