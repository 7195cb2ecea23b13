#pragma once

#include "simcandle.h"
#include "siminstrument.h"

#include <QVector>

// Candles before the current trading day, generated backwards from the day's previous close, so
// that the last history candle closes exactly where today starts whatever the history length.
// Each day's volume and moves come from the same day model as the trading day; daily moves
// stay within +/-10 % and drift back towards the instrument's base price.
class SimHistory
{
public:
    static QVector<QDate> tradingDaysBefore(const QDate& day, int count);   // ascending
    static QVector<SimCandle> days(const SimInstrument& instrument, quint64 seed,
                                   const QDate& sessionDay, double previousClose, int count);
    static QVector<SimCandle> weeks(const QVector<SimCandle>& days);
    static QVector<SimCandle> months(const QVector<SimCandle>& days);

private:
    static SimCandle pastDay(const SimInstrument& instrument, quint64 seed, const QDate& date, double close);
};
