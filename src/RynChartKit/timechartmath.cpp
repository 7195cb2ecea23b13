/*
 * Computes the time-share chart's layout numbers from the trade periods and the day's minute
 * items, without any widget. Minute indexes count minutes from the morning start with the lunch
 * break removed, and the minute map and time axis are keyed by them. The price axis is symmetric
 * around the reference price, and the volume axis top is a multiple of the tick count.
 */
#include "timechartmath.h"

#include "lumoglobalfunction.h"
#include "rynexchangetime.h"

#include <QtMath>

namespace TimeChartMath {

namespace {

const QString minuteFormat = QStringLiteral("hh:mm");

int secondsOfDay(const QDate &date, const QTime &t)
{
    // Seconds since the epoch of that exchange date and time, narrowed to int.
    return int(RynExchangeTime::secsSinceEpoch(date, t));
}

} // namespace

Periods periodsOf(const RYNQZTradeTime &tradeTime)
{
    return Periods{tradeTime.chartMorningStart, tradeTime.chartMorningEnd,
                   tradeTime.chartAfternoonStart, tradeTime.chartAfternoonEnd};
}

int minuteIndexOfTime(const Periods &p, const QTime &t)
{
    if (!t.isValid() || t < p.morningStart || t > p.afternoonEnd)
        return -1;
    if (t <= p.morningEnd)
        return p.morningStart.secsTo(t) / 60;
    if (t < p.afternoonStart)
        return -1;
    // The lunch gap is taken off: 13:00 is 12600 s after 09:30, minus 5400 s of break, giving 7200
    // s, index 120.
    return (p.morningStart.secsTo(t) - p.morningEnd.secsTo(p.afternoonStart)) / 60;
}

QStringList timeAxisTexts(const Periods &p)
{
    const int morning = p.morningStart.secsTo(p.morningEnd);
    const int afternoon = p.afternoonStart.secsTo(p.afternoonEnd);
    QStringList texts;
    // On a half-hour grid a label goes every 30 minutes; the afternoon loop starts at k = 1
    // because its start shares the morning end's index.
    if (morning % 1800 == 0 && afternoon % 1800 == 0) {
        for (int k = 0; k <= morning / 1800; ++k)
            texts << p.morningStart.addSecs(k * 1800).toString(minuteFormat);
        for (int k = 1; k <= afternoon / 1800; ++k)
            texts << p.afternoonStart.addSecs(k * 1800).toString(minuteFormat);
    } else {
        texts << p.morningStart.toString(minuteFormat) << p.morningEnd.toString(minuteFormat)
              << p.afternoonEnd.toString(minuteFormat);
    }
    return texts;
}

PriceAxis priceAxis(double ref, double highest, double lowest, int count)
{
    PriceAxis axis;
    count = qMax(count, 2);
    if (!(ref > 0) || !qIsFinite(ref)) {
        const double middle = (highest + lowest) / 2;
        ref = (middle > 0 && qIsFinite(middle)) ? middle : 1.0;
    }
    axis.reference = ref;
    double k = qMax(qAbs(ref - highest), qAbs(ref - lowest));
    if (!qIsFinite(k))
        k = 0;
    // Reference 10, high 10.3, low 9.8 gives k = 0.3, under 9%, so k becomes 0.33 and the axis
    // runs 9.67 to 10.33; from 9% up to 10% k becomes 10%, above that it stays.
    if (k / ref < 0.09)
        k *= 1.1;
    else if (k / ref < 0.1)
        k = ref * 0.1;
    axis.lower = ref - k;
    axis.upper = ref + k;
    // A flat day (k of 0) gets 10% either side.
    if (axis.lower == axis.upper) {
        axis.lower = ref * 0.9;
        axis.upper = ref * 1.1;
    }
    const double step = (axis.upper - axis.lower) / count;
    // For an even count the middle tick, index count / 2, lies at the reference and is white.
    const int half = (count + 1) / 2;
    for (int i = 0; i <= count; ++i) {
        const double price = axis.lower + i * step;
        const double percent = qAbs(1 - price / ref);
        axis.prices << price;
        axis.priceLabels << LumoGlobalFunction::float2Decimal(price);
        axis.percentLabels << LumoGlobalFunction::float2Decimal(percent * 100) + QLatin1Char('%');
        axis.colors << (i < half ? QColor(Qt::green) : i > half ? QColor(Qt::red)
                                                                : QColor(Qt::white));
    }
    return axis;
}

VolumeAxis volumeAxis(int maxQty, int count)
{
    VolumeAxis axis;
    count = qMax(count, 5);
    // maxQty 23 with count 7 gives top 28, step 4 and labelled ticks 4 to 24; neither 0 nor the
    // top gets a tick.
    int top = qMax(maxQty, count);
    if (top % count != 0)
        top = (top / count + 1) * count;
    axis.top = top;
    const int step = top / count;
    for (int i = 1; i < count; ++i) {
        axis.ticks << i * step;
        axis.labels << QString::number(i * step);
    }
    return axis;
}

QMap<int, RynQzJitItem> buildMinuteMap(const RynQzJitInfo &info, const Periods &p,
                                       const QDate &tradeDate, uint globalTime)
{
    QMap<QString, RynQzJitItem> day = info.list;
    const QString opening = p.morningStart.toString(minuteFormat);
    // The opening minute always holds the previous close with no volume, replacing any item there,
    // so day is never empty for day.last() below.
    day.insert(opening, RynQzJitItem(opening, secondsOfDay(tradeDate, p.morningStart),
                                     info.close, info.close, 0, 0, 0));

    QTime cut = RynExchangeTime::at(globalTime).time();
    if (cut < p.morningStart || cut >= p.afternoonEnd)
        cut = p.afternoonEnd;
    const RynQzJitItem last = day.last();
    // Keys are zero-padded "hh:mm", so their string order is time order.
    if (QTime::fromString(day.lastKey(), minuteFormat) < p.afternoonEnd) {
        const QString closing = cut.toString(minuteFormat);
        day.insert(closing, RynQzJitItem(closing, secondsOfDay(tradeDate, cut), last.price,
                                         last.avg, 0, 0, 0));
    }

    QMap<int, RynQzJitItem> minutes;
    for (auto cur = day.constBegin(), next = cur + 1; next != day.constEnd(); ++cur, ++next) {
        const QTime from = QTime::fromString(cur.key(), minuteFormat);
        const QTime to = QTime::fromString(next.key(), minuteFormat);
        const int gap = from.secsTo(to) / 60;
        // Lunch-break fillers get index -1 and are removed at the end; 11:30 and 13:00 share index
        // 120, so the later insert wins.
        for (int g = 1; g < gap; ++g) {
            const QTime t = from.addSecs(g * 60);
            RynQzJitItem filler = cur.value();
            filler.readableTime = t.toString(minuteFormat);
            filler.createTime = secondsOfDay(tradeDate, t);
            filler.qty = 0;
            minutes.insert(minuteIndexOfTime(p, t), filler);
        }
        minutes.insert(minuteIndexOfTime(p, from), cur.value());
        minutes.insert(minuteIndexOfTime(p, to), next.value());
    }
    minutes.remove(-1);
    return minutes;
}

} // namespace TimeChartMath
