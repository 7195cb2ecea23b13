#pragma once

#include <QJsonObject>
#include <QString>

// A subscription of an account to a newly issued collection, as the settings file gives it.
class SimApply
{
public:
    QString code;
    QString name;
    qint64 price = 0;
    int qyt = 0;
    int status = 2; // 1 succeeded, 2 under review, other failed
    qint64 amount = 0;
    qint64 poundage = 0;
    QString time; // "yyyy-MM-dd hh:mm:ss"

    QJsonObject toState() const;
    static SimApply fromState(const QJsonObject &json);
    QJsonObject toRow() const;
};
