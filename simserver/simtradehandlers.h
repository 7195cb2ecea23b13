/*
 * Declares the handler of the trade and favourite paths: paths() lists the paths it serves,
 * answer() takes each such call, and each private method answers one kind of call against the
 * shared account context.
 */
#pragma once

#include "simaccountcall.h"
#include "simaccountcontext.h"

#include <QStringList>

// Buy, sell and revoke orders, and the account's favourites.
class SimTradeHandlers
{
public:
    explicit SimTradeHandlers(SimAccountContext &context);

    static QStringList paths();
    QJsonObject answer(const SimAccountCall &call);

private:
    QJsonObject order(SimAccount &account, const SimAccountCall &call, int typeID);
    QJsonObject revoke(SimAccount &account, const SimAccountCall &call);
    QJsonObject addFavourite(SimAccount &account, const QString &collectionID);
    QJsonObject removeFavourite(SimAccount &account, const QString &collectionID);
    QJsonObject favourites(const SimAccount &account, const SimAccountCall &call);

    SimAccountContext &context;
};
