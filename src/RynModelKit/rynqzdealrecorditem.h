#pragma once

#include "rynmodelkit_global.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One deal of the account; a row of the deal query page.
class RYNMODELKIT_EXPORT RynQzDealRecordItem
{
public:
    RynQzDealRecordItem();

    void read(const QJsonObject &json);

    static QStringList headerListForModelUse();
    QString displayDataForModelUse(int column) const;

    // 2 sell, anything else buy.
    int typeID = 0;
    QString code;
    QString name;
    double price = 0;
    int qyt = 0;
    double amount = 0;
    double poundage = 0;
    // Invalid when the server's text is not "yyyy-MM-dd hh:mm:ss".
    QDateTime tradeDate;
};

Q_DECLARE_METATYPE(RynQzDealRecordItem)
