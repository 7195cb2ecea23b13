/*
 * Declares the value type for one deal-summary row, registered with Q_DECLARE_METATYPE so it can
 * be carried in a QVariant.
 */
#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The deal summary of one collection; a row of the deal-summary table.
class RYNMODELKIT_EXPORT RynQzGatherItem
{
public:
    RynQzGatherItem();

    void read(const QJsonObject &json);

    static int dataCountForModelUse();
    static QStringList headerListForModelUse();
    QString displayDataForModelUse(int column) const;

    QString collectionID;
    QString code;
    QString name;
    int buyQty = 0;
    double buyPoundage = 0;
    double buyAvg = 0;
    int sellQty = 0;
    double sellPoundage = 0;
    double sellAvg = 0;
    double profit = 0;
    // These last three members are filled in by read from the other fields, not taken from the
    // reply.
    int totalQty = 0;
    double totalPoundage = 0;
    int positionChange = 0;
};

Q_DECLARE_METATYPE(RynQzGatherItem)
