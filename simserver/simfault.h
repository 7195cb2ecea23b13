#pragma once

#include <QByteArray>
#include <QString>

// A misbehaviour the server shows on one path, on demand (tests of the client's error handling).
struct SimFault
{
    enum Kind {
        None,            // the normal answer (possibly delayed)
        NoAnswer,        // the request is read and never answered
        HttpError,       // an HTTP error status with a short text body
        Garbage,         // bytes that are neither JSONP nor text
        NoJson,          // "path()": the callback with nothing inside
        WrongCallback,   // the JSON wrapped in another callback name
        Truncated,       // the JSONP text cut in the middle (a well-formed HTTP answer)
        ParenInString,   // a string value holding "(" and ")" added to the reply object
        Raw,             // exactly the bytes of rawBody, as anyone on the path could answer
        HangUp           // the request is carried out, then the connection closes unanswered
    };

    Kind kind = None;
    int delayMs = 0;                 // the answer (or the error) comes this much later
    int httpStatus = 500;            // HttpError
    QString callbackName = QStringLiteral("wrong.html");   // WrongCallback
    int times = -1;                  // answers it applies to; -1 for every one until cleared
    QByteArray rawBody;              // Raw
    int pieces = 1;                  // the answer goes out in this many parts, one every
    int pieceIntervalMs = 0;         // pieceIntervalMs: a slow line (a download's progress)

    static SimFault delay(int ms);
    static SimFault of(Kind kind);
    static SimFault raw(const QByteArray& body);
    static SimFault paced(int pieces, int intervalMs);

    // The HTTP body (and status) of a JSONP answer under this fault.
    QByteArray shapeBody(const QString& path, const QByteArray& json, int* status) const;
    static QByteArray jsonp(const QString& name, const QByteArray& json);
    static QByteArray parenRemark();
};
