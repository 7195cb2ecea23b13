#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One order of the account as today's and the history order queries return it.
class RYNMODELKIT_EXPORT RynQzEntrustItem
{
public:
    RynQzEntrustItem();

    void read(const QJsonObject &json);

    static QStringList headerList();
    QString displayData(int column) const;

    QString code;
    QString name;
    QString itemNo;
    int collectionID = 0;
    int alcount = 0;
    double almoney = 0;
    double alpoundage = 0;
    int count = 0;
    double money = 0;
    double poundage = 0;
    double freezeMoney = 0;
    double freezePoundage = 0;
    double price = 0;
    QString createTime;
    // 0 withdrawn, 1 fully dealt, 2 partly dealt, 3 not dealt yet.
    int status = 0;
    // 2 sell, anything else buy.
    int typeID = 0;
};

Q_DECLARE_METATYPE(RynQzEntrustItem)
