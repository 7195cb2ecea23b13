#pragma once

#include "rynmodelkit_global.h"
#include "rynqzgatheritem.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>

// The account's deal summary: one entry per collection and the totals over all of them.
class RYNMODELKIT_EXPORT RynQzGatherInfo
{
public:
    RynQzGatherInfo();

    void read(const QJsonObject &json);

    QList<RynQzGatherItem> list;
    int count = 0;
    int buyQty = 0;
    double buyPoundage = 0;
    int sellQty = 0;
    double sellPoundage = 0;
    int totalQty = 0;
    double totalPoundage = 0;
    int positionChange = 0;
    double profit = 0;

private:
    void sumTotals();
};

Q_DECLARE_METATYPE(RynQzGatherInfo)
