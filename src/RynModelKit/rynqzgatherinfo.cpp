/*
 * Turns a deal-summary reply into per-collection rows and account totals: read fills list from the
 * "list" entry, sets count to its size, then calls sumTotals, which adds up every row.
 */
#include "rynqzgatherinfo.h"

#include "rynqzread.h"

RynQzGatherInfo::RynQzGatherInfo() = default;

void RynQzGatherInfo::read(const QJsonObject &json)
{
    list = RynQzRead::records<RynQzGatherItem>(json, QStringLiteral("list"));
    count = list.size();
    sumTotals();
}

void RynQzGatherInfo::sumTotals()
{
    // Quantities are summed wide and held inside the int range, so that large quantities
    // cannot overflow an int.
    qint64 buy = 0;
    qint64 sell = 0;
    qint64 total = 0;
    qint64 change = 0;
    // The totals are reset first because the loop only adds to them; without this, a second read
    // would add onto the previous totals.
    buyPoundage = sellPoundage = totalPoundage = profit = 0;
    for (const RynQzGatherItem &item : list) {
        buy += item.buyQty;
        sell += item.sellQty;
        total += item.totalQty;
        change += item.positionChange;
        buyPoundage += item.buyPoundage;
        sellPoundage += item.sellPoundage;
        totalPoundage += item.totalPoundage;
        profit += item.profit;
    }
    buyQty = RynQzRead::truncated(double(buy));
    sellQty = RynQzRead::truncated(double(sell));
    totalQty = RynQzRead::truncated(double(total));
    positionChange = RynQzRead::truncated(double(change));
}
