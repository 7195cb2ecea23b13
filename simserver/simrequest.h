#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// One request as the server received and understood it; the server keeps a record of every one.
struct SimRequest
{
    QByteArray method;
    QByteArray target;                          // the request target exactly as sent
    QString board;                              // the one-segment prefix, empty without one
    QString path;                               // the request path after the prefix
    QList<QPair<QString, QString>> queryItems;  // percent-decoded, in the order sent
    QJsonObject params;                         // the decrypted parameter object
    bool decrypted = false;                     // "data" decrypted into a JSON object
    bool signOk = false;                        // "sign" matches the data and its timestamp
    QString refusal;                            // the "msg" of a refused request, empty when accepted
    int httpStatus = 0;                         // status line of the answer (0: none sent)
    qint64 receivedMs = 0;                      // simulated clock, ms since 1970

    QString queryValue(const QString& key) const;
    bool hasQueryItem(const QString& key) const;
    QStringList queryKeys() const;
};
