#pragma once

#include "rynnetworkkit_global.h"

#include <QByteArray>
#include <QString>

// Unwraps a JSONP reply body of the form name "(" JSON ")".
class RYNNETWORKKIT_EXPORT RynJsonp
{
public:
    explicit RynJsonp(const QString &body);

    // The same split over the raw bytes of a body, in place, so a large reply is neither
    // copied nor decoded and encoded again ("(" and ")" never occur inside a UTF-8
    // sequence). Sets `name`; true when there is JSON text, which `body` then holds alone.
    static bool unwrap(QByteArray &body, QString *name);

    // The text before the first "(", or the whole body when it holds none.
    QString name() const { return callbackName; }
    // The text between the first "(" and the last ")"; empty when the body holds no "(" or
    // no ")" after it (a cut-off body), so a parenthesis inside a string value is kept.
    QString json() const { return jsonText; }

private:
    QString callbackName;
    QString jsonText;
};
