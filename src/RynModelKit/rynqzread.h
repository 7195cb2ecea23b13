#pragma once

#include "rynmodelkit_global.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The seven ways a record turns one JSON value into a member. The server's JSON types
// differ from key to key, so every key is read with exactly one of these. A missing key
// counts as a value of no type and gives what "anything else" gives.
namespace RynQzRead {

// A string, unchanged; anything else: "".
RYNMODELKIT_EXPORT QString text(const QJsonObject &json, const QString &key);
// A number; anything else: 0. Money members are double so they keep their cents; an int
// member truncates.
RYNMODELKIT_EXPORT double number(const QJsonObject &json, const QString &key);
// A number for an int member: truncated toward zero, held inside the int range (a plain
// cast of a larger value is undefined); anything else: 0.
RYNMODELKIT_EXPORT int numberTruncated(const QJsonObject &json, const QString &key);
// A whole number; anything else (fractions included): 0.
RYNMODELKIT_EXPORT int integer(const QJsonObject &json, const QString &key);
// A string holding a decimal whole number; anything else (a JSON number included): 0.
RYNMODELKIT_EXPORT int integerInString(const QJsonObject &json, const QString &key);
// A string holding a decimal number; anything else (a JSON number included): 0.
// Parsed as double so that money keeps its cents.
RYNMODELKIT_EXPORT double numberInString(const QJsonObject &json, const QString &key);
// A string: as integerInString; anything else: as integer.
RYNMODELKIT_EXPORT int integerStringAllowed(const QJsonObject &json, const QString &key);
// A string, unchanged; a whole number: written in decimal; anything else: "0".
// Ids come either way, so a numeric id beyond the int range still reads as the string would.
RYNMODELKIT_EXPORT QString textNumberAllowed(const QJsonObject &json, const QString &key);

// x truncated toward zero and held inside the int range.
RYNMODELKIT_EXPORT int truncated(double x);

// One Record per element of the array under `key`, in order; an element that is not an
// object reads as an empty one, anything but an array as no elements.
template <typename Record>
QList<Record> records(const QJsonObject &json, const QString &key)
{
    QList<Record> result;
    const QJsonArray array = json.value(key).toArray();
    for (const QJsonValue &element : array) {
        Record record;
        record.read(element.toObject());
        result.append(record);
    }
    return result;
}

} // namespace RynQzRead
