/*
 * Answers an account's query paths once the context confirms the login; only the list of
 * collections open for subscription skips that check. Capital and the deal summary are worked out
 * from holdings and today's deals. Every other path parses a page query, then builds the matching
 * records newest first through one filter and one row builder. Only the asked page goes back, with
 * cents turned into currency units.
 */
#include "simqueryhandlers.h"

#include "simcents.h"

#include <QJsonArray>

#include <QMap>

namespace {

// Walks the list from its end, so records appended last come first, keeping only those that keep
// accepts.
template<typename T, typename Keep, typename Row>
QList<QJsonObject> newestFirst(const QList<T> &items, Keep keep, Row row)
{
    QList<QJsonObject> rows;
    for (int i = items.size() - 1; i >= 0; --i)
        if (keep(items.at(i)))
            rows << row(items.at(i));
    return rows;
}

} // namespace

SimQueryHandlers::SimQueryHandlers(SimAccountContext &context)
    : context(context)
{
}

QStringList SimQueryHandlers::paths()
{
    return {"cap.html", "myaccount/gather.html", "revoke.html", "myaccount/entrust.html",
            "myaccount/his-entrust.html", "myaccount/trade.html", "myaccount/hold.html",
            "pay/list.html", "myaccount/take-list.html", "hold/list.html"};
}

QJsonObject SimQueryHandlers::answer(const SimAccountCall &call)
{
    // This path is answered before the login check, and its page and limit are read as JSON
    // numbers.
    if (call.path == QLatin1String("hold/list.html"))
        return openApplies(call);
    QJsonObject refusal;
    SimAccount *account = context.loggedIn(call.pcKey, call.path, &refusal);
    if (!account)
        return refusal;
    if (call.path == QLatin1String("cap.html"))
        return capital(*account);
    if (call.path == QLatin1String("myaccount/gather.html"))
        return gather(*account);
    SimPageQuery query;
    QString error;
    if (!query.parse(call.params, SimPageQuery::Paging::Text, &error))
        return SimAccountContext::fail(error);
    // Filtering comes first and paging after, so page numbers count only the matching records.
    return SimAccountContext::ok({{"list", query.pageOf(rows(*account, call.path, query))}});
}

QList<QJsonObject> SimQueryHandlers::rows(const SimAccount &account, const QString &path,
                                          const SimPageQuery &q)
{
    // Deals and money flows are filtered by date and type; subscriptions and delivery requests by
    // date only, a subscription's date being parsed from its time text.
    if (path == QLatin1String("myaccount/trade.html"))
        return newestFirst(account.deals, [&](const SimAccountDeal &d) {
            return q.inDates(d.tradeDate.date()) && q.typeMatches(d.typeID);
        }, [](const SimAccountDeal &d) { return d.toRow(); });
    if (path == QLatin1String("myaccount/hold.html"))
        return newestFirst(account.applies, [&](const SimApply &a) {
            return q.inDates(QDateTime::fromString(a.time, "yyyy-MM-dd hh:mm:ss").date());
        }, [](const SimApply &a) { return a.toRow(); });
    if (path == QLatin1String("pay/list.html"))
        return newestFirst(account.flows, [&](const SimMoneyFlow &f) {
            return q.inDates(f.tradeDate.date()) && q.typeMatches(f.type);
        }, [](const SimMoneyFlow &f) { return f.toRow(); });
    if (path == QLatin1String("myaccount/take-list.html"))
        return newestFirst(account.deliveries, [&](const SimDelivery &d) {
            return q.inDates(d.tradeDate.date());
        }, [](const SimDelivery &d) { return d.toRow(); });
    return entrustRows(account, path, q);
}

QList<QJsonObject> SimQueryHandlers::entrustRows(const SimAccount &account, const QString &path,
                                                 const SimPageQuery &q)
{
    // The revocable list holds the open entrusts, whatever dates and type were asked.
    if (path == QLatin1String("revoke.html"))
        return newestFirst(account.entrusts, [](const SimEntrust &e) { return e.isOpen(); },
                           [](const SimEntrust &e) { return e.toRevokeRow(); });
    // Today's entrusts ignore the start and end dates and use the context's current date; the
    // history path uses the dates asked.
    const bool today = path == QLatin1String("myaccount/entrust.html");
    const QDate date = context.now().date();
    return newestFirst(account.entrusts, [&](const SimEntrust &e) {
        const bool inSpan = today ? e.createTime.date() == date : q.inDates(e.createTime.date());
        return inSpan && q.typeMatches(e.typeID);
    }, [](const SimEntrust &e) { return e.toEntrustRow(); });
}

QJsonObject SimQueryHandlers::capital(const SimAccount &account)
{
    qint64 cap = 0;
    qint64 profit = 0;
    QJsonArray list;
    for (const SimHolding &h : account.holdings) {
        // Holdings with no quantity are left out of the list and of every total.
        if (h.qty <= 0)
            continue;
        const SimQuote q = context.quote(h.collectionID);
        // The value is in cents. A latest price of 1250 cents on 3 units is 3750; with a cost of
        // 3000 the profit is 750 and profit_rate is 25.
        const qint64 value = q.latest * h.qty;
        cap += value;
        profit += value - h.cost;
        // A holding with no cost gets rate 0 instead of a division by zero.
        const double rate = h.cost > 0 ? double(value - h.cost) * 100.0 / double(h.cost) : 0.0;
        // Quantities travel as texts in a holding row.
        list.append(QJsonObject{{"code", q.code}, {"name", q.name},
                                {"qty", QString::number(h.qty)}, {"sale", QString::number(h.sale)},
                                {"aveprice", SimCents::toDouble(h.cost) / h.qty},
                                {"latest_price", SimCents::toDouble(q.latest)},
                                {"cap", SimCents::toDouble(value)},
                                {"cost", SimCents::toDouble(h.cost)},
                                {"profit", SimCents::toDouble(value - h.cost)},
                                {"profit_rate", rate}, {"collectionID", h.collectionID},
                                {"amount", h.qty}});
    }
    // Assets add available money, frozen money and the market value of the holdings.
    return SimAccountContext::ok({{"cap", SimCents::toDouble(cap)},
                                  {"profit", SimCents::toDouble(profit)},
                                  {"remaider", SimCents::toDouble(account.money)},
                                  {"freeze", SimCents::toDouble(account.frozen)},
                                  {"assets", SimCents::toDouble(account.money + account.frozen + cap)},
                                  {"list", list}});
}

QJsonObject SimQueryHandlers::gather(const SimAccount &account)
{
    struct Sums {
        QString code, name;
        int buyQty = 0, sellQty = 0;
        qint64 buyAmount = 0, sellAmount = 0, buyFee = 0, sellFee = 0, profit = 0;
    };
    const QDate today = context.now().date();
    QMap<QString, Sums> byCollection;
    // Only deals dated the context's today count; the QMap keeps the rows ordered by collection
    // id.
    for (const SimAccountDeal &d : account.deals) {
        if (d.tradeDate.date() != today)
            continue;
        Sums &s = byCollection[d.collectionID];
        s.code = d.code;
        s.name = d.name;
        // Type 2 is a sale; any other type adds to the buy side.
        const bool sale = d.typeID == 2;
        (sale ? s.sellQty : s.buyQty) += d.qyt;
        (sale ? s.sellAmount : s.buyAmount) += d.amount;
        (sale ? s.sellFee : s.buyFee) += d.poundage;
        s.profit += d.profit;
    }
    QJsonArray list;
    for (auto it = byCollection.cbegin(); it != byCollection.cend(); ++it) {
        const Sums &s = it.value();
        // The average is the summed amount over the summed quantity: buys of 100 at 125000 cents
        // and 100 at 130000 cents give buyAvg 12.75, and no quantity gives 0.
        const auto avg = [](qint64 amount, int qty) {
            return qty > 0 ? SimCents::toDouble(amount) / qty : 0.0;
        };
        list.append(QJsonObject{{"collectionID", it.key()}, {"code", s.code}, {"name", s.name},
                                {"buyQty", s.buyQty}, {"buyPoundage", SimCents::toDouble(s.buyFee)},
                                {"buyAvg", avg(s.buyAmount, s.buyQty)}, {"sellQty", s.sellQty},
                                {"sellPoundage", SimCents::toDouble(s.sellFee)},
                                {"sellAvg", avg(s.sellAmount, s.sellQty)},
                                {"profit", SimCents::toDouble(s.profit)}});
    }
    return SimAccountContext::ok({{"list", list}});
}

QJsonObject SimQueryHandlers::openApplies(const SimAccountCall &call)
{
    SimPageQuery query;
    QString error;
    if (!query.parse(call.params, SimPageQuery::Paging::Number, &error))
        return SimAccountContext::fail(error);
    QList<QJsonObject> rows;
    // The rows come from the context's book and depend on no account.
    for (const QJsonValue &v : context.book.openApplies())
        rows << v.toObject();
    return SimAccountContext::ok({{"list", query.pageOf(rows)}});
}
