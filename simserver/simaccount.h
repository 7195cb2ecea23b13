#pragma once

#include "simapply.h"
#include "simaccountdeal.h"
#include "simdelivery.h"
#include "simentrust.h"
#include "simholding.h"
#include "simmoneyflow.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QStringList>

// One trading account of the stand-in: who it is, its money (cents) and everything it did.
// The password is kept only as a salted digest.
class SimAccount
{
public:
    QString tel;
    QString name;
    QString accountNo;
    QString salt;
    QString passwordHash;
    qint64 money = 0;  // available
    qint64 frozen = 0; // held back by open buy orders
    QStringList banker;
    QString card;      // tail of the bound bank card; empty: none bound
    QString bankImg;
    QMap<QString, SimHolding> holdings;
    QStringList favourites;
    QList<SimEntrust> entrusts;
    QList<SimAccountDeal> deals;
    QList<SimMoneyFlow> flows;
    QList<SimDelivery> deliveries;
    QList<SimApply> applies;

    void setPassword(const QString &password);
    bool checkPassword(const QString &password) const;
    SimHolding &holding(const QString &collectionID);
    SimEntrust *entrust(int id);
    SimDelivery *delivery(const QString &takeID);

    QJsonObject toState() const;
    static SimAccount fromState(const QJsonObject &json);
    // An account as an operator writes it in the settings file: "money" in yuan, a plain
    // "password" or "salt" with "passwordHash", holdings with a buying "price".
    static SimAccount fromSettings(const QJsonObject &json);
};
