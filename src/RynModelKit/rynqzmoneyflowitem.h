#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// Money paid into or drawn from the account.
class RYNMODELKIT_EXPORT RynQzMoneyFlowItem
{
public:
    RynQzMoneyFlowItem();

    void read(const QJsonObject &json);

    static QStringList headerListForModelUse();
    QString displayDataForModelUse(int column) const;

    // 1 money in, anything else money out.
    int type = 0;
    // 0 failed, anything else carried out.
    int status = 0;
    double poundage = 0;
    double money = 0;
    QString tradeDate;
};

Q_DECLARE_METATYPE(RynQzMoneyFlowItem)
