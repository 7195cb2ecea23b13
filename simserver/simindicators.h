#pragma once

#include "simcandle.h"

#include <QVector>

// Indicator values of one candle. An average is valid only once the series holds as many
// candles as its period; the reply leaves out the invalid ones.
struct SimIndicatorRow
{
    double ma[5] = {0, 0, 0, 0, 0};        // MA5, MA10, MA20, MA30, MA60 of the closes
    bool maValid[5] = {false, false, false, false, false};
    double vol5 = 0, vol10 = 0;            // averages of the volumes
    bool vol5Valid = false, vol10Valid = false;
    double diff = 0, dea = 0, bar = 0;     // MACD 12/26/9
    double k = 0, d = 0, j = 0;            // KDJ 9/3/3
};

// MACD: EMA12 and EMA26 start at the first close; DIFF = EMA12 - EMA26; DEA is the 9-period EMA
// of DIFF starting at the first DIFF; BAR = 2 * (DIFF - DEA).
// KDJ: RSV = (close - lowest low of 9) / (highest high of 9 - lowest low of 9) * 100 over the
// candles available (50 when the range is empty); K = (2 K' + RSV) / 3 and D = (2 D' + K) / 3
// from K' = D' = 50; J = 3 K - 2 D.
class SimIndicators
{
public:
    static const int maPeriods[5];
    static QVector<SimIndicatorRow> compute(const QVector<SimCandle>& candles);
};
