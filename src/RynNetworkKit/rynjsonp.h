#pragma once

#include "rynnetworkkit_global.h"

#include <QByteArray>
#include <QString>

// Unwraps a JSONP reply body of the form name "(" JSON ")".
class RYNNETWORKKIT_EXPORT RynJsonp
{
public:
    explicit RynJsonp(const QString &body);
    // The same over the raw bytes of a body, so the JSON text reaches the parser without
    // being decoded and encoded again ("(" and ")" never occur inside a UTF-8 sequence).
    explicit RynJsonp(const QByteArray &body);

    // The text before the first "(", or the whole body when it holds none.
    QString name() const { return callbackName; }
    // The text between the first "(" and the last ")"; empty when the body holds no "(" or
    // no ")" after it (a cut-off body), so a parenthesis inside a string value is kept.
    QString json() const;
    // The same text as UTF-8 bytes.
    QByteArray jsonUtf8() const;

private:
    QString callbackName;
    QString jsonText;
    QByteArray body;
    int jsonStart = 0;
    int jsonSize = 0;
    bool fromBytes = false;
};
