#include "rynqzread.h"

#include <QJsonValue>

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
    const double value = number(json, key);
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

int integer(const QJsonObject &json, const QString &key)
{
    return json.value(key).toInt(0);
}

int integerInString(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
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
    return value.isString() ? value.toString() : QString::number(value.toInt(0));
}

} // namespace RynQzRead
