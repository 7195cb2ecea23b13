/*
 * Answers the two delivery paths for a logged-in account. A request takes a count out of a
 * holding's sellable quantity and records it as a new SimDelivery awaiting review; a cancel
 * returns a pending request's quantity to its holding. Both go through answer, which first asks
 * the context for the logged-in account and hands back the context's refusal when there is none.
 * Every success changes the account, then calls context.changed() and answers ok; every refusal
 * returns before anything is changed.
 */
#include "simdeliveryhandlers.h"

#include "simreplies.h"

namespace {

// "count" travels as a JSON number.
bool readCount(const QJsonValue &value, int *count)
{
    // A non-number reads as 0 and is then refused by isDouble; a fraction is refused by the
    // comparison, e.g. 2.5 gives count 2 and 2.0 != 2.5. `*count` is written even when false is
    // returned.
    const double v = value.toDouble();
    *count = int(v);
    return value.isDouble() && v == double(*count);
}

} // namespace

SimDeliveryHandlers::SimDeliveryHandlers(SimAccountContext &context)
    : context(context)
{
}

QStringList SimDeliveryHandlers::paths()
{
    return {"myaccount/take.html", "trade/take.html"};
}

QJsonObject SimDeliveryHandlers::answer(const SimAccountCall &call)
{
    QJsonObject refusal;
    SimAccount *account = context.loggedIn(call.pcKey, call.path, &refusal);
    if (!account)
        return refusal;
    // Only the request path is matched exactly; any other path reaching here, "trade/take.html"
    // included, is treated as a cancel.
    if (call.path == QLatin1String("myaccount/take.html"))
        return request(*account, call.params);
    return cancel(*account, call.params);
}

QJsonObject SimDeliveryHandlers::request(SimAccount &account, const QJsonObject &params)
{
    const QJsonValue idValue = params.value("collectionID");
    if (!idValue.isString())
        return SimAccountContext::fail(SimReplies::badParameters());
    const QString id = idValue.toString();
    int count = 0;
    // Zero and negative counts are refused here, so a request always takes at least one item.
    if (!readCount(params.value("count"), &count) || count < 1)
        return SimAccountContext::fail(QStringLiteral("请输入有效的提货数量！"));
    if (params.value("name").toString().isEmpty())
        return SimAccountContext::fail(QStringLiteral("姓名为空！"));
    // Only the length is checked: exactly 11 characters, of any kind.
    if (params.value("phone").toString().size() != 11)
        return SimAccountContext::fail(QStringLiteral("电话有误！"));
    if (params.value("addr").toString().isEmpty())
        return SimAccountContext::fail(QStringLiteral("地址为空！"));
    auto held = account.holdings.find(id);
    // A missing holding and a too small `sale` get the same refusal. Because this is the last
    // check, sale never goes negative: sale 5 with count 3 leaves 2, while count 6 is refused with
    // nothing changed.
    if (held == account.holdings.end() || held->sale < count)
        return SimAccountContext::fail(QStringLiteral("可提数量不足"));
    held->sale -= count;

    const SimQuote quote = context.quote(id);
    const QDateTime now = context.now();
    SimDelivery d;
    // The order number is "T", the day as yyyyMMdd, then the take id padded to six digits: id 42
    // gives "T" + day + "000042". Longer ids are not cut.
    d.takeID = QString::number(context.book.nextTakeId());
    d.order = QStringLiteral("T%1%2").arg(now.toString("yyyyMMdd")).arg(d.takeID.toInt(), 6, 10,
                                                                          QLatin1Char('0'));
    d.collectionID = id;
    d.code = quote.code;
    d.name = quote.name;
    d.qyt = count;
    d.to = params.value("name").toString();
    d.phone = params.value("phone").toString();
    d.addr = params.value("addr").toString();
    d.tradeDate = now;
    // The new request keeps the default status 2, so it can later be cancelled.
    account.deliveries.append(d);
    context.changed();
    return SimAccountContext::ok();
}

QJsonObject SimDeliveryHandlers::cancel(SimAccount &account, const QJsonObject &params)
{
    SimDelivery *d = account.delivery(params.value("takeID").toString());
    // Only status 2 can be cancelled; a second cancel of the same request finds 3 and is refused.
    if (!d || d->status != 2)
        return SimAccountContext::fail(QStringLiteral("提货申请不存在或不能取消"));
    d->status = 3;
    // Only a holding still present gets the quantity back in `sale`; the status changes either
    // way.
    if (account.holdings.contains(d->collectionID))
        account.holding(d->collectionID).sale += d->qyt;
    context.changed();
    return SimAccountContext::ok();
}
