#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// A request to take held items out. Status: 0 rejected, 1 carried out, 2 awaiting review
// (the only state that can be cancelled), 3 cancelled.
class SimDelivery
{
public:
    QString takeID;
    QString order;
    QString collectionID;
    QString code;
    QString name;
    int qyt = 0;
    int status = 2;
    QString to;
    QString phone;
    QString addr;
    QDateTime tradeDate;

    QJsonObject toState() const;
    static SimDelivery fromState(const QJsonObject &json);
    QJsonObject toRow() const;
};
