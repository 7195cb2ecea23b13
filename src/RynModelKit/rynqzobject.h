/*
 * Declares a plain copyable value: public fields hold one collection's quote, read and
 * readOnlyName take a server JSON object, and the per-column methods turn a column number into the
 * text, number or comparison result a table model asks for. The static members need no row because
 * the header, the column count and the column-ID groupings describe the table as a whole.
 */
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
    static constexpr double NoData = -100000.0;

    // No field has an in-class initialiser, so every field's starting value comes from this
    // constructor's definition.
    RynQzObject();
    RynQzObject(const RynQzObject &other);
    RynQzObject &operator=(const RynQzObject &other) = default;
    ~RynQzObject();

    void read(const QJsonObject &json);
    void readOnlyName(const QJsonObject &json);

    void setPrice(double value);
    void setChg(double value);
    void setRate(double value);
    void setBuyPriceCount(double price, int count);
    void setSellPriceCount(double price, int count);
    void removeUnLegal();
    bool isLegal() const;
    bool isIllegal() const;

    static int dataCountForModelUse();
    static QStringList headerListForModelUse();
    QString displayDataForModelUse(int column) const;
    double editDataForModelUse(int column) const;
    double floatDataInSpecialColumn(int column) const;
    int intDataInSpecialColumn(int column) const;
    double zhengFuDataInSpecialColumn(int column) const;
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

    double max;
    double min;
    double amount;
    int qty;
    double avg;
    double price;
    double chg;
    double rate;
    double frist;
    double last;
    double turnover;
    double cap;
    double buyPrice;
    int buyQty;
    double sellPrice;
    int sellQty;
    QString name;
    QString code;
    QString fristDay;
    QString url;
    QString collectionID;

private:
    QString rawDisplayData(int column) const;
};

// Registers the type with Qt's meta-type system so a row can travel inside a QVariant, which is
// why the default constructor, copy constructor and destructor are public.
Q_DECLARE_METATYPE(RynQzObject)
