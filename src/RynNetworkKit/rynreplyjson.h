#pragma once

#include "rynnetworkkit_global.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Reads the JSON object of a server reply and refuses what a hostile network could send
// to hurt the client: text larger than any reply the client needs (parsing costs about
// 0.2 s per MB on the GUI thread), and an object that holds one key twice (Qt 5.15's
// parser leaks the earlier value of a repeated key when it is an array or an object).
// Each refusal writes one log line naming the path.
class RYNNETWORKKIT_EXPORT RynReplyJson
{
public:
    // The largest reply the client needs, a day K-line of 50,000 candles, is about 19 MB.
    static constexpr qint64 maxReplyBytes = 32 * 1024 * 1024;

    enum Verdict { Read, TooLarge, RepeatedKey };

    // The top-level object of `json`; empty when the text is refused, is not JSON or holds
    // no object. Text that is not valid UTF-8 is read as QString::fromUtf8 reads it.
    static QJsonObject read(const QByteArray &json, const QString &path,
                            Verdict *verdict = nullptr);
    // Whether some object in `json` holds one key twice, keys compared as the parser
    // compares them (escapes decoded). `key` receives the first repeated key.
    static bool hasRepeatedKey(const QByteArray &json, QString *key = nullptr);
    // The object as compact JSON text, as the server writes it.
    static QString compact(const QJsonObject &object);
};
