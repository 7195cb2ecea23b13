#pragma once

#include "rynmodelkit_global.h"
#include "rynqzklineitem.h"

#include <QJsonObject>
#include <QMap>
#include <QMetaType>
#include <QString>

// One K-line series (day, week or month) of one collection, candles keyed by date.
class RYNMODELKIT_EXPORT RynQzKLineInfo
{
public:
    RynQzKLineInfo();
    RynQzKLineInfo(const RynQzKLineInfo &other);
    RynQzKLineInfo &operator=(const RynQzKLineInfo &other) = default;
    ~RynQzKLineInfo();

    void read(const QJsonObject &json);
    // Keeps the candles dated up to and including stopDate ("yyyy-MM-dd").
    void readStopDate(const QJsonObject &json, const QString &stopDate);

    // "1970-01-01" until a reply has been read.
    QString fristDay;
    double fristPrice;
    QMap<QString, RynQzKLineItem> list;

private:
    void readUpTo(const QJsonObject &json, const QString *stopDate);
};

Q_DECLARE_METATYPE(RynQzKLineInfo)
