#include "rynqzgatherinfo.h"

#include "rynqzread.h"

#include <QJsonArray>
#include <QJsonValue>

RynQzGatherInfo::RynQzGatherInfo() = default;

void RynQzGatherInfo::read(const QJsonObject &json)
{
    QList<RynQzGatherItem> entries;
    const QJsonArray array = json.value(QStringLiteral("list")).toArray();
    for (const QJsonValue &element : array) {
        RynQzGatherItem item;
        item.read(element.toObject());
        entries.append(item);
    }
    list = entries;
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
