#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One delivery request of the account (held items taken out and sent to a receiver).
class RYNMODELKIT_EXPORT RynQzDeliveryRecordItem
{
public:
    RynQzDeliveryRecordItem();

    void read(const QJsonObject &json);

    static QStringList headerList();
    QString displayData(int column) const;

    QString collectionID;
    QString order;
    QString code;
    QString name;
    QString qyt;
    // 0 rejected, 1 carried out, 2 awaiting review (the only cancellable state), 3 cancelled.
    int status = 0;
    QString to;
    QString phone;
    QString tradeDate;
    QString express;
    QString no;
    // Names the request in a cancel request.
    QString takeID;
    QString url;
};

Q_DECLARE_METATYPE(RynQzDeliveryRecordItem)
