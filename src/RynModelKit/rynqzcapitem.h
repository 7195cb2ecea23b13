/*
 * Declares a holding: its JSON reader, its fields as public members, and the static header list,
 * column count and per-column text that table models use to show it.
 */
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
    double getProfit() const;
    double getProfit_rate() const;

    // Static, so a model can size its columns before it has any rows.
    static int dataCountForModelUse();
    static QStringList headerListForModelUse();
    QString displayDataForModelUse(int column) const;

    QString code;
    QString name;
    int qty = 0;
    int sale = 0;
    double aveprice = 0;
    double latest_price = 0;
    double cap = 0;
    double cost = 0;
    double profit = 0;
    double profit_rate = 0;
    QString collectionID;
    int amount = 0;
};

Q_DECLARE_METATYPE(RynQzCapItem)
