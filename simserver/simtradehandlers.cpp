/*
 * Answers the account's buy, sell and revoke requests and its favourites. answer first resolves
 * the logged-in account from the call's key and returns that lookup's refusal as it is. It then
 * requires a text collectionID for every path but revoke and the favourites list, and dispatches
 * by path. Orders and revocations go to the shared trade desk, whose empty reply means success,
 * while favourites live in the account's own list. Each success calls context.changed(), and each
 * refusal goes out through SimAccountContext::fail.
 */
#include "simtradehandlers.h"

#include "simpagequery.h"
#include "simreplies.h"

#include <QJsonArray>

namespace {

// Collection ids travel as texts; anything else names no collection.
QString idText(const QJsonValue &value)
{
    // A number or a missing value gives an empty id.
    return value.isString() ? value.toString() : QString();
}

} // namespace

SimTradeHandlers::SimTradeHandlers(SimAccountContext &context)
    : context(context)
{
}

QStringList SimTradeHandlers::paths()
{
    return {"trade/buy.html", "trade/sell.html", "trade/revoke.html", "myaccount/append.html",
            "myaccount/remove.html", "myaccount/optional.html"};
}

QJsonObject SimTradeHandlers::answer(const SimAccountCall &call)
{
    QJsonObject refusal;
    SimAccount *account = context.loggedIn(call.pcKey, call.path, &refusal);
    if (!account)
        return refusal;
    // Read for every path; only the favourite paths use it, and for revoke and the list it may be
    // empty.
    const QString id = idText(call.params.value("collectionID"));
    const bool noCollection = call.path == QLatin1String("trade/revoke.html")
                              || call.path == QLatin1String("myaccount/optional.html");
    if (!noCollection && !call.params.value("collectionID").isString())
        return SimAccountContext::fail(SimReplies::badParameters());
    if (call.path == QLatin1String("trade/buy.html"))
        return order(*account, call, 1);
    if (call.path == QLatin1String("trade/sell.html"))
        return order(*account, call, 2);
    if (call.path == QLatin1String("trade/revoke.html"))
        return revoke(*account, call);
    if (call.path == QLatin1String("myaccount/append.html"))
        return addFavourite(*account, id);
    if (call.path == QLatin1String("myaccount/remove.html"))
        return removeFavourite(*account, id);
    // Any other path is answered with the favourites list.
    return favourites(*account, call);
}

QJsonObject SimTradeHandlers::order(SimAccount &account, const SimAccountCall &call, int typeID)
{
    const QString id = idText(call.params.value("collectionID"));
    // The desk gets the quote, the market fee rate and the time; its refusal text is sent back
    // unchanged, and only an accepted order calls changed().
    const QString refusal = context.desk.place(account, typeID, call.params, context.quote(id),
                                               context.feeRate(), context.now());
    if (!refusal.isEmpty())
        return SimAccountContext::fail(refusal);
    context.changed();
    return SimAccountContext::ok();
}

QJsonObject SimTradeHandlers::revoke(SimAccount &account, const SimAccountCall &call)
{
    QList<int> ids;
    // The ids come from the call's plain values, not its JSON parameters.
    if (!SimTradeDesk::parseIds(call.plain.value("collectionIDs"), &ids))
        return SimAccountContext::fail(QStringLiteral("撤单参数有误"));
    const QString refusal = context.desk.revoke(account, ids);
    if (!refusal.isEmpty())
        return SimAccountContext::fail(refusal);
    context.changed();
    return SimAccountContext::ok();
}

QJsonObject SimTradeHandlers::addFavourite(SimAccount &account, const QString &collectionID)
{
    if (!context.quote(collectionID).found)
        return SimAccountContext::fail(QStringLiteral("该藏品不存在"));
    if (account.favourites.contains(collectionID))
        return SimAccountContext::fail(QStringLiteral("该藏品已在自选中"));
    // The checks above keep the list free of unknown ids and duplicates, so removeOne below has a
    // single match to drop.
    account.favourites.append(collectionID);
    context.changed();
    return SimAccountContext::ok();
}

QJsonObject SimTradeHandlers::removeFavourite(SimAccount &account, const QString &collectionID)
{
    if (!account.favourites.removeOne(collectionID))
        return SimAccountContext::fail(QStringLiteral("该藏品不在自选中"));
    context.changed();
    return SimAccountContext::ok();
}

QJsonObject SimTradeHandlers::favourites(const SimAccount &account, const SimAccountCall &call)
{
    SimPageQuery query;
    QString error;
    if (!query.parse(call.params, SimPageQuery::Paging::Number, &error))
        return SimAccountContext::fail(error);
    // The client reads each favourite's id as a JSON number.
    QList<QJsonObject> rows;
    for (const QString &id : account.favourites)
        rows << QJsonObject{{"collectionID", id.toInt()}};
    return SimAccountContext::ok({{"list", query.pageOf(rows)}});
}
