/*
 * Builds a collection's time-share day. read takes the previous close, then turns each entry of
 * the "list" object into a RynQzJitItem keyed by its minute text, while tracking the largest
 * volume and the price range. getMaxQty, getHightestPrice and getLowestPrice hand those values to
 * the chart.
 */
#include "rynqzjitinfo.h"

#include "rynqzread.h"

// Until a reply is read, the range is a band of 10% around a close of 1.0.
RynQzJitInfo::RynQzJitInfo()
    : collectionID(0), close(1.0), maxQty(0), highest(1.1), lowest(0.9)
{
}

RynQzJitInfo::RynQzJitInfo(const RynQzJitInfo &other) = default;

RynQzJitInfo::~RynQzJitInfo() = default;

void RynQzJitInfo::setCollectionID(QString id)
{
    collectionID = id.toInt(nullptr, 10);
}

void RynQzJitInfo::read(const QJsonObject &json)
{
    close = RynQzRead::number(json, QStringLiteral("close"));
    list.clear();
    const QJsonObject minutes = json.value(QStringLiteral("list")).toObject();
    // With no minutes the range is 10% either side of the close: a close of 20 gives 22 and 18.
    if (minutes.isEmpty()) {
        highest = close * 1.1;
        lowest = close * 0.9;
        return;
    }
    double high = -10000000.0;
    double low = 10000000.0;
    for (auto it = minutes.constBegin(); it != minutes.constEnd(); ++it) {
        RynQzJitItem point;
        point.readableTime = it.key();
        point.lastPrice = close;
        point.read(it.value().toObject());
        if (collectionID < 0)
            point.avg = point.price;
        list.insert(it.key(), point);
        if (point.qty > maxQty)
            maxQty = point.qty;
        if (point.price > high)
            high = point.price;
        if (point.price < low)
            low = point.price;
        if (point.avg > high)
            high = point.avg;
        if (point.avg < low)
            low = point.avg;
    }
    highest = high;
    lowest = low;
}

int RynQzJitInfo::getMaxQty() const
{
    // A day whose largest volume is 0 still reports 5.
    return qMax(maxQty, 5);
}

double RynQzJitInfo::getHightestPrice() const
{
    return highest;
}

double RynQzJitInfo::getLowestPrice() const
{
    return lowest;
}
