#pragma once

#include "rynchartkit_global.h"
#include "rynqzklineinfo.h"
#include "rynqzklineitem.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

// The arithmetic of the K-line chart, free of widgets: the index map, the plot data of a
// series, the value ranges and tick labels of the three panes, the date labels and the
// legend texts.
namespace CandleChartMath {

enum IndicatorMode { MACD = 0, KDJ = 1 };

using IndexMap = QMap<int, RynQzKLineItem>;
using Ticks = QMap<double, QString>;

// The candles in date order under the indexes 0 .. n-1.
RYNCHARTKIT_EXPORT IndexMap buildIndexMap(const RynQzKLineInfo &info);

struct Points
{
    QVector<double> keys;
    QVector<double> values;
    void add(double key, double value)
    {
        keys.append(key);
        values.append(value);
    }
};

// What each plottable of the view draws for one series.
struct SeriesData
{
    QVector<double> keys, open, high, low, close;
    Points ma5, ma10, ma20, ma30, ma60;
    Points risingVolume, fallingVolume, vol5, vol10;
    Points macdUp, macdDown, dea, dif;
    Points k, d, j;
};
RYNCHARTKIT_EXPORT SeriesData seriesData(const IndexMap &candles);

// Price pane: the visible low and high; a range of no width (one flat candle, nothing in
// view) is widened so the axis takes it.
RYNCHARTKIT_EXPORT QPair<double, double> priceRange(double low, double high);
RYNCHARTKIT_EXPORT Ticks priceTicks(double lower, double upper);

// Volume pane: bounds of qty over first..last (over all when either is no key).
RYNCHARTKIT_EXPORT void volumeBounds(const IndexMap &candles, int first, int last, int &min, int &max);
// The next multiple of 3 above max.
RYNCHARTKIT_EXPORT int volumeTop(int max);
RYNCHARTKIT_EXPORT Ticks volumeTicks(double lower, double upper);

// Indicator pane: bounds of the MACD or KDJ values over first..last (over all when either
// is no key); the upper bound never falls below zero.
RYNCHARTKIT_EXPORT void indicatorBounds(const IndexMap &candles, int mode, int first, int last,
                                        double &min, double &max);
// One label per 45 pixels of height plus one; 0 keeps its grid line without a text.
RYNCHARTKIT_EXPORT Ticks indicatorTicks(double lower, double upper, int pixelHeight);

// Candles per date label: a label needs labelWidth pixels, a candle takes candleWidth.
RYNCHARTKIT_EXPORT int dateStep(double labelWidth, double candleWidth);
RYNCHARTKIT_EXPORT Ticks dateTicks(const IndexMap &candles, int first, int last, int step);

// Legend texts (rich text runs in the colours of their lines).
RYNCHARTKIT_EXPORT QString maLegend(double ma5, double ma10, double ma20, double ma30, double ma60);
RYNCHARTKIT_EXPORT QString volumeLegend(int volume, int vol5, int vol10);
RYNCHARTKIT_EXPORT QString macdLegend(double dif, double dea);
RYNCHARTKIT_EXPORT QString kdjLegend(double k, double d, double j);
RYNCHARTKIT_EXPORT QString kdjResetLegend();

} // namespace CandleChartMath

// Navigation of the date window: zoom steps, anchoring at the newest candles and keeping
// the crosshair inside the window.
namespace CandleChartNavigation {

const int widestWindow = 34816;

// The nearest candle index of a key coordinate, halves upwards.
RYNCHARTKIT_EXPORT int nearestIndex(double coordinate);
// Halved, or unchanged at 33 and below.
RYNCHARTKIT_EXPORT int zoomedIn(int count);
// Doubled, or unchanged when that would pass the widest window.
RYNCHARTKIT_EXPORT int zoomedOut(int count);
// The newest `count` candles when the series holds more, else the window from the first.
RYNCHARTKIT_EXPORT QPair<double, double> anchoredWindow(int lastKey, int count);
// The index kept inside the window [lower, upper] and inside the series 0..lastKey.
RYNCHARTKIT_EXPORT int clampedIndex(int index, double lower, double upper, int lastKey);
// The candle under key coordinate c: c itself, the last candle right of the series, else 0.
RYNCHARTKIT_EXPORT int indexAtCoordinate(const CandleChartMath::IndexMap &candles, double c);

} // namespace CandleChartNavigation
