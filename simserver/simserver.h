#pragma once

#include "simclock.h"
#include "simconnection.h"
#include "simcontext.h"
#include "simfault.h"
#include "simhandlerregistry.h"
#include "simkeypair.h"
#include "simrequest.h"
#include "simserveroptions.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <memory>

class QTcpServer;
class SimMarket;

// The stand-in platform server: HTTP GET on 127.0.0.1, requests at "/<path>" or under a
// one-segment board prefix "/<prefix>/<path>", signed RSA-encrypted parameters, JSONP answers
// "path(json)". Tests start it in-process on port 0 and read the record of what it received.
class SimServer : public QObject
{
    Q_OBJECT

public:
    explicit SimServer(const SimServerOptions& options, QObject* parent = nullptr);
    ~SimServer() override;

    bool start(QString* error = nullptr);
    // Refuses new connections until started again, on the same port.
    void stop();
    quint16 port() const;
    QString baseUrl(const QString& board = QString()) const;

    const SimServerOptions& options() const;
    const SimKeyPair& keys() const;
    SimHandlerRegistry& registry();
    SimClock& clock();
    SimMarket& market();
    SimContext context();

    QList<SimRequest> requests() const;
    QList<SimRequest> requestsOf(const QString& path) const;
    void clearRequests();

    void setFault(const QString& path, const SimFault& fault);
    void clearFault(const QString& path);
    void clearFaults();

    // Used by the connections: the complete answer to one request.
    SimConnection::Answer answer(const QByteArray& method, const QByteArray& target);

signals:
    void requestHandled(const SimRequest& request);
    // The body of an answer as it goes out (none for a request left unanswered or hung up on).
    void answerSent(const SimRequest& request, const QByteArray& body);

private:
    void acceptConnections();
    void resolvePath(const QByteArray& target, SimRequest* request) const;
    QByteArray jsonAnswer(SimRequest* request);
    SimFault takeFault(const QString& path);
    SimConnection::Answer finish(SimRequest& request, const SimFault& fault, int status,
                                 const QByteArray& contentType, const QByteArray& body,
                                 const QByteArray& location = QByteArray());

    SimServerOptions m_options;
    SimKeyPair m_keys;
    SimClock m_clock;
    std::unique_ptr<SimMarket> m_market;
    SimHandlerRegistry m_registry;
    QTcpServer* m_tcp;
    quint16 m_stoppedPort = 0;
    QList<SimRequest> m_requests;
    QHash<QString, SimFault> m_faults;
};
