#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QString>

// Order and request numbers that the server may send as a JSON string or number. A string
// is kept unchanged, a whole number (up to 2^53) is written in decimal, anything else
// (a missing key included) gives an empty text, as a plain text key would.
namespace RynQzIdText {

RYNMODELKIT_EXPORT QString read(const QJsonObject &json, const QString &key);

} // namespace RynQzIdText
