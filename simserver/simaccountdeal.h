#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// One deal of an account: an order dealt at `price`. `profit` is what a sale gained over
// the cost of what it sold, fees included; 0 for buys.
class SimAccountDeal
{
public:
    int entrustId = 0;
    QString collectionID;
    QString code;
    QString name;
    int typeID = 1;
    qint64 price = 0;
    int qyt = 0;
    qint64 amount = 0;
    qint64 poundage = 0;
    qint64 profit = 0;
    QDateTime tradeDate;

    QJsonObject toState() const;
    static SimAccountDeal fromState(const QJsonObject &json);
    QJsonObject toRow() const;
};
