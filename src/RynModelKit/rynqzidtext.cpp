#include "rynqzidtext.h"

#include <QJsonValue>

#include <cmath>

namespace RynQzIdText {

QString read(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isString())
        return value.toString();
    if (!value.isDouble())
        return QString();
    // Beyond 2^53 a double no longer holds every whole number exactly.
    const double number = value.toDouble();
    const double limit = 9007199254740992.0;
    if (std::trunc(number) != number || std::fabs(number) > limit)
        return QString();
    return QString::number(static_cast<qint64>(number));
}

} // namespace RynQzIdText
