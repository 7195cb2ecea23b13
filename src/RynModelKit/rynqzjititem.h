#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// One minute of the time-share series. The chart reads the members directly and builds
// opening and filler minutes of its own with the constructors and setters.
class RYNMODELKIT_EXPORT RynQzJitItem
{
public:
    RynQzJitItem();
    RynQzJitItem(QString readableTime, int createTime, double price, double avg, int qty,
                 double amount, double sum);
    RynQzJitItem(const RynQzJitItem &other);
    RynQzJitItem &operator=(const RynQzJitItem &other) = default;
    ~RynQzJitItem();

    void setReadableTime(const QString &value);
    void setCreateTime(const int &value);
    void setQty(const int &value);
    void setAvg(const double &value);
    void setPrice(const double &value);
    void setAmount(const double &value);
    void setLastPrice(const double &value);

    // Leaves readableTime and lastPrice alone: the series sets them.
    void read(const QJsonObject &json);

    QString readableTime;
    int createTime;
    int qty;
    double price;
    double avg;
    double amount;
    int sum;
    double lastPrice;
};

Q_DECLARE_METATYPE(RynQzJitItem)
