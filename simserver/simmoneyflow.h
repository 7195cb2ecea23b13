#pragma once

#include <QDateTime>
#include <QJsonObject>

// Money moved into (type 1) or out of (type 2) an account.
class SimMoneyFlow
{
public:
    int type = 1;
    int status = 1; // 0 failed, 1 carried out
    qint64 money = 0;
    qint64 poundage = 0;
    QDateTime tradeDate;

    QJsonObject toState() const;
    static SimMoneyFlow fromState(const QJsonObject &json);
    QJsonObject toRow() const;
};
