/*
 * Declares the candle type, with its price, volume, moving-average, MACD and KDJ values as public
 * members, registered as a metatype so it can be carried in a QVariant. MA5 to MA60, VOL5 and
 * VOL10 hold -1 when the reply left them out and 0 when it sent null.
 */
#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// One candle with the indicator values the server computes. The chart reads the members
// directly.
class RYNMODELKIT_EXPORT RynQzKLineItem
{
public:
    RynQzKLineItem();
    RynQzKLineItem(const RynQzKLineItem &other);
    RynQzKLineItem &operator=(const RynQzKLineItem &other) = default;
    ~RynQzKLineItem();

    // Fills every member but readableDate.
    void read(const QJsonObject &json);

    bool isPositive() const;
    double minMACD() const;
    double maxMACD() const;
    double minKDJ() const;
    double maxKDJ() const;

    void setFrist(double value);
    void setMin(double value);
    void setReadableDate(QString value);

    QString readableDate;
    double before;
    double max;
    double min;
    double frist;
    double end;
    double MA5;
    double MA10;
    double MA20;
    double MA30;
    double MA60;
    double avg;
    double turnover;
    double amount;
    int qty;
    double VOL5;
    double VOL10;
    double DIFF;
    double DEA;
    double BAR;
    double KDJ_K;
    double KDJ_D;
    double KDJ_J;
};

Q_DECLARE_METATYPE(RynQzKLineItem)
