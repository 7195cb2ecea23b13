#pragma once

#include "simquote.h"

class SimMarket;

// The one place where the account side meets the simulated market: a collection's names,
// best prices and price limits, and the deals that orders make against its book.
class SimMarketQuotes
{
public:
    static SimQuote quote(SimMarket &market, const QString &collectionID);
    // typeID 1: a buy took the ask; 2: a sell took the bid.
    static void recordDeal(SimMarket &market, const QString &collectionID, qint64 price, int qty,
                           int typeID);
};
