#pragma once

#include "rynchartkit_global.h"
#include "rynqzjitinfo.h"
#include "rynqzjititem.h"
#include "rynqztradetime.h"

#include <QColor>
#include <QDate>
#include <QMap>
#include <QPair>
#include <QString>
#include <QTime>
#include <QVector>

// The arithmetic of the time-share chart, free of widgets: minute indexes
// with the lunch break collapsed, the time, price and volume axes and the minute map.
namespace TimeChartMath {

// The four chart period times (09:30, 11:30, 13:00, 15:00 from the cache).
struct Periods
{
    QTime morningStart;
    QTime morningEnd;
    QTime afternoonStart;
    QTime afternoonEnd;
};
RYNCHARTKIT_EXPORT Periods periodsOf(const RYNQZTradeTime &tradeTime);

// Minute index of a time: 09:30 is 0, 11:30 and 13:00 are both 120, 15:00 is 240; -1
// outside the periods and in the lunch break.
RYNCHARTKIT_EXPORT int minuteIndexOfTime(const Periods &periods, const QTime &t);

// The time axis's texts ("hh:mm"), in order; the ticker puts each at its minute index.
RYNCHARTKIT_EXPORT QStringList timeAxisTexts(const Periods &periods);

struct PriceAxis
{
    double reference = 0; // the previous close, or its stand-in when that is not positive
    double lower = 0;
    double upper = 0;     // the axis range ends at upper + 0.0001
    QVector<double> prices;
    QStringList priceLabels;
    QStringList percentLabels;
    QVector<QColor> colors; // green below the reference, white at it, red above
};
// The price and percent axes for a previous close ref and the day's extremes, with count
// steps (count + 1 ticks). A previous close of 0 or less takes the middle of the
// extremes (or 1.0) as the reference, so no division by zero and no empty range.
RYNCHARTKIT_EXPORT PriceAxis priceAxis(double ref, double highest, double lowest, int count);

struct VolumeAxis
{
    int top = 0;
    QVector<double> ticks;
    QStringList labels;
};
RYNCHARTKIT_EXPORT VolumeAxis volumeAxis(int maxQty, int count);

// The filled minutes of the day by minute index: the opening item at the previous close,
// a closing item at the cut time (the server time, or the afternoon end outside the
// periods) when the day is not complete, gaps filled with the minute before (volume 0)
// and the lunch break collapsed. A single item (no neighbours) gives an empty map.
// Times of day and the trade date are the exchange's.
RYNCHARTKIT_EXPORT QMap<int, RynQzJitItem> buildMinuteMap(const RynQzJitInfo &info,
                                                          const Periods &periods,
                                                          const QDate &tradeDate,
                                                          uint globalTime);

} // namespace TimeChartMath
