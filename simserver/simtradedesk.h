#pragma once

#include "simaccountbook.h"
#include "simquote.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <functional>

// Orders of the accounts against the simulated book: checks, money and holdings held back,
// deals of orders that cross the book, and revocation. Every operation answers the
// refusal reason the client shows, or an empty text when it succeeded.
class SimTradeDesk
{
public:
    // Told of every deal, so the market's book and prices follow the accounts' trading.
    using DealSink = std::function<void(const QString &collectionID, qint64 price, int qty,
                                        int typeID)>;

    SimTradeDesk(SimAccountBook &book, DealSink dealSink);

    // typeID 1 buys, 2 sells; params hold "collectionID", "price" and "count".
    QString place(SimAccount &account, int typeID, const QJsonObject &params,
                  const SimQuote &quote, double marketFeeRate, const QDateTime &now);
    QString revoke(SimAccount &account, const QList<int> &entrustIds);
    // Reads the ids of a revoke request: a JSON array of texts or numbers.
    static bool parseIds(const QString &text, QList<int> *ids);
    static double feeRate(const SimAccount &account, const QString &collectionID,
                          double marketFeeRate);

private:
    void deal(SimAccount &account, SimEntrust &entrust, qint64 price, double rate,
              const QDateTime &now);
    void dealBuy(SimAccount &account, SimEntrust &entrust, qint64 amount, qint64 fee);
    qint64 dealSell(SimAccount &account, SimEntrust &entrust, qint64 amount, qint64 fee);

    SimAccountBook &book;
    DealSink dealSink;
};
