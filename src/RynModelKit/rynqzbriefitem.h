/*
 * Declares one directory entry with a JSON reader; it is copyable and registered as a metatype so
 * it can be carried in a QVariant.
 */
#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// One entry of the collection directory.
class RYNMODELKIT_EXPORT RynQzBriefItem
{
public:
    RynQzBriefItem();
    RynQzBriefItem(const RynQzBriefItem &other);
    RynQzBriefItem &operator=(const RynQzBriefItem &other) = default;
    ~RynQzBriefItem();

    void read(const QJsonObject &json);

    QString code;
    QString name;
    QString collectionID;
    QString fristDay;
    double last;
    QString url;
};

Q_DECLARE_METATYPE(RynQzBriefItem)
