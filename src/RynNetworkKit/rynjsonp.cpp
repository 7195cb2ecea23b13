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

RynJsonp::RynJsonp(const QByteArray &body)
    : body(body), fromBytes(true)
{
    const int open = body.indexOf('(');
    if (open < 0) {
        callbackName = QString::fromUtf8(body);
        return;
    }
    callbackName = QString::fromUtf8(body.constData(), open);
    const int close = body.lastIndexOf(')');
    if (close > open) {
        jsonStart = open + 1;
        jsonSize = close - open - 1;
    }
}

QString RynJsonp::json() const
{
    return fromBytes ? QString::fromUtf8(jsonUtf8()) : jsonText;
}

QByteArray RynJsonp::jsonUtf8() const
{
    if (!fromBytes)
        return jsonText.toUtf8();
    return body.mid(jsonStart, jsonSize);
}
