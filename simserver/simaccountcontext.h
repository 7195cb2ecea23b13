#pragma once

#include "simaccountbook.h"
#include "simquote.h"
#include "simtradedesk.h"

#include <QDateTime>
#include <QJsonObject>
#include <functional>

// What the logged-in side of the stand-in shares: the accounts, the order desk, and the
// three things it asks of the market (a collection's quote, the fee rate, the clock).
class SimAccountContext
{
public:
    using QuoteSource = std::function<SimQuote(const QString &collectionID)>;
    using RateSource = std::function<double()>;
    using Clock = std::function<QDateTime()>;

    SimAccountContext(SimAccountBook &book, QuoteSource quotes, RateSource feeRate, Clock clock,
                      SimTradeDesk::DealSink dealSink);

    SimAccountBook &book;
    SimTradeDesk desk;
    QuoteSource quote;
    RateSource feeRate;
    Clock now;

    // The account of a request's login key, or null with the refusal to send in `refusal`:
    // status 0 without a usable key; for a key replaced by a newer login, status 2 on
    // "cap.html" (the client's logged-in-elsewhere signal) and 0 elsewhere.
    SimAccount *loggedIn(const QString &pcKey, const QString &path, QJsonObject *refusal);
    // Writes the accounts to the data folder after a change.
    void changed();

    static QJsonObject ok(QJsonObject reply = QJsonObject());
    static QJsonObject fail(const QString &msg);
};
