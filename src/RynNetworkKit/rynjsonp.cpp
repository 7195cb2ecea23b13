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
