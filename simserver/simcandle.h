#pragma once

#include <QDate>

// One day, week or month candle.
struct SimCandle
{
    QDate date;              // the day; a week's Monday; a month's first day
    double before = 0;       // previous close
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    qint64 qty = 0;
    double amount = 0;
    double turnover = 0;     // percent of the units in circulation

    double avg() const { return qty > 0 ? amount / double(qty) : close; }
};
