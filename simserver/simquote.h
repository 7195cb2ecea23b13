#pragma once

#include <QString>

// What the account side needs to know of one collection's market: its names, the best
// prices of the book and the day's price limits, all in cents (0 when unknown).
class SimQuote
{
public:
    bool found = false;
    bool open = false; // the market takes orders now
    QString collectionID;
    QString code;
    QString name;
    qint64 latest = 0;
    qint64 bid1 = 0;
    qint64 ask1 = 0;
    qint64 lowerLimit = 0;
    qint64 upperLimit = 0;
};
