/*
 * Holds one minute of the time-share series. read fills the trade fields from the minute's JSON.
 * The value constructor and the setters let callers build minutes that no reply supplied; the
 * value constructor passes sum through RynQzRead::truncated before storing it in an int.
 */
#include "rynqzjititem.h"

#include "rynqzread.h"

// A minute built without arguments sits at "09:30" with every number at zero.
RynQzJitItem::RynQzJitItem()
    : readableTime(QStringLiteral("09:30")), createTime(0), qty(0), price(0), avg(0), amount(0),
      sum(0), lastPrice(0)
{
}

// lastPrice starts at 0 here; only setLastPrice, or the series before it calls read, gives it the
// previous close.
RynQzJitItem::RynQzJitItem(QString readableTime, int createTime, double price, double avg,
                           int qty, double amount, double sum)
    : readableTime(readableTime), createTime(createTime), qty(qty), price(price), avg(avg),
      amount(amount), sum(RynQzRead::truncated(sum)), lastPrice(0)
{
}

RynQzJitItem::RynQzJitItem(const RynQzJitItem &other) = default;

RynQzJitItem::~RynQzJitItem() = default;

void RynQzJitItem::setReadableTime(const QString &value)
{
    readableTime = value;
}

void RynQzJitItem::setCreateTime(const int &value)
{
    createTime = value;
}

void RynQzJitItem::setQty(const int &value)
{
    qty = value;
}

void RynQzJitItem::setAvg(const double &value)
{
    avg = value;
}

void RynQzJitItem::setPrice(const double &value)
{
    price = value;
}

void RynQzJitItem::setAmount(const double &value)
{
    amount = value;
}

void RynQzJitItem::setLastPrice(const double &value)
{
    lastPrice = value;
}

void RynQzJitItem::read(const QJsonObject &json)
{
    qty = RynQzRead::integerStringAllowed(json, QStringLiteral("qty"));
    createTime = RynQzRead::integerInString(json, QStringLiteral("createTime"));
    price = RynQzRead::number(json, QStringLiteral("price"));
    avg = RynQzRead::number(json, QStringLiteral("avg"));
    amount = RynQzRead::number(json, QStringLiteral("amount"));
    sum = RynQzRead::integer(json, QStringLiteral("sum"));
}
