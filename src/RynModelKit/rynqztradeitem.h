#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// A parked order: prepared in the client and sent later. The server never sends one.
class RYNMODELKIT_EXPORT RynQzTradeItem
{
public:
    // A new order, named by the MD5 of the creation time with milliseconds.
    RynQzTradeItem();

    void read(const QJsonObject &json) const;
    void write(QJsonObject &json) const;

    static int dataCountForModelUse();
    static QStringList headerListForModelUse();
    QString displayDataForModelUse(int column) const;

    // Names the order, not the copy: copies keep it.
    QString id;
    bool checked = false;
    QString code;
    QString name;
    int type = 1;
    double price = 0;
    int count = 0;
    // 1 not sent, 2 sending, 3 failed.
    int status = 1;
    QString time;
    QString remark;
};

Q_DECLARE_METATYPE(RynQzTradeItem)
