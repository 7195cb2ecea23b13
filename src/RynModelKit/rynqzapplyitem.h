#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One subscription (application for a newly issued collection) of the account.
class RYNMODELKIT_EXPORT RynQzApplyItem
{
public:
    RynQzApplyItem();

    void read(const QJsonObject &json);

    static QStringList headerListForModelUse();
    QString displayDataForModelUse(int column) const;

    QString code;
    QString name;
    double price = 0;
    int qyt = 0;
    // 1 succeeded, 2 under review, anything else failed.
    int status = 0;
    double amount = 0;
    double poundage = 0;
    QString time;
};

Q_DECLARE_METATYPE(RynQzApplyItem)
