#include "simdaymodel.h"

#include "simrandom.h"

#include <QtMath>

namespace {

// A collection deals about this share of its units on an ordinary day; an index, whose
// units are not counted, a fixed amount.
const double dailyTurnover = 0.03;
const double indexVolume = 200000.0;
// How much busier or quieter one day is than another (of the log volume).
const double activitySpread = 0.35;
// At most this share of the session's ticks make a deal; a busier day deals more at once.
const double busiestDealChance = 0.65;

} // namespace

SimDayModel::SimDayModel(const SimInstrument& instrument, quint64 seed, const QDate& day)
    : m_index(instrument.isIndex)
{
    SimRandom random(SimRandom::key(seed, quint64(qint64(instrument.id)), quint64(day.toJulianDay()), 11));
    const double usual = m_index ? indexVolume : dailyTurnover * double(instrument.shares);
    // Centred so that the expected activity is 1.
    m_volume = qMax(1.0, usual * std::exp(activitySpread * random.normal() - activitySpread * activitySpread / 2));
}

double SimDayModel::gapVolatility() const
{
    return m_index ? 0.003 : 0.006;
}

double SimDayModel::dayVolatility() const
{
    return m_index ? 0.01 : 0.02;
}

double SimDayModel::openingGap(SimRandom& random) const
{
    return gapVolatility() * random.normal();
}

double SimDayModel::stepMove(SimRandom& random, int steps) const
{
    return dayVolatility() / std::sqrt(double(qMax(1, steps))) * random.normal();
}

double SimDayModel::meanDeal(int steps) const
{
    return qMax(1.0, m_volume / (busiestDealChance * double(qMax(1, steps))));
}

double SimDayModel::dealChance(int steps) const
{
    return qMin(1.0, m_volume / (meanDeal(steps) * double(qMax(1, steps))));
}

int SimDayModel::dealQuantity(SimRandom& random, int steps) const
{
    // Mostly small deals, a few large ones; the mean is meanDeal(): 3u^2 has mean 1, and the
    // second draw rounds up by the fraction's chance.
    const double u = random.uniform();
    return 1 + int((meanDeal(steps) - 1.0) * 3.0 * u * u + random.uniform());
}
