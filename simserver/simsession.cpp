/*
 * Plays one instrument's trading day as a random walk advanced tick by tick. advanceTo runs the
 * ticks in order; each tick moves the walk within the day's limits and may record a deal through
 * record(). record() also takes outside deals from addDeal and keeps the running open, high, low,
 * last price and volumes that book(), minutes() and candle() read.
 */
#include "simsession.h"

#include "simrandom.h"

#include <QtMath>

namespace {

// In seconds of the day, 09:30 is 34200 and 15:00 is 54000; each session lasts 7200, so a day has
// 14400 trading seconds.
const int morningOpen = 9 * 3600 + 30 * 60;
const int morningClose = 11 * 3600 + 30 * 60;
const int afternoonOpen = 13 * 3600;
const int afternoonClose = 15 * 3600;
const int morningLength = morningClose - morningOpen;
const int dayLength = morningLength + (afternoonClose - afternoonOpen);

double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

SimSession::SimSession(const SimInstrument& instrument, const QDate& day, double previousClose,
                       quint64 seed, int tickSeconds)
    : m_instrument(instrument), m_day(day), m_model(instrument, seed, day), m_seed(seed),
      m_tickSeconds(qMax(1, tickSeconds)), m_previousClose(previousClose),
      m_limitUp(round2(previousClose * 1.1)), m_limitDown(round2(previousClose * 0.9)),
      m_walk(previousClose)
{
}

// The tick at second 0 counts, so 5-second ticks give 14400/5 + 1 = 2881; a tickSeconds below 1
// acts as 1.
int SimSession::tickCount(int tickSeconds)
{
    return dayLength / qMax(1, tickSeconds) + 1;
}

int SimSession::secondOfTick(int tick, int tickSeconds)
{
    // With 5-second ticks, tick 1440 (second 7200) lands on 13:00:00 rather than 11:30, and tick
    // 2880 lands on 15:00:00.
    const int s = tick * qMax(1, tickSeconds);
    return s < morningLength ? morningOpen + s : afternoonOpen + (s - morningLength);
}

int SimSession::ticksDoneAt(int secondOfDay, int tickSeconds)
{
    // At 09:30:00 one tick is done. Over lunch the count is 1440, held at the last morning second
    // so the 13:00 tick waits for 13:00. After 15:00 it stays at 2881.
    int tradingSeconds = 0;
    if (secondOfDay < morningOpen)
        return 0;
    if (secondOfDay < morningClose)
        tradingSeconds = secondOfDay - morningOpen;
    else if (secondOfDay < afternoonOpen)
        tradingSeconds = morningLength - 1;
    else
        tradingSeconds = qMin(dayLength, morningLength + secondOfDay - afternoonOpen);
    return qMin(tickCount(tickSeconds), tradingSeconds / qMax(1, tickSeconds) + 1);
}

void SimSession::advanceTo(int ticks)
{
    // Ticks past the day's end are ignored, and a smaller target changes nothing, since ticks
    // never run backwards.
    ticks = qMin(ticks, tickCount(m_tickSeconds));
    while (m_ticksDone < ticks)
        tick(m_ticksDone++);
}

void SimSession::tick(int k)
{
    // The key is made only from seed, instrument, day and tick, so each tick's draws depend on
    // nothing else.
    SimRandom random(SimRandom::key(m_seed, quint64(qint64(m_instrument.id)), quint64(m_day.toJulianDay()), quint64(k)));
    const int steps = tickCount(m_tickSeconds);
    // The price moves at every tick, deal or not, and the open always deals.
    const double move = k == 0 ? m_model.openingGap(random) : m_model.stepMove(random, steps);
    m_walk = qBound(m_limitDown, m_walk * std::exp(move), m_limitUp);
    if (k != 0 && random.uniform() >= m_model.dealChance(steps))
        return;
    const double price = qBound(m_limitDown, round2(m_walk), m_limitUp);
    const int qty = m_model.dealQuantity(random, steps);
    // At the open m_price is still 0, so the comparison would always give 1; the open flips a coin
    // instead.
    int type = price > m_price ? 1 : price < m_price ? 2 : (random.uniform() < 0.5 ? 1 : 2);
    if (k == 0)
        type = random.uniform() < 0.5 ? 1 : 2;
    record(secondOfTick(k, m_tickSeconds), price, qty, type);
}

void SimSession::addDeal(int second, double price, int qty, int type)
{
    record(second, price, qty, type);
    m_walk = price;
}

void SimSession::record(int second, double price, int qty, int type)
{
    if (m_deals.isEmpty()) {
        m_open = m_high = m_low = price;
    }
    m_high = qMax(m_high, price);
    m_low = qMin(m_low, price);
    m_price = price;
    m_qty += qty;
    m_amount += price * qty;
    (type == 1 ? m_outerVolume : m_innerVolume) += qty;
    m_lastType = type;
    m_deals.append(SimDeal{second, price, qty, type});
}

double SimSession::turnover() const
{
    return m_instrument.shares > 0 ? double(m_qty) / double(m_instrument.shares) * 100.0 : 0;
}

SimBook SimSession::book() const
{
    SimBook book;
    if (m_instrument.isIndex || m_price <= 0)
        return book;
    // Xor with a constant keeps these draws apart from the tick draws, and the tick count keys the
    // book, so it holds still between ticks.
    SimRandom random(SimRandom::key(m_seed ^ Q_UINT64_C(0x5eed), quint64(qint64(m_instrument.id)),
                                    quint64(m_day.toJulianDay()), quint64(m_ticksDone)));
    // At 10.00 the step is 0.02; at 2.00 it rounds to 0.00 and is raised to 0.01.
    const double step = qMax(0.01, round2(m_price * 0.002));
    // The last deal took the best price of the side it hit.
    const double bestAsk = m_lastType == 1 ? m_price : round2(m_price + step);
    const double bestBid = m_lastType == 1 ? round2(m_price - step) : m_price;
    for (int i = 0; i < 5; ++i) {
        const double ask = round2(bestAsk + i * step);
        // Levels past the limits are dropped, with 1e-9 slack for rounding, so at a limit one side
        // can have fewer than five levels.
        if (ask <= m_limitUp + 1e-9)
            book.asks.append(SimLevel{ask, random.range(1, 200)});
        const double bid = round2(bestBid - i * step);
        if (bid >= m_limitDown - 1e-9 && bid >= 0.01)
            book.bids.append(SimLevel{bid, random.range(1, 200)});
    }
    return book;
}

QVector<SimMinute> SimSession::minutes() const
{
    QVector<SimMinute> result;
    if (m_deals.isEmpty())
        return result;
    const int lastMinute = m_deals.last().second / 60;
    double amountSoFar = 0;
    qint64 qtySoFar = 0;
    double price = m_deals.first().price;
    int next = 0;
    // Makes one bar per minute from 09:30 to the last deal's minute, skipping 11:30 through 12:59.
    // A minute without deals repeats the last price, and avg is the running amount over the
    // running qty.
    for (int minute = morningOpen / 60; minute <= lastMinute; ++minute) {
        if (minute >= morningClose / 60 && minute < afternoonOpen / 60)
            continue;
        SimMinute bar;
        bar.minuteOfDay = minute;
        while (next < m_deals.size() && m_deals[next].second / 60 <= minute) {
            const SimDeal& deal = m_deals[next++];
            price = deal.price;
            bar.qty += deal.qty;
            bar.amount += deal.price * deal.qty;
        }
        amountSoFar += bar.amount;
        qtySoFar += bar.qty;
        bar.price = price;
        bar.sum = qtySoFar;
        bar.avg = qtySoFar > 0 ? amountSoFar / double(qtySoFar) : price;
        result.append(bar);
    }
    return result;
}

SimCandle SimSession::candle() const
{
    SimCandle candle;
    candle.date = m_day;
    candle.before = m_previousClose;
    candle.open = m_open;
    candle.high = m_high;
    candle.low = m_low;
    candle.close = m_price;
    candle.qty = m_qty;
    candle.amount = m_amount;
    candle.turnover = turnover();
    return candle;
}
