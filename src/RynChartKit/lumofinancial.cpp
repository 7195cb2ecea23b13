/*
 * Finds the candles whose keys fall within the key axis's current range and reports their key span
 * or their price extremes. Both queries use the same lookup: findBegin and findEnd without
 * expansion bound a run of the sorted data, and an empty run returns false.
 */
#include "lumofinancial.h"

#include <limits>

LumoFinancial::LumoFinancial(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : QCPFinancial(keyAxis, valueAxis)
{
}

LumoFinancial::~LumoFinancial() = default;

bool LumoFinancial::getVisibleXRange(int &first, int &last) const
{
    first = -1;
    last = -1;
    const QCPAxis *axis = keyAxis();
    if (!axis || mDataContainer->isEmpty())
        return false;
    const QCPRange range = axis->range();
    auto begin = mDataContainer->findBegin(range.lower, false);
    auto end = mDataContainer->findEnd(range.upper, false);
    if (begin == end)
        return false;
    // Keys are truncated to int, so with candles keyed 3.0 to 17.0 in range, first is 3 and last
    // is 17.
    first = int(begin->key);
    last = int((end - 1)->key);
    return true;
}

bool LumoFinancial::getYBoundValuesInVisibleXRange(double &low, double &high) const
{
    low = 0;
    high = 0;
    const QCPAxis *axis = keyAxis();
    if (!axis || mDataContainer->isEmpty())
        return false;
    const QCPRange range = axis->range();
    auto begin = mDataContainer->findBegin(range.lower, false);
    auto end = mDataContainer->findEnd(range.upper, false);
    if (begin == end)
        return false;
    // Each side starts from the opposite extreme so the first candle sets both; the run is not
    // empty here, so neither starting value is returned.
    double lowest = std::numeric_limits<double>::max();
    double highest = std::numeric_limits<double>::lowest();
    for (auto it = begin; it != end; ++it) {
        lowest = qMin(lowest, it->low);
        highest = qMax(highest, it->high);
    }
    low = lowest;
    high = highest;
    return true;
}
