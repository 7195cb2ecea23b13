#pragma once

#include <QString>

class SimClock;
class SimMarket;
struct SimServerOptions;

// What a request handler may use besides the request: the shared simulated clock, the market
// (books and prices of the collections), the run's options and the port actually listened on.
struct SimContext
{
    SimClock& clock;
    SimMarket& market;
    const SimServerOptions& options;
    quint16 port;

    QString hostPort() const { return QStringLiteral("127.0.0.1:%1").arg(port); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port); }
};
