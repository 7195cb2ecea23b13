/*
 * Converts a money flow two ways: to and from its saved state, where cents stay numbers and
 * missing type and status default to 1, and to the client's row, where cents become currency
 * units.
 */
#include "simmoneyflow.h"

#include "simcents.h"

namespace {
// Seconds precision: the milliseconds of tradeDate are lost both when saved and when sent.
const char *const timeFormat = "yyyy-MM-dd hh:mm:ss";
}

QJsonObject SimMoneyFlow::toState() const
{
    return {{"type", type}, {"status", status}, {"money", double(money)},
            {"poundage", double(poundage)}, {"tradeDate", tradeDate.toString(timeFormat)}};
}

SimMoneyFlow SimMoneyFlow::fromState(const QJsonObject &json)
{
    SimMoneyFlow f;
    f.type = json.value("type").toInt(1);
    f.status = json.value("status").toInt(1);
    // The stored double is truncated back to whole cents.
    f.money = qint64(json.value("money").toDouble());
    f.poundage = qint64(json.value("poundage").toDouble());
    f.tradeDate = QDateTime::fromString(json.value("tradeDate").toString(), timeFormat);
    return f;
}

QJsonObject SimMoneyFlow::toRow() const
{
    // Type and status travel as texts, the amounts as numbers.
    return {{"type", QString::number(type)}, {"status", QString::number(status)},
            {"poundage", SimCents::toDouble(poundage)}, {"money", SimCents::toDouble(money)},
            {"tradeDate", tradeDate.toString(timeFormat)}};
}
