#pragma once

#include "rynnetworkkit_global.h"

#include <QString>

// Unwraps a JSONP reply body of the form name "(" JSON ")".
class RYNNETWORKKIT_EXPORT RynJsonp
{
public:
    explicit RynJsonp(const QString &body);

    // The text before the first "(", or the whole body when it holds none.
    QString name() const { return callbackName; }
    // The text between the first "(" and the last ")"; empty when the body holds no "(" or
    // no ")" after it (a cut-off body), so a parenthesis inside a string value is kept.
    QString json() const { return jsonText; }

private:
    QString callbackName;
    QString jsonText;
};
