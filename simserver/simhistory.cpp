/*
 * Generates past candles backwards. days lists the trading days before the session day, then draws
 * them from the newest to the oldest: pastDay builds each day so that it ends at the close it is
 * given, and that day's starting price becomes the close of the day before. pastDay seeds its
 * random walk from the seed, the instrument id and the date, so the same inputs redraw the same
 * candle. weeks and months fold the daily candles into periods through aggregate.
 */
#include "simhistory.h"

#include "simclock.h"
#include "simdaymodel.h"
#include "simrandom.h"

#include <QtMath>

#include <functional>

namespace {

// A past day is drawn in quarter-hour steps: enough for its high and low.
const int stepsOfAPastDay = 16;

double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

QVector<SimCandle> aggregate(const QVector<SimCandle>& days, const std::function<QDate(const QDate&)>& periodOf)
{
    QVector<SimCandle> result;
    for (const SimCandle& day : days) {
        const QDate period = periodOf(day.date);
        // The days must come in ascending order for each period to stay contiguous. A new period
        // takes the day's open and `before`; later days widen high and low, move the close and add
        // up the volumes.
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
    // A count of zero or less gives an empty vector, and the loop below does not run.
    QVector<QDate> dates(qMax(0, count));
    QDate date = day;
    // Filled from the end, so dates[count - 1] is the trading day just before `day`.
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
    double close = previousClose;
    for (int i = dates.size() - 1; i >= 0; --i) {
        candles[i] = pastDay(instrument, seed, dates[i], close);
        // Each day's starting price is the close handed to the day before it.
        close = candles[i].before;
    }
    return candles;
}

// The day walks from its previous close in the few steps of its model and ends at `close`,
// so the walk is drawn first and its start found from its end. Going back, the days drift
// towards the instrument's base price.
SimCandle SimHistory::pastDay(const SimInstrument& instrument, quint64 seed, const QDate& date, double close)
{
    const SimDayModel model(instrument, seed, date);
    SimRandom random(SimRandom::key(seed, quint64(qint64(instrument.id)), quint64(date.toJulianDay()), 7));
    QVector<double> walk(stepsOfAPastDay + 1);
    walk[0] = model.openingGap(random);
    for (int step = 1; step <= stepsOfAPastDay; ++step)
        walk[step] = walk[step - 1] + model.stepMove(random, stepsOfAPastDay);
    // A close above the base price gives a positive drift, so the day rose into its close and the
    // days before it sit lower. A close 10 % above base gives 0.03 * ln 1.1, about 0.0029.
    const double drift = 0.03 * (std::log(close) - std::log(instrument.basePrice));
    double total = walk.last() + drift;
    // Inside the day's price limits.
    const double shrink = qAbs(total) > 0.09 ? 0.09 / qAbs(total) : 1.0;
    total *= shrink;
    // The starting price never falls below 0.05.
    const double before = qMax(0.05, round2(close / std::exp(total)));

    SimCandle candle;
    candle.date = date;
    candle.before = before;
    candle.close = close;
    // High and low start at the close, so the close always lies inside the range.
    candle.open = candle.high = candle.low = close;
    double sum = 0;
    for (int step = 0; step <= stepsOfAPastDay; ++step) {
        const double share = double(step) / stepsOfAPastDay;
        // Each step is clamped to within 10 % of `before` and rounded to cents; at the last step
        // the share is 1, so the price comes back close to `close`.
        const double price = qBound(round2(before * 0.9),
                                    round2(before * std::exp((walk[step] + drift * share) * shrink)),
                                    round2(before * 1.1));
        if (step == 0)
            candle.open = price;
        candle.high = qMax(candle.high, price);
        candle.low = qMin(candle.low, price);
        sum += price;
    }
    candle.qty = qMax<qint64>(1, qint64(std::llround(model.volume())));
    // The amount is the mean of the 17 step prices times the volume.
    candle.amount = round2(sum / (stepsOfAPastDay + 1) * double(candle.qty));
    // Turnover as a percentage of the shares; 0 when the share count is not positive.
    candle.turnover = instrument.shares > 0 ? double(candle.qty) / double(instrument.shares) * 100.0 : 0;
    return candle;
}

QVector<SimCandle> SimHistory::weeks(const QVector<SimCandle>& days)
{
    // Qt counts Monday as 1, so a Wednesday (3) moves back 2 days to its Monday.
    return aggregate(days, [](const QDate& date) { return date.addDays(1 - date.dayOfWeek()); });
}

QVector<SimCandle> SimHistory::months(const QVector<SimCandle>& days)
{
    return aggregate(days, [](const QDate& date) { return QDate(date.year(), date.month(), 1); });
}
