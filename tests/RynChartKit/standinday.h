/*
 * Builds a repeatable one-day minute series for the chart tests from a seed. Each minute's price
 * moves at most about 0.3% from the last and is rounded to cents, alongside a running average
 * price, that minute's quantity and the volume so far. The day's high and low cover both price and
 * average, and the largest quantity is kept.
 */
#pragma once

#include "rynqzjitinfo.h"
#include "rynqzjititem.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtMath>

// A deterministic stand-in trading day for the time-share chart: minutes from 09:31 to
// the last minute (11:30 then 13:01 onwards), a price wandering around the previous close,
// its running average and a volume per minute.
namespace StandInDay {

inline RynQzJitInfo make(const QTime &lastMinute = QTime(15, 0), double close = 10.0,
                         int collectionID = 1001, quint32 seed = 7)
{
    RynQzJitInfo info;
    info.collectionID = collectionID;
    info.close = close;
    info.list.clear();
    double price = close;
    double amount = 0;
    int volume = 0;
    double high = close, low = close;
    int maxQty = 0;
    quint32 state = seed;
    // A linear congruential step wrapping at 2^32; the top 24 bits over 2^24 give a value in [0,
    // 1).
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    const QDate date(2026, 12, 14);
    // Nothing past 15:00 is produced: the break below ends the loop there even when lastMinute is
    // later.
    for (QTime t(9, 31); t.isValid() && t <= lastMinute; t = t.addSecs(60)) {
        // Minutes 11:31 to 13:00 are skipped, so 13:01 follows 11:30.
        if (t > QTime(11, 30) && t < QTime(13, 1))
            continue;
        price = qMax(0.01, price * (1 + (next() - 0.49) * 0.006));
        price = qRound(price * 100) / 100.0;
        const int qty = 20 + int(next() * 400);
        volume += qty;
        amount += qty * price;
        const double avg = qRound(amount / volume * 100) / 100.0;
        RynQzJitItem item(t.toString("hh:mm"), int(QDateTime(date, t).toSecsSinceEpoch()),
                          price, collectionID < 0 ? price : avg, qty, qty * price, volume);
        item.lastPrice = close;
        info.list.insert(item.readableTime, item);
        high = qMax(high, qMax(price, item.avg));
        low = qMin(low, qMin(price, item.avg));
        maxQty = qMax(maxQty, qty);
        if (t == QTime(15, 0))
            break;
    }
    info.highest = high;
    info.lowest = low;
    info.maxQty = maxQty;
    return info;
}

} // namespace StandInDay
