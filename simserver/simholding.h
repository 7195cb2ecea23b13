#pragma once

#include <QJsonObject>
#include <QString>

// One collection held by an account. `sale` is what may be sold now: the quantity less
// what open sell orders and pending delivery requests hold back.
class SimHolding
{
public:
    QString collectionID;
    int qty = 0;
    int sale = 0;
    qint64 cost = 0; // cents paid for what is held, fees included

    QJsonObject toState() const;
    static SimHolding fromState(const QJsonObject &json);
};
