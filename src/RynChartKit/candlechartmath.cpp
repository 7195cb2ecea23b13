/*
 * Turns a list of candles into everything the K-line chart plots and labels. buildIndexMap numbers
 * the candles 0..n-1, and seriesData splits that map into the arrays each plottable takes. The
 * bounds and tick functions size the price, volume and indicator panes for a window of indexes,
 * and the legend functions format one candle as coloured rich text with "--" for missing values.
 * The second namespace holds the window arithmetic the view uses to zoom, to anchor at the newest
 * candles and to keep the crosshair index inside the series. No state is kept between calls.
 */
#include "candlechartmath.h"

#include "lumoglobalfunction.h"

#include <limits>

namespace CandleChartMath {

namespace {

// The indicator maximum starts here, so any positive candle value replaces it, while a window of
// only negative values leaves the maximum just above zero.
const double SmallestPositive = 2.2250738585072014e-308;

// Walks first..last when both are candles of the map, else every candle.
template <typename Visit>
void forWindow(const IndexMap &candles, int first, int last, Visit visit)
{
    // Both ends must be keys of the map. If first is -1 or past the series, the whole map is
    // walked instead.
    auto begin = candles.constBegin();
    auto end = candles.constEnd();
    if (candles.contains(first) && candles.contains(last)) {
        begin = candles.constFind(first);
        // One past last, so the candle at last is visited too.
        end = candles.constFind(last) + 1;
    }
    for (auto it = begin; it != end; ++it)
        visit(it.value());
}

QString averageText(double v)
{
    // Values that greatThanZero rejects, such as the -1 of an average not sent, read "--"; all
    // others are formatted by float2Decimal.
    return LumoGlobalFunction::greatThanZero(v) ? LumoGlobalFunction::float2Decimal(v)
                                                : QStringLiteral("--");
}

QString countText(int v)
{
    return LumoGlobalFunction::greatThanZero(v) ? QString::number(v) : QStringLiteral("--");
}

} // namespace

// Keys follow list order, so index 0 is info.list's first item; an empty list gives an empty map.
IndexMap buildIndexMap(const RynQzKLineInfo &info)
{
    IndexMap map;
    int index = 0;
    for (const RynQzKLineItem &candle : info.list)
        map.insert(index++, candle);
    return map;
}

// One pass in key order. Open, high, low and close are always appended, and each average only when
// positive. The volume goes to the rising or falling bars by isPositive, and the MACD bar goes up
// or down by its sign, with zero counting as up. DIF, DEA, K, D and J are always appended. Keys
// are the map indexes as doubles, so every plottable shares one x scale.
SeriesData seriesData(const IndexMap &candles)
{
    SeriesData s;
    const int n = candles.size();
    for (QVector<double> *v : {&s.keys, &s.open, &s.high, &s.low, &s.close})
        v->reserve(n);
    for (Points *p : {&s.ma5, &s.ma10, &s.ma20, &s.ma30, &s.ma60, &s.vol5, &s.vol10, &s.dea,
                      &s.dif, &s.k, &s.d, &s.j}) {
        p->keys.reserve(n);
        p->values.reserve(n);
    }
    // Averages the server has not sent (-1) or could not compute leave gaps.
    auto positive = [](Points &p, double key, double v) {
        if (v > 0)
            p.add(key, v);
    };
    for (auto it = candles.constBegin(); it != candles.constEnd(); ++it) {
        const double i = it.key();
        const RynQzKLineItem &c = it.value();
        s.keys.append(i);
        s.open.append(c.frist);
        s.high.append(c.max);
        s.low.append(c.min);
        s.close.append(c.end);
        positive(s.ma5, i, c.MA5);
        positive(s.ma10, i, c.MA10);
        positive(s.ma20, i, c.MA20);
        positive(s.ma30, i, c.MA30);
        positive(s.ma60, i, c.MA60);
        (c.isPositive() ? s.risingVolume : s.fallingVolume).add(i, c.qty);
        positive(s.vol5, i, c.VOL5);
        positive(s.vol10, i, c.VOL10);
        (c.BAR >= 0 ? s.macdUp : s.macdDown).add(i, c.BAR);
        s.dif.add(i, c.DIFF);
        s.dea.add(i, c.DEA);
        s.k.add(i, c.KDJ_K);
        s.d.add(i, c.KDJ_D);
        s.j.add(i, c.KDJ_J);
    }
    return s;
}

QPair<double, double> priceRange(double low, double high)
{
    // A real span is kept as it is; only a flat or inverted one is widened below.
    if (high - low > 0)
        return {low, high};
    if (low == 0 && high == 0)
        return {0, 1};
    // Widens by 1% of |high|, at least 0.01. low = high = 10 gives 9.9..10.1. low = high = 0.5
    // gives half = 0.01, since 0.005 is below the floor, so 0.49..0.51.
    const double half = qMax(qAbs(high) * 0.01, 0.01);
    return {high - half, high + half};
}

Ticks priceTicks(double lower, double upper)
{
    Ticks ticks;
    // Four labels from upper down to lower in three equal steps: 9..12 gives 12, 11, 10, 9.
    const double step = (upper - lower) / 3;
    for (int i = 0; i < 4; ++i) {
        const double v = upper - i * step;
        ticks.insert(v, LumoGlobalFunction::float2Decimal(v));
    }
    return ticks;
}

void volumeBounds(const IndexMap &candles, int first, int last, int &min, int &max)
{
    // An empty map ranges 0..6 so the axis still has a span.
    if (candles.isEmpty()) {
        min = 0;
        max = 6;
        return;
    }
    // A single candle ranges from 0 to its own qty, whatever the window.
    if (candles.size() == 1) {
        min = 0;
        max = candles.first().qty;
        return;
    }
    min = std::numeric_limits<int>::max();
    max = std::numeric_limits<int>::min();
    forWindow(candles, first, last, [&](const RynQzKLineItem &c) {
        min = qMin(min, c.qty);
        max = qMax(max, c.qty);
    });
}

int volumeTop(int max)
{
    // Integer division rounds down to a multiple of 3, then one step is added: max 10 gives 12,
    // max 9 gives 12, max 0 gives 3.
    return max / 3 * 3 + 3;
}

Ticks volumeTicks(double lower, double upper)
{
    Ticks ticks;
    // The step is a third of the span, truncated. Range 0..12 gives labels 12, 8 and 4; lower
    // itself gets none.
    const int step = int(upper - lower) / 3;
    for (int k = 0; k < 3; ++k) {
        const int v = int(upper - k * step);
        ticks.insert(v, QString::number(v));
    }
    return ticks;
}

// A single candle is ranged like a window of one: its own lowest and highest value, so
// negative values stay inside the pane.
void indicatorBounds(const IndexMap &candles, int mode, int first, int last, double &min,
                     double &max)
{
    if (candles.isEmpty()) {
        min = 0;
        max = 6;
        return;
    }
    min = std::numeric_limits<double>::max();
    max = SmallestPositive;
    forWindow(candles, first, last, [&](const RynQzKLineItem &c) {
        min = qMin(min, mode == MACD ? c.minMACD() : c.minKDJ());
        max = qMax(max, mode == MACD ? c.maxMACD() : c.maxKDJ());
    });
}

Ticks indicatorTicks(double lower, double upper, int pixelHeight)
{
    Ticks ticks;
    // Negative heights count as 0. Height 100 gives n = 3; on -1.1..2.1 the step is about 1.067,
    // giving labels near 2.1, 1.03 and -0.03.
    const int n = qMax(0, pixelHeight) / 45 + 1;
    const double step = (upper - lower) / n;
    // Inserted first, so a computed label landing exactly on 0 replaces the empty text.
    ticks.insert(0.0, QString());
    for (int i = 0; i < n; ++i) {
        const double v = upper - i * step;
        ticks.insert(v, LumoGlobalFunction::float2Decimal(v));
    }
    return ticks;
}

int dateStep(double labelWidth, double candleWidth)
{
    // Zero, negative or NaN widths fail the test and give one label per candle.
    if (!(candleWidth > 0))
        return 1;
    // A 90-pixel label over 6-pixel candles gives 90/6 + 1 = 16, so one label every 16 candles.
    // Huge quotients are capped before the int conversion.
    const double step = labelWidth / candleWidth + 1;
    return step >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : qMax(1, int(step));
}

Ticks dateTicks(const IndexMap &candles, int first, int last, int step)
{
    Ticks ticks;
    step = qMax(1, step);
    // qint64 keeps b += step from overflowing when step is INT_MAX. If first exceeds last, no tick
    // is made.
    for (qint64 b = first; b <= last; b += step) {
        const auto it = candles.constFind(int(b));
        // A position without a candle keeps its tick but shows no text.
        ticks.insert(double(b), it == candles.constEnd() ? QString() : it->readableDate);
    }
    return ticks;
}

QString maLegend(double ma5, double ma10, double ma20, double ma30, double ma60)
{
    // Each average is in its line's colour in the view's style. The view's start-up call with -1
    // therefore shows "--" throughout.
    return QStringLiteral("<font color=yellow>5MA&nbsp;%1&nbsp;&nbsp;</font>").arg(averageText(ma5))
           + QStringLiteral("<font color=#FF00FF>10MA1&nbsp;%1&nbsp;&nbsp;</font>").arg(averageText(ma10))
           + QStringLiteral("<font color=green>20MA2&nbsp;%1&nbsp;&nbsp;</font>").arg(averageText(ma20))
           + QStringLiteral("<font color=blue>30MA3&nbsp;%1&nbsp;&nbsp;</font>").arg(averageText(ma30))
           + QStringLiteral("<font color=gray>60MA6&nbsp;%1&nbsp;&nbsp;</font>").arg(averageText(ma60));
}

QString volumeLegend(int volume, int vol5, int vol10)
{
    // A volume of zero or below reads "--", like the two averages.
    const QString volumeText = volume <= 0 ? QStringLiteral("--") : QString::number(volume);
    return QStringLiteral("<font color=white>VOL&nbsp;%1&nbsp;&nbsp;</font>").arg(volumeText)
           + QStringLiteral("<font color=yellow>5MA&nbsp;%1&nbsp;&nbsp;</font>").arg(countText(vol5))
           + QStringLiteral("<font color=#FF00FF>10MA1&nbsp;%1&nbsp;&nbsp;</font>").arg(countText(vol10));
}

QString macdLegend(double dif, double dea)
{
    // The third figure is computed here as dif - dea, not taken from the candle's BAR.
    return QStringLiteral("<font color=yellow>MACD(12,26,9)&nbsp;&nbsp;</font>")
           + QStringLiteral("<font color=white>DIF&nbsp;%1&nbsp;&nbsp;</font>")
                 .arg(LumoGlobalFunction::double4Decimal(dif))
           + QStringLiteral("<font color=yellow>MACD&nbsp;%1&nbsp;&nbsp;</font>")
                 .arg(LumoGlobalFunction::double4Decimal(dea))
           + QStringLiteral("<font color=#FF00FF>DIF-MACD&nbsp;%1&nbsp;&nbsp;</font>")
                 .arg(LumoGlobalFunction::double4Decimal(dif - dea));
}

QString kdjLegend(double k, double d, double j)
{
    return QStringLiteral("<font color=yellow>KDJ(9,3,3)&nbsp;&nbsp;</font>")
           + QStringLiteral("<font color=white>K&nbsp;%1&nbsp;&nbsp;</font>")
                 .arg(LumoGlobalFunction::double4Decimal(k))
           + QStringLiteral("<font color=yellow>D&nbsp;%1&nbsp;&nbsp;</font>")
                 .arg(LumoGlobalFunction::double4Decimal(d))
           + QStringLiteral("<font color=#FF00FF>J&nbsp;%1&nbsp;&nbsp;</font>")
                 .arg(LumoGlobalFunction::double4Decimal(j));
}

QString kdjResetLegend()
{
    const QString none = QStringLiteral("--");
    return QStringLiteral("<font color=yellow> KDJ(9,3,3)</font>")
           + QStringLiteral("<font color=white> K %1  </font>").arg(none)
           + QStringLiteral("<font color=yellow> D %1  </font>").arg(none)
           + QStringLiteral("<font color=#FF00FF> J %1  </font>").arg(none);
}

} // namespace CandleChartMath

namespace CandleChartNavigation {

int nearestIndex(double coordinate)
{
    // qRound sends halves upwards, so 2.5 gives 3 and -0.5 gives 0.
    return qRound(coordinate);
}

int zoomedIn(int count)
{
    // 136 gives 68, then 34, then 17; 17 and anything else at or below 33 stays.
    return count <= 33 ? count : count / 2;
}

int zoomedOut(int count)
{
    // From 136, eight doublings reach exactly 34816. The next doubling would pass widestWindow, so
    // the count stays.
    return 2 * count > widestWindow ? count : 2 * count;
}

QPair<double, double> anchoredWindow(int lastKey, int count)
{
    // The half offsets put each candle midway between the window borders. lastKey 199 with count
    // 136 gives 63.5..199.5, and lastKey 50 gives -0.5..135.5.
    if (lastKey >= count)
        return {lastKey + 0.5 - count, lastKey + 0.5};
    return {-0.5, count - 0.5};
}

int clampedIndex(int index, double lower, double upper, int lastKey)
{
    // With window 63.5..199.5, index 10 becomes nearestIndex(64) = 64, and index 250 becomes
    // min(199, lastKey).
    if (index <= lower)
        index = nearestIndex(lower + 0.5);
    else if (index >= upper)
        index = qMin(nearestIndex(upper - 0.5), lastKey);
    // A shorter series may have left the index beyond its last candle.
    return qBound(0, index, qMax(0, lastKey));
}

int indexAtCoordinate(const CandleChartMath::IndexMap &candles, double c)
{
    // Keys from buildIndexMap have no gaps, so a miss lies either right of the series (the last
    // key) or left of it (0).
    const int index = nearestIndex(c);
    if (candles.contains(index))
        return index;
    if (!candles.isEmpty() && index > candles.lastKey())
        return candles.lastKey();
    return 0;
}

} // namespace CandleChartNavigation
