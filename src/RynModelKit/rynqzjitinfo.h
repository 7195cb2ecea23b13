#pragma once

#include "rynmodelkit_global.h"
#include "rynqzjititem.h"

#include <QJsonObject>
#include <QMap>
#include <QMetaType>
#include <QString>

// The time-share day of one collection: previous close, one point per "hh:mm" minute and
// the extremes the chart scales its axes from.
class RYNMODELKIT_EXPORT RynQzJitInfo
{
public:
    RynQzJitInfo();
    RynQzJitInfo(const RynQzJitInfo &other);
    RynQzJitInfo &operator=(const RynQzJitInfo &other) = default;
    ~RynQzJitInfo();

    // A negative id marks an index, whose points carry no average of their own.
    void setCollectionID(QString id);
    // Needs the collection id first.
    void read(const QJsonObject &json);

    int getMaxQty() const;
    double getHightestPrice() const;
    double getLowestPrice() const;

    int collectionID;
    double close;
    QMap<QString, RynQzJitItem> list;
    int maxQty;
    double highest;
    double lowest;
};

Q_DECLARE_METATYPE(RynQzJitInfo)
