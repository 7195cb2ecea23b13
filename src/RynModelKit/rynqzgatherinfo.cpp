#include "rynqzgatherinfo.h"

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
    buyQty = sellQty = totalQty = positionChange = 0;
    buyPoundage = sellPoundage = totalPoundage = profit = 0;
    for (const RynQzGatherItem &item : list) {
        buyQty += item.buyQty;
        sellQty += item.sellQty;
        totalQty += item.totalQty;
        positionChange += item.positionChange;
        buyPoundage += item.buyPoundage;
        sellPoundage += item.sellPoundage;
        totalPoundage += item.totalPoundage;
        profit += item.profit;
    }
}
