/*
 * Generates a repeatable daily candle series from a seed, one candle per calendar day from a given
 * start, and renders it as the JSON reply text the cache parses. Prices follow a random walk from
 * 10, using the same linear congruential generator as the day series. Indicator values come from
 * slow sine waves, so they move smoothly, and each moving average is -1 until enough candles
 * exist.
 */
#pragma once

#include "rynqzklineinfo.h"
#include "rynqzklineitem.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtMath>

// Deterministic stand-in K-line series: one candle per calendar day from a start date,
// prices wandering around 10, and indicator values of plausible size (averages -1 for the
// first candles, as the server leaves them out).
namespace StandInKLine {

// Indicator fields are left to the caller; amount is quantity times close.
inline RynQzKLineItem candle(const QString &date, double before, double open, double high,
                             double low, double close, int qty)
{
    RynQzKLineItem c;
    c.readableDate = date;
    c.before = before;
    c.frist = open;
    c.max = high;
    c.min = low;
    c.end = close;
    c.qty = qty;
    c.amount = qty * close;
    return c;
}

inline RynQzKLineInfo series(int count, quint32 seed = 11, const QDate &start = QDate(2010, 1, 4))
{
    RynQzKLineInfo info;
    info.fristDay = start.toString(Qt::ISODate);
    info.fristPrice = 10;
    quint32 state = seed;
    // The top 24 bits of each 32-bit state, scaled to [0, 1).
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    double close = 10;
    for (int i = 0; i < count; ++i) {
        const double before = close;
        // Open stays within 1% of the previous close and close within 3% of the open, both floored
        // at 0.5; high and low then reach up to 2% beyond them.
        const double open = qMax(0.5, before * (1 + (next() - 0.5) * 0.02));
        close = qMax(0.5, open * (1 + (next() - 0.5) * 0.06));
        const double high = qMax(open, close) * (1 + next() * 0.02);
        const double low = qMin(open, close) * (1 - next() * 0.02);
        RynQzKLineItem c = candle(start.addDays(i).toString(Qt::ISODate), before, open, high, low,
                                  close, 100 + int(next() * 900));
        const double wave = qSin(i / 7.0);
        // MA5 first appears on the fifth candle (index 4) and MA60 on the sixtieth; earlier
        // candles hold -1.
        c.MA5 = i >= 4 ? close * (1 + wave * 0.01) : -1;
        c.MA10 = i >= 9 ? close * (1 + wave * 0.02) : -1;
        c.MA20 = i >= 19 ? close * (1 - wave * 0.02) : -1;
        c.MA30 = i >= 29 ? close * (1 - wave * 0.03) : -1;
        c.MA60 = i >= 59 ? close * (1 + wave * 0.04) : -1;
        c.VOL5 = i >= 4 ? 400 + wave * 100 : -1;
        c.VOL10 = i >= 9 ? 450 - wave * 80 : -1;
        c.DIFF = wave * 0.3;
        c.DEA = qSin((i - 3) / 7.0) * 0.25;
        // BAR is twice DIFF minus DEA, and KDJ_J is 3K - 2D. At i = 0, DIFF is 0 and DEA is about
        // -0.104, so BAR is about 0.208.
        c.BAR = 2 * (c.DIFF - c.DEA);
        c.KDJ_K = 50 + wave * 30;
        c.KDJ_D = 50 + qSin((i - 2) / 7.0) * 25;
        c.KDJ_J = 3 * c.KDJ_K - 2 * c.KDJ_D;
        c.turnover = 0.5 + next();
        // Keys are ISO dates, which sort in date order.
        info.list.insert(c.readableDate, c);
    }
    return info;
}

// The server's reply text for a series of one collection, as the cache reads it.
inline QString replyText(const RynQzKLineInfo &info, const QString &collectionID)
{
    // Keys use the server's field names, frist included, with one object per date under list.
    QJsonObject list;
    for (const RynQzKLineItem &c : info.list) {
        list.insert(c.readableDate,
                    QJsonObject{{"before", c.before}, {"max", c.max}, {"min", c.min}, {"frist", c.frist},
                                {"end", c.end}, {"MA5", c.MA5}, {"MA10", c.MA10}, {"MA20", c.MA20},
                                {"MA30", c.MA30}, {"MA60", c.MA60}, {"avg", c.avg}, {"turnover", c.turnover},
                                {"amount", c.amount}, {"qty", c.qty}, {"VOL5", c.VOL5}, {"VOL10", c.VOL10},
                                {"DIFF", c.DIFF}, {"DEA", c.DEA}, {"BAR", c.BAR}, {"KDJ_K", c.KDJ_K},
                                {"KDJ_D", c.KDJ_D}, {"KDJ_J", c.KDJ_J}});
    }
    // The top-level fields carry the ID as a string, alongside the first day and the first price.
    const QJsonObject reply{{"status", 1}, {"collectionID", collectionID}, {"fristDay", info.fristDay},
                            {"fristPrice", info.fristPrice}, {"list", list}};
    // Compact JSON, decoded from its UTF-8 bytes.
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

} // namespace StandInKLine
