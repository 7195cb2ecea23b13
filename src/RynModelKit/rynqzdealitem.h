#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One deal tick of a collection, with the direction of its price against a reference
// price (the previous close), for the deal history tables.
class RYNMODELKIT_EXPORT RynQzDealItem
{
public:
    RynQzDealItem();
    RynQzDealItem(const QJsonObject &json, double referencePrice);
    RynQzDealItem(const RynQzDealItem &other);
    RynQzDealItem &operator=(const RynQzDealItem &other) = default;
    ~RynQzDealItem();

    void read(const QJsonObject &json, double referencePrice);

    static int dataCountForModelUse();
    static QStringList headerListForModelUse();
    QString displayDataForModelUse(int column) const;
    // A Qt::GlobalColor number: 3 white, 7 red, 8 green, 0 none.
    int displayColorIdForModelUse(int column) const;

    int qty;
    // 1 active buy; anything else active sell.
    int type;
    double price;
    QString time;
    // -1 below the reference price, 0 equal, 2 above.
    int trend;
};

Q_DECLARE_METATYPE(RynQzDealItem)
