/*
 * Declares a revoke-page row: read fills the fields from JSON, setUserChecked and the getters
 * carry the user's tick, the type and the collection id, and the static header and count with
 * displayDataForModelUse serve a table model.
 */
#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One open order that can still be revoked; a row of the revoke page.
class RYNMODELKIT_EXPORT RynQzRevokeItem
{
public:
    RynQzRevokeItem();

    void read(const QJsonObject &json);
    int getTypeID() const;
    int getCollectionID() const;
    bool getUserChecked() const;
    void setUserChecked(bool value);

    static int dataCountForModelUse();
    static QStringList headerListForModelUse();
    QString displayDataForModelUse(int column) const;

    bool userChecked = false;
    QString code;
    QString name;
    QString itemNo;
    // An int here, while RynQzProItem and RynQzTopFive keep collectionID as text.
    int collectionID = 0;
    int count = 0;
    int alcount = 0;
    double money = 0;
    double almoney = 0;
    double freezeMoney = 0;
    double poundage = 0;
    double alpoundage = 0;
    double freezePoundage = 0;
    double price = 0;
    int typeID = 0;
    QString createTime;
};

Q_DECLARE_METATYPE(RynQzRevokeItem)
