#pragma once

class SimHandlerRegistry;

// The market paths: collection types and directory, composite row, market list, collection
// properties, five-level quote, latest deals, time-share minutes, day/week/month candles and the
// market detail pages. JSON types follow what the client's records read: counts of the list
// rows' best levels and of the level objects travel as strings, the other numbers as numbers,
// collection ids as strings.
class SimMarketHandlers
{
public:
    static void registerAll(SimHandlerRegistry& registry);
};
