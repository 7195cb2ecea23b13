#pragma once

#include <QJsonObject>
#include <QString>

// Kinds of JSON value a record reads: n number, i whole number, s text, S text of a whole
// number, D text of a decimal number, d date-time text "yyyy-MM-dd hh:mm:ss", a array,
// o object. Empty when the value is of the kind, else what was wrong.
QString kindError(const QJsonValue& value, QChar kind);

// "key:kind key:kind ..."; every key must be present with its kind.
void checkKinds(const QJsonObject& object, const QString& wanted, const QString& where);
