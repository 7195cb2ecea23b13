#pragma once

#include "rynmodelkit_global.h"
#include "rynqztopfivelevel.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

// The five-level quote of one collection: best asks and bids, latest price, change and
// the day's limits, shown field by field in the quote panel.
class RYNMODELKIT_EXPORT RynQzTopFive
{
public:
    RynQzTopFive();
    RynQzTopFive(const RynQzTopFive &other);
    RynQzTopFive &operator=(const RynQzTopFive &other) = default;
    ~RynQzTopFive();

    void read(const QJsonObject &json);

    double getSell1Price() const;
    int getSell1Count() const;
    double getBuy1Price() const;
    int getBuy1Count() const;
    double getSell5Price() const;
    double getBuy5Price() const;
    bool isLegal() const;
    void removeUnLegal();
    QString getPropertyString(int index) const;

    QString name;
    QString code;
    QString collectionID;
    QList<RynQzTopFiveLevel> sell_top;
    QList<RynQzTopFiveLevel> buy_top;
    double latest;
    double rate;
    double priceLimit;
    double upperLimitPrice;
    double beforePrice;
    double chg;

private:
    QString rawPropertyString(int index) const;
};

Q_DECLARE_METATYPE(RynQzTopFive)
