#pragma once

#include "rynnetworkkit_global.h"

#include <QMap>
#include <QString>

// Hides secrets (login key, passwords, verification codes, phone numbers) in text bound
// for the debug log: URL query items, JSON members and debug forms of parameter maps.
class RYNNETWORKKIT_EXPORT RynLogMask
{
public:
    // What a hidden value is replaced by.
    static QString maskText();
    // True for the keys whose values never reach a log ("pcKey", "password", "code", ...).
    static bool isSecretKey(const QString &key);
    // `text` with the value of every secret query item or JSON member replaced.
    static QString mask(const QString &text);
    // Debug form of plain parameters, each pair as ("key", "value"), secrets replaced.
    static QString maskedParameters(const QMap<QString, QString> &params);
};
