#pragma once

#include <QDate>
#include <QTime>

// Clock and trading hours of the reply cache. The time-share chart copies it whole: it
// draws the fixed chart hours, while the market-open check follows the server's hours.
struct RYNQZTradeTime
{
    uint globalTime = 0;           // seconds since 1970-01-01 00:00 UTC
    bool isTrade = false;          // today is a trading day
    QTime chartMorningStart;
    QTime chartMorningEnd;
    QTime chartAfternoonStart;
    QTime chartAfternoonEnd;
    QDate tradeDate;               // the exchange's date of globalTime
    QTime morningStart;
    QTime morningEnd;
    QTime afternoonStart;
    QTime afternoonEnd;
};
