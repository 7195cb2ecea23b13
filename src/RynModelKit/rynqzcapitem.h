#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One holding of the account; also a row of the holdings tables.
class RYNMODELKIT_EXPORT RynQzCapItem
{
public:
    RynQzCapItem();

    void read(const QJsonObject &json);
    float getProfit() const;
    float getProfit_rate() const;

    static int dataCountForModelUse();
    static QStringList headerListForModelUse();
    QString displayDataForModelUse(int column) const;

    QString code;
    QString name;
    int qty = 0;
    int sale = 0;
    float aveprice = 0;
    float latest_price = 0;
    float cap = 0;
    float cost = 0;
    float profit = 0;
    float profit_rate = 0;
    QString collectionID;
    int amount = 0;
};

Q_DECLARE_METATYPE(RynQzCapItem)
