/*
 * Builds a collection's quote from the simulated market's instrument, day session and order book,
 * with prices turned into cents. It also passes the account side's deals back to the market, with
 * the price turned back into currency units.
 */
#include "simmarketquotes.h"

#include "simcents.h"
#include "simmarket.h"

SimQuote SimMarketQuotes::quote(SimMarket &market, const QString &collectionID)
{
    SimQuote q;
    q.collectionID = collectionID;
    bool number = false;
    // A non-numeric, unknown or index collection leaves found false and only collectionID set, so
    // callers must check found before reading prices.
    const int id = collectionID.toInt(&number);
    const SimInstrument *instrument = number ? market.instrument(id) : nullptr;
    if (!instrument || instrument->isIndex)
        return q;
    const SimSession &day = market.session(id);
    const SimBook book = day.book();
    q.found = true;
    q.open = market.isOpen();
    q.code = instrument->code;
    q.name = instrument->name;
    // Before the day's first deal the latest price is the previous close.
    q.latest = SimCents::fromDouble(day.price() > 0 ? day.price() : day.previousClose());
    // Only the front level of each side is read as the best price; an empty side gives 0.
    q.ask1 = book.asks.isEmpty() ? 0 : SimCents::fromDouble(book.asks.first().price);
    q.bid1 = book.bids.isEmpty() ? 0 : SimCents::fromDouble(book.bids.first().price);
    q.lowerLimit = SimCents::fromDouble(day.limitDown());
    q.upperLimit = SimCents::fromDouble(day.limitUp());
    return q;
}

void SimMarketQuotes::recordDeal(SimMarket &market, const QString &collectionID, qint64 price,
                                 int qty, int typeID)
{
    market.addDeal(collectionID.toInt(), SimCents::toDouble(price), qty, typeID);
}
