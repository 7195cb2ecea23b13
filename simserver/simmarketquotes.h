#pragma once

#include "simquote.h"

class SimMarket;

// The one place where the account side reads the simulated market: a collection's names,
// best prices and price limits.
class SimMarketQuotes
{
public:
    static SimQuote quote(SimMarket &market, const QString &collectionID);
};
