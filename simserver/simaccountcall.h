#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>

// One decrypted request as the logged-in side reads it.
class SimAccountCall
{
public:
    QString path;
    QJsonObject params;              // the decrypted parameter object
    QString pcKey;                   // the "pcKey" query item; empty when absent
    QMap<QString, QString> plain;    // plain query items after "_"
    QString serverBase;              // "http://127.0.0.1:<port>/" of this server
};
