#pragma once

#include "simbook.h"
#include "simcandle.h"
#include "simdaymodel.h"
#include "simdeal.h"
#include "siminstrument.h"
#include "simminute.h"

#include <QDate>
#include <QVector>

// The trading day of one instrument. Ticks come every few trading seconds from 09:30:00 to
// 11:30 and from 13:00:00 to 15:00:00; each moves the market's price (inside the day's limits
// of +/-10 % around the previous close) and may make a deal at it, both drawn from the day's
// model. Nothing moves between ticks, so the day stands still outside trading hours. A deal
// made from outside (an order that met the book) moves the market's price to its own.
class SimSession
{
public:
    SimSession(const SimInstrument& instrument, const QDate& day, double previousClose,
               quint64 seed, int tickSeconds);

    static int tickCount(int tickSeconds);                    // ticks of a whole day
    static int ticksDoneAt(int secondOfDay, int tickSeconds); // ticks up to and including that time
    static int secondOfTick(int tick, int tickSeconds);

    void advanceTo(int ticks);
    void addDeal(int second, double price, int qty, int type);

    const SimDayModel& model() const { return m_model; }

    const SimInstrument& instrument() const { return m_instrument; }
    QDate day() const { return m_day; }
    int ticksDone() const { return m_ticksDone; }
    bool hasDeals() const { return !m_deals.isEmpty(); }
    double previousClose() const { return m_previousClose; }
    double limitUp() const { return m_limitUp; }
    double limitDown() const { return m_limitDown; }
    double price() const { return m_price; }        // 0 before the first deal
    double open() const { return m_open; }
    double high() const { return m_high; }
    double low() const { return m_low; }
    qint64 qty() const { return m_qty; }
    double amount() const { return m_amount; }
    double avg() const { return m_qty > 0 ? m_amount / double(m_qty) : 0; }
    qint64 outerVolume() const { return m_outerVolume; }
    qint64 innerVolume() const { return m_innerVolume; }
    double change() const { return m_price > 0 ? m_price - m_previousClose : 0; }
    double rate() const { return m_price > 0 ? change() / m_previousClose * 100.0 : 0; }
    double turnover() const;
    const QVector<SimDeal>& deals() const { return m_deals; }

    SimBook book() const;
    QVector<SimMinute> minutes() const;
    SimCandle candle() const;

private:
    void tick(int k);
    void record(int second, double price, int qty, int type);

    SimInstrument m_instrument;
    QDate m_day;
    SimDayModel m_model;
    quint64 m_seed;
    int m_tickSeconds;
    int m_ticksDone = 0;
    double m_previousClose;
    double m_limitUp;
    double m_limitDown;
    double m_walk;                  // the market's price, unrounded, between its deals
    double m_price = 0;
    double m_open = 0;
    double m_high = 0;
    double m_low = 0;
    qint64 m_qty = 0;
    double m_amount = 0;
    qint64 m_outerVolume = 0;
    qint64 m_innerVolume = 0;
    int m_lastType = 1;
    QVector<SimDeal> m_deals;
};
