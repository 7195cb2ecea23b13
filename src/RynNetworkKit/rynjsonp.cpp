/*
 * Splits a JSONP body at its first "(" and last ")": the constructor copies both parts out of a
 * string, while unwrap cuts the bytes in place.
 */
#include "rynjsonp.h"

RynJsonp::RynJsonp(const QString &body)
{
    const int open = body.indexOf(QLatin1Char('('));
    if (open < 0) {
        callbackName = body;
        return;
    }
    callbackName = body.left(open);
    const int close = body.lastIndexOf(QLatin1Char(')'));
    if (close > open)
        jsonText = body.mid(open + 1, close - open - 1);
}

bool RynJsonp::unwrap(QByteArray &body, QString *name)
{
    const int open = body.indexOf('(');
    *name = QString::fromUtf8(body.constData(), open < 0 ? body.size() : open);
    const int close = open < 0 ? -1 : body.lastIndexOf(')');
    // Empty parentheses also fail: "f()" has open 1 and close 2, so name becomes "f" and body is
    // left untouched.
    if (close <= open + 1)
        return false;
    body.truncate(close);
    body.remove(0, open + 1);
    return true;
}
