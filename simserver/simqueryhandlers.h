#pragma once

#include "simaccountcall.h"
#include "simaccountcontext.h"
#include "simpagequery.h"

#include <QStringList>

// The account's figures and paged record lists: capital, deal summary, revocable orders,
// today's and past entrusts, deals, subscriptions, money flow and delivery requests, and
// the collections open for subscription.
class SimQueryHandlers
{
public:
    explicit SimQueryHandlers(SimAccountContext &context);

    static QStringList paths();
    QJsonObject answer(const SimAccountCall &call);

private:
    QJsonObject capital(const SimAccount &account);
    QJsonObject gather(const SimAccount &account);
    QList<QJsonObject> rows(const SimAccount &account, const QString &path,
                            const SimPageQuery &query);
    QList<QJsonObject> entrustRows(const SimAccount &account, const QString &path,
                                   const SimPageQuery &query);
    QJsonObject openApplies(const SimAccountCall &call);

    SimAccountContext &context;
};
