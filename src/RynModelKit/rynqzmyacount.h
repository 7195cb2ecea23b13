#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The logged-in account: holder, money left, and the fee rule of its orders.
class RYNMODELKIT_EXPORT RynQzMyAcount
{
public:
    RynQzMyAcount();

    void read(const QJsonObject &json);
    double getPoundageRage(QString collectionID) const;
    void setPoundageRage(const double &rate);
    void setBanker(const QStringList &list);

    QString account;
    QString phone;
    QString name;
    int remainder_money = 0;
    bool isOpen = false;
    int team_auth = 0;
    // Collections on this list pay no fee; set from the login reply.
    QStringList banker;
    // Fraction of the order amount; set from the market check reply.
    double poundageRate = 0.003;
};

Q_DECLARE_METATYPE(RynQzMyAcount)
