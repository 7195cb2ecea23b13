#pragma once

#include "rynnetworkkit_global.h"

#include <QMetaType>
#include <QString>

// What the access manager remembers about one asynchronous request until its reply
// arrives; the reply JSON gets these facts back so its handlers know where it came from.
class RYNNETWORKKIT_EXPORT RynServerReplyParament
{
public:
    QString getServerPrefix() const { return serverPrefix; }
    void setServerPrefix(const QString &prefix) { serverPrefix = prefix; }

    QString getCollectionID() const { return collectionID; }
    void setCollectionID(const QString &id) { collectionID = id; }

    QString getCallbackURL() const { return callbackURL; }
    void setCallbackURL(const QString &path) { callbackURL = path; }

    bool isFromSellBuy() const { return fromSellBuy; }
    void setFromSellBuy(bool fromOrderPanel) { fromSellBuy = fromOrderPanel; }

private:
    QString serverPrefix;
    QString collectionID;
    QString callbackURL;
    bool fromSellBuy = false;
};

Q_DECLARE_METATYPE(RynServerReplyParament)
