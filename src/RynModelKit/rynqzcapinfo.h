#pragma once

#include "rynmodelkit_global.h"
#include "rynqzcapitem.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

// The account's capital and its holdings.
class RYNMODELKIT_EXPORT RynQzCapInfo
{
public:
    RynQzCapInfo();

    void read(const QJsonObject &json);
    // The first holding of that code, or an empty holding when there is none.
    RynQzCapItem getCapItem(QString code) const;

    double cap = 0;
    double profit = 0;
    double remaider = 0;
    double freeze = 0;
    double assets = 0;
    QList<RynQzCapItem> list;
};

Q_DECLARE_METATYPE(RynQzCapInfo)
