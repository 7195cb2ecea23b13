#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One row of the market list (also the composite index row): the day's quote of one
// collection and what the market list table asks of it.
class RYNMODELKIT_EXPORT RynQzObject
{
public:
    // chg and rate hold this while there is no data; their cells then show "--".
    static constexpr float NoData = -100000.0f;

    RynQzObject();
    RynQzObject(const RynQzObject &other);
    RynQzObject &operator=(const RynQzObject &other) = default;
    ~RynQzObject();

    void read(const QJsonObject &json);
    void readOnlyName(const QJsonObject &json);

    void setPrice(float value);
    void setChg(float value);
    void setRate(float value);
    void setBuyPriceCount(float price, int count);
    void setSellPriceCount(float price, int count);
    void removeUnLegal();
    bool isLegal() const;
    bool isIllegal() const;

    static int dataCountForModelUse();
    static QStringList headerListForModelUse();
    QString displayDataForModelUse(int column) const;
    float editDataForModelUse(int column) const;
    float floatDataInSpecialColumn(int column) const;
    int intDataInSpecialColumn(int column) const;
    float zhengFuDataInSpecialColumn(int column) const;
    bool resultCompareIntWithZero(int column) const;
    int resultCompareFloatWithZero(int column) const;
    int resultCompareFloatWithLast(int column) const;

    static QList<int> avgWidthColumnIDList();
    static QList<int> displayColumnIDList();
    static QList<int> ColumnIdsForFloatSort();
    static QList<int> columnIdsForTriangleDecorate();
    static QList<int> columnIdsForPlusMinusDecorate();
    static QList<int> columnIdsForWhiteColor();
    static QList<int> columnIdsForYellowColor();
    static QList<int> columnIdsForZhengFuColor();
    static QList<int> columnIdsForAdjustColor();

    float max;
    float min;
    double amount;
    int qty;
    float avg;
    float price;
    float chg;
    float rate;
    float frist;
    float last;
    float turnover;
    double cap;
    float buyPrice;
    int buyQty;
    float sellPrice;
    int sellQty;
    QString name;
    QString code;
    QString fristDay;
    QString url;
    QString collectionID;

private:
    QString rawDisplayData(int column) const;
};

Q_DECLARE_METATYPE(RynQzObject)
