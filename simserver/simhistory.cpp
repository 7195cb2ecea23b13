#include "simhistory.h"

#include "simclock.h"
#include "simrandom.h"

#include <QtMath>

#include <functional>

namespace {

double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

QVector<SimCandle> aggregate(const QVector<SimCandle>& days, const std::function<QDate(const QDate&)>& periodOf)
{
    QVector<SimCandle> result;
    for (const SimCandle& day : days) {
        const QDate period = periodOf(day.date);
        if (result.isEmpty() || result.last().date != period) {
            SimCandle candle = day;
            candle.date = period;
            result.append(candle);
            continue;
        }
        SimCandle& candle = result.last();
        candle.high = qMax(candle.high, day.high);
        candle.low = qMin(candle.low, day.low);
        candle.close = day.close;
        candle.qty += day.qty;
        candle.amount += day.amount;
        candle.turnover += day.turnover;
    }
    return result;
}

} // namespace

QVector<QDate> SimHistory::tradingDaysBefore(const QDate& day, int count)
{
    QVector<QDate> dates(qMax(0, count));
    QDate date = day;
    for (int i = count - 1; i >= 0; --i) {
        date = SimClock::previousTradingDay(date);
        dates[i] = date;
    }
    return dates;
}

QVector<SimCandle> SimHistory::days(const SimInstrument& instrument, quint64 seed,
                                    const QDate& sessionDay, double previousClose, int count)
{
    const QVector<QDate> dates = tradingDaysBefore(sessionDay, count);
    QVector<SimCandle> candles(dates.size());
    const double logBase = std::log(instrument.basePrice);
    const double volatility = instrument.isIndex ? 0.01 : 0.02;
    double close = previousClose;
    for (int i = dates.size() - 1; i >= 0; --i) {
        SimRandom random(SimRandom::key(seed, quint64(qint64(instrument.id)), quint64(dates[i].toJulianDay()), 7));
        double move = volatility * random.normal() + 0.03 * (std::log(close) - logBase);
        move = qBound(-0.09, move, 0.09);
        const double before = qMax(0.05, round2(close / std::exp(move)));
        SimCandle& candle = candles[i];
        candle.date = dates[i];
        candle.before = before;
        candle.close = close;
        candle.open = qBound(round2(before * 0.9), round2(before * (1.0 + 0.006 * random.normal())), round2(before * 1.1));
        candle.high = qMin(round2(before * 1.1), round2(qMax(candle.open, close) * (1.0 + 0.008 * random.uniform())));
        candle.low = qMax(round2(before * 0.9), round2(qMin(candle.open, close) * (1.0 - 0.008 * random.uniform())));
        candle.high = qMax(candle.high, qMax(candle.open, close));
        candle.low = qMin(candle.low, qMin(candle.open, close));
        const double typical = (candle.open + candle.high + candle.low + close) / 4.0;
        const double baseVolume = instrument.isIndex ? 200000.0 : double(instrument.shares) * 0.01;
        candle.qty = qMax<qint64>(1, qint64(baseVolume * (0.3 + random.uniform())));
        candle.amount = round2(typical * double(candle.qty));
        candle.turnover = instrument.shares > 0 ? double(candle.qty) / double(instrument.shares) * 100.0 : 0;
        close = before;
    }
    return candles;
}

QVector<SimCandle> SimHistory::weeks(const QVector<SimCandle>& days)
{
    return aggregate(days, [](const QDate& date) { return date.addDays(1 - date.dayOfWeek()); });
}

QVector<SimCandle> SimHistory::months(const QVector<SimCandle>& days)
{
    return aggregate(days, [](const QDate& date) { return QDate(date.year(), date.month(), 1); });
}
