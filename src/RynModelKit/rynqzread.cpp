/*
 * Implements the typed JSON readers, each a thin wrapper over QJsonValue that falls back to a
 * fixed value instead of failing; textNumberAllowed and truncated add range checks before any
 * cast.
 */
#include "rynqzread.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace RynQzRead {

QString text(const QJsonObject &json, const QString &key)
{
    return json.value(key).toString();
}

double number(const QJsonObject &json, const QString &key)
{
    return json.value(key).toDouble(0);
}

int numberTruncated(const QJsonObject &json, const QString &key)
{
    return truncated(number(json, key));
}

int integer(const QJsonObject &json, const QString &key)
{
    return json.value(key).toInt(0);
}

int integerInString(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    // Base 10 with no ok flag: "007" gives 7, while "12a" or an overflowing "99999999999" gives 0.
    return value.isString() ? value.toString().toInt(nullptr, 10) : 0;
}

double numberInString(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    return value.isString() ? value.toString().toDouble() : 0;
}

int integerStringAllowed(const QJsonObject &json, const QString &key)
{
    return json.value(key).isString() ? integerInString(json, key) : integer(json, key);
}

QString textNumberAllowed(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isString())
        return value.toString();
    // Whole numbers a double holds exactly; fractions and everything else read as 0.
    const double x = value.toDouble(0);
    const double exactLimit = 9007199254740992.0; // 2^53
    // NaN fails the trunc test and infinity fails the limit, so both, like 1e20, read as "0".
    if (std::trunc(x) != x || std::fabs(x) > exactLimit)
        return QStringLiteral("0");
    return QString::number(qint64(x));
}

int truncated(double x)
{
    // Tested first because every comparison with NaN is false, so it would otherwise reach the
    // cast.
    if (std::isnan(x))
        return 0;
    // For example 3e9 clamps to 2147483647; inside the range, -2.7 truncates to -2.
    if (x >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(x);
}

} // namespace RynQzRead
