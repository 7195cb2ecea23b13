#pragma once

#include "simrequest.h"

class SimKeyPair;

// Turns the request target into path and query items, and opens the signed parameter block:
// "data" is percent-decoded ("+" stays "+"), Base64-decoded, RSA-decrypted (PKCS#1 v1.5) and
// parsed; "sign" must be the MD5 hex of the Base64 text followed by the parameters' timestamp.
class SimRequestDecoder
{
public:
    static QString targetPath(const QByteArray& target);
    static QList<QPair<QString, QString>> queryItems(const QByteArray& target);
    static void openParameters(SimRequest* request, const SimKeyPair& keys);
    static QString signOf(const QString& base64, qint64 timestamp);
};
