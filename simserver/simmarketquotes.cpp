#include "simmarketquotes.h"

#include "simmarket.h"

SimQuote SimMarketQuotes::quote(SimMarket &market, const QString &collectionID)
{
    Q_UNUSED(market)
    SimQuote q;
    q.collectionID = collectionID;
    return q;
}
