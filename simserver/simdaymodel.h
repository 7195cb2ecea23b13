#pragma once

#include "siminstrument.h"

#include <QDate>

class SimRandom;

// How one instrument trades on one day: how many units it deals and how far its price moves.
// The trading day draws its ticks from it and the history draws its past days from it, cut
// into coarser steps, so past candles and today's candle are of one market.
//
// The day is cut into `steps` equal steps of trading time (the session's ticks, or a past
// day's few steps). Over a whole day the deals add up to volume() in expectation and the log
// price moves from the open with the standard deviation dayVolatility(), whatever the cut.
class SimDayModel
{
public:
    SimDayModel(const SimInstrument& instrument, quint64 seed, const QDate& day);

    double volume() const { return m_volume; }
    double gapVolatility() const;            // previous close to open, of the log price
    double dayVolatility() const;            // open to close, of the log price

    double openingGap(SimRandom& random) const;              // log move to the open
    double stepMove(SimRandom& random, int steps) const;     // log move over one step
    double dealChance(int steps) const;                      // that a step makes a deal
    int dealQuantity(SimRandom& random, int steps) const;    // units of one deal, at least 1

private:
    double meanDeal(int steps) const;

    bool m_index = false;
    double m_volume = 0;
};
