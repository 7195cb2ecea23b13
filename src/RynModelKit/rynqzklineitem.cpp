/*
 * Reads one K-line candle and answers the chart's questions about it: whether it counts as rising,
 * and the lowest and highest of its MACD and KDJ values. The moving averages go through average,
 * which tells a key the reply left out apart from one that is present. All other fields go
 * straight through RynQzRead.
 */
#include "rynqzklineitem.h"

#include "rynqzread.h"

#include <QJsonValue>

namespace {

// An average the server has not computed yet is missing (-1); one sent as null is 0.
double average(const QJsonObject &json, const QString &key)
{
    return json.value(key).isUndefined() ? -1.0 : RynQzRead::number(json, key);
}

// The start value takes part in the result; a value that is not a number is passed over.
double smallest(double start, double a, double b, double c)
{
    double result = start;
    for (double v : {a, b, c}) {
        if (v < result)
            result = v;
    }
    return result;
}

// Mirror of smallest: largest(0.5, -1, 2, 1) gives 2, and when all three are below the start it
// returns the start.
double largest(double start, double a, double b, double c)
{
    double result = start;
    for (double v : {a, b, c}) {
        if (v > result)
            result = v;
    }
    return result;
}

// DBL_MIN, the smallest normal positive double; it is the starting value for maxMACD and maxKDJ.
const double SmallestPositive = 2.2250738585072014e-308;

} // namespace

RynQzKLineItem::RynQzKLineItem()
    : readableDate(QStringLiteral("1970-01-01")), before(0), max(0), min(0), frist(0), end(0),
      MA5(0), MA10(0), MA20(0), MA30(0), MA60(0), avg(0), turnover(0), amount(0), qty(0),
      VOL5(0), VOL10(0), DIFF(0), DEA(0), BAR(0), KDJ_K(0), KDJ_D(0), KDJ_J(0)
{
}

RynQzKLineItem::RynQzKLineItem(const RynQzKLineItem &other) = default;

RynQzKLineItem::~RynQzKLineItem() = default;

void RynQzKLineItem::read(const QJsonObject &json)
{
    before = RynQzRead::number(json, QStringLiteral("before"));
    max = RynQzRead::number(json, QStringLiteral("max"));
    min = RynQzRead::number(json, QStringLiteral("min"));
    frist = RynQzRead::number(json, QStringLiteral("frist"));
    end = RynQzRead::number(json, QStringLiteral("end"));
    MA5 = average(json, QStringLiteral("MA5"));
    MA10 = average(json, QStringLiteral("MA10"));
    MA20 = average(json, QStringLiteral("MA20"));
    MA30 = average(json, QStringLiteral("MA30"));
    MA60 = average(json, QStringLiteral("MA60"));
    avg = RynQzRead::number(json, QStringLiteral("avg"));
    turnover = RynQzRead::number(json, QStringLiteral("turnover"));
    amount = RynQzRead::number(json, QStringLiteral("amount"));
    qty = RynQzRead::integerStringAllowed(json, QStringLiteral("qty"));
    VOL5 = average(json, QStringLiteral("VOL5"));
    VOL10 = average(json, QStringLiteral("VOL10"));
    DIFF = RynQzRead::number(json, QStringLiteral("DIFF"));
    DEA = RynQzRead::number(json, QStringLiteral("DEA"));
    BAR = RynQzRead::number(json, QStringLiteral("BAR"));
    KDJ_K = RynQzRead::number(json, QStringLiteral("KDJ_K"));
    KDJ_D = RynQzRead::number(json, QStringLiteral("KDJ_D"));
    KDJ_J = RynQzRead::number(json, QStringLiteral("KDJ_J"));
}

// Example: frist 10 and end 10 with before 10.5 counts as falling; with before 9.8 or 10 it counts
// as rising.
bool RynQzKLineItem::isPositive() const
{
    if (end > frist)
        return true;
    if (frist > end)
        return false;
    // Closed at its opening price: rising unless the previous close was higher.
    return !(before > end);
}

double RynQzKLineItem::minMACD() const
{
    // Starts from 2147483647, the int maximum, so a candle whose three MACD values all exceed it
    // reports that start instead.
    return smallest(2147483647.0, DIFF, DEA, BAR);
}

double RynQzKLineItem::maxMACD() const
{
    // The chart's indicator pane counts on never getting below this tiny positive value.
    return largest(SmallestPositive, DIFF, DEA, BAR);
}

double RynQzKLineItem::minKDJ() const
{
    // Starts from the largest finite double, so the result falls back to the start only when none
    // of the three is smaller.
    return smallest(1.7976931348623157e308, KDJ_D, KDJ_J, KDJ_K);
}

double RynQzKLineItem::maxKDJ() const
{
    return largest(SmallestPositive, KDJ_D, KDJ_J, KDJ_K);
}

void RynQzKLineItem::setFrist(double value)
{
    frist = value;
}

void RynQzKLineItem::setMin(double value)
{
    min = value;
}

void RynQzKLineItem::setReadableDate(QString value)
{
    readableDate = value;
}
