#pragma once

// The stand-in server with the demo account logged in through the real login request and
// a few trades made through the real order requests, for the trading area's tables.

#include "logcapture.h"
#include "standinserver.h"

#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "simdemoaccount.h"
#include "siminstrument.h"
#include "simmarket.h"
#include "simmarketquotes.h"

#include <QSignalSpy>

class TradedAccount
{
public:
    StandInServer standIn;
    QStringList ids;       // the collections of the first board; the first three are held
    QStringList heldIds;

    // Server started, the demo account holding 100 of each of the first three collections,
    // logged in on platform 1 (where every query is answered).
    bool start(QString *error)
    {
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
        if (!standIn.startServer(error))
            return false;
        for (const SimInstrument *instrument : standIn.server->market().collections(0))
            ids << QString::number(instrument->id);
        if (ids.size() < 6) {
            *error = QStringLiteral("too few collections");
            return false;
        }
        heldIds = ids.mid(0, 3);
        QMap<QString, double> holdings;
        for (const QString &id : heldIds)
            holdings.insert(id, quote(id).latest / 100.0);
        if (!standIn.writeDemoAccount(error, holdings))
            return false;
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(standIn.board());
        QSignalSpy succeeded(actions(), &RynServerActionResult::signal_login_succeed);
        actions()->sendRequest_login(SimDemoAccount::tel(), standIn.password);
        if (succeeded.isEmpty()) {
            *error = QStringLiteral("login refused");
            return false;
        }
        // Logged in as the program is after a login, without its polls: the tests count requests.
        RynServerEngine::getRynServerEngineInstance()->isLogged = true;
        return true;
    }

    static RynServerActionResult *actions()
    {
        return RynServerActionResult::getRynServerActionResultInstance();
    }

    SimQuote quote(const QString &id) const
    {
        return SimMarketQuotes::quote(standIn.server->market(), id);
    }

    // A buy at the day's upper limit: it crosses the book and deals at once.
    bool buyDealing(const QString &id, int count = 1)
    {
        QSignalSpy ok(actions(), &RynServerActionResult::signal_trade_buy_succeed);
        actions()->sendRequest_trade_buy(id, quote(id).upperLimit / 100.0, count);
        return ok.size() == 1;
    }

    // A sell at the day's lower limit: it deals at once.
    bool sellDealing(const QString &id, int count = 1)
    {
        QSignalSpy ok(actions(), &RynServerActionResult::signal_trade_sell_succeed);
        actions()->sendRequest_trade_sell(id, quote(id).lowerLimit / 100.0, count);
        return ok.size() == 1;
    }

    // A buy at the day's lower limit: it rests in the book as an open entrust.
    bool buyResting(const QString &id, int count = 1)
    {
        QSignalSpy ok(actions(), &RynServerActionResult::signal_trade_buy_succeed);
        actions()->sendRequest_trade_buy(id, quote(id).lowerLimit / 100.0, count);
        return ok.size() == 1;
    }

    // A sell at the day's upper limit: it rests.
    bool sellResting(const QString &id, int count = 1)
    {
        QSignalSpy ok(actions(), &RynServerActionResult::signal_trade_sell_succeed);
        actions()->sendRequest_trade_sell(id, quote(id).upperLimit / 100.0, count);
        return ok.size() == 1;
    }

    // Money in through the real requests: the code the stand-in logs, then the order it names.
    bool moneyIn(const QString &amount)
    {
        LogCapture log;
        QSignalSpy code(actions(), &RynServerActionResult::signal_inMoney_sendCode_succeed);
        actions()->sendRequest_inMoney_sendCode(SimDemoAccount::tel());
        if (!QTest::qWaitFor([&code] { return code.size() == 1; }))
            return false;
        const QString orderDate = code.first().at(0).toString();
        const QString orderId = code.first().at(1).toString();
        const QString sms = log.find(QStringLiteral("money-in code for %1, order %2: (\\d+)")
                                         .arg(SimDemoAccount::tel(), orderId));
        QSignalSpy ok(actions(), &RynServerActionResult::signal_inMoney_succeed);
        actions()->sendRequest_inMoney(amount, sms, orderDate, orderId);
        return QTest::qWaitFor([&ok] { return ok.size() == 1; });
    }

    // The requests of one path the server received, each as "path {params}".
    QStringList sent(const QString &path) const
    {
        QStringList lines;
        for (const SimRequest &request : standIn.server->requestsOf(path))
            lines << StandInServer::describe(request.path, request.params);
        return lines;
    }

    // Whether no request of the access manager singleton is pending: what the engine sends
    // is pending from the moment it is sent.
    static bool nothingPending()
    {
        return RynServerAccessManager::getRynServerAccessManagerInstance()->pendingReplies.isEmpty();
    }
};
