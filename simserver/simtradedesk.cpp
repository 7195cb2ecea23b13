/*
 * Keeps one account's orders in cents. place() checks an order against the quote, reserves money
 * or saleable quantity, and records the entrust; when the order crosses the best opposite level,
 * it fills at once through deal(). deal() settles through dealBuy or dealSell, logs the fill and
 * reports it to the optional sink. revoke() releases what open orders reserved.
 */
#include "simtradedesk.h"

#include "simcents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {

// "count" travels as a JSON number.
bool wholeNumber(const QJsonValue &value, int *n)
{
    // Takes only JSON numbers without a fraction within ±1e9: 100 passes, while 100.5 and the text
    // "100" fail.
    const double v = value.toDouble();
    if (!value.isDouble() || v != double(qint64(v)) || v < -1e9 || v > 1e9)
        return false;
    *n = int(v);
    return true;
}

// Revoked ids travel as decimal texts.
bool idNumber(const QJsonValue &value, int *n)
{
    // Takes only JSON strings, trimmed: " 42 " gives 42, and the number 42 is refused.
    bool ok = false;
    *n = value.toString().trimmed().toInt(&ok);
    return value.isString() && ok;
}

} // namespace

SimTradeDesk::SimTradeDesk(SimAccountBook &book, DealSink dealSink)
    : book(book)
    , dealSink(std::move(dealSink))
{
}

double SimTradeDesk::feeRate(const SimAccount &account, const QString &collectionID,
                             double marketFeeRate)
{
    // No fee is charged on collections the account lists as banker.
    return account.banker.contains(collectionID) ? 0.0 : marketFeeRate;
}

QString SimTradeDesk::place(SimAccount &account, int typeID, const QJsonObject &params,
                            const SimQuote &quote, double marketFeeRate, const QDateTime &now)
{
    int count = 0;
    qint64 price = 0;
    if (!wholeNumber(params.value("count"), &count) || count < 1)
        return QStringLiteral("委托数量有误");
    // The price is a two-decimal text.
    if (!params.value("price").isString() || !SimCents::parse(params.value("price"), &price)
        || price <= 0)
        return QStringLiteral("委托价格有误");
    if (!quote.found)
        return QStringLiteral("该藏品不存在");
    if (!quote.open)
        return QStringLiteral("当前休市，不能委托");
    if ((quote.lowerLimit > 0 && price < quote.lowerLimit)
        || (quote.upperLimit > 0 && price > quote.upperLimit))
        return QStringLiteral("委托价格超出涨跌停范围");

    const double rate = feeRate(account, quote.collectionID, marketFeeRate);
    SimEntrust e;
    e.collectionID = quote.collectionID;
    e.code = quote.code;
    e.name = quote.name;
    e.typeID = typeID;
    e.price = price;
    e.count = count;
    e.poundage = SimCents::fee(e.money(), rate);
    e.createTime = now;
    if (typeID == 1) {
        // Any typeID other than 1 is handled as a sell; a buy moves its order money plus fee from
        // money to frozen at once.
        const qint64 need = e.money() + e.poundage;
        if (need > account.money)
            return QStringLiteral("可用资金不足");
        account.money -= need;
        account.frozen += need;
        e.frozen = need;
    } else {
        auto it = account.holdings.find(quote.collectionID);
        // A sell reserves from the saleable count, not from qty; qty falls only when the order
        // fills.
        if (it == account.holdings.end() || it->sale < count)
            return QStringLiteral("可卖数量不足");
        it->sale -= count;
    }
    e.id = book.nextEntrustId();
    // The order number is the day as yyyyMMdd followed by the id padded to six digits, so id 42
    // ends in 000042.
    e.itemNo = now.toString("yyyyMMdd") + QStringLiteral("%1").arg(e.id, 6, 10, QLatin1Char('0'));
    account.entrusts.append(e);

    // A buy at or above the best ask, or a sell at or below the best bid, fills whole at once at
    // that level rather than at its own price.
    const bool crosses = typeID == 1 ? (quote.ask1 > 0 && price >= quote.ask1)
                                     : (quote.bid1 > 0 && price <= quote.bid1);
    if (crosses)
        deal(account, account.entrusts.last(), typeID == 1 ? quote.ask1 : quote.bid1, rate, now);
    return QString();
}

void SimTradeDesk::deal(SimAccount &account, SimEntrust &e, qint64 price, double rate,
                        const QDateTime &now)
{
    // When called from place() nothing is filled yet, so the whole count fills.
    const int qty = e.count - e.alcount;
    const qint64 amount = price * qty;
    const qint64 fee = SimCents::fee(amount, rate);
    SimAccountDeal d;
    if (e.typeID == 1)
        dealBuy(account, e, amount, fee);
    else
        d.profit = dealSell(account, e, amount, fee);
    e.alcount += qty;
    e.almoney += amount;
    e.alpoundage += fee;
    e.status = 1;
    d.entrustId = e.id;
    d.collectionID = e.collectionID;
    d.code = e.code;
    d.name = e.name;
    d.typeID = e.typeID;
    d.price = price;
    d.qyt = qty;
    d.amount = amount;
    d.poundage = fee;
    d.tradeDate = now;
    account.deals.append(d);
    if (dealSink)
        dealSink(e.collectionID, price, qty, e.typeID);
}

void SimTradeDesk::dealBuy(SimAccount &account, SimEntrust &e, qint64 amount, qint64 fee)
{
    // The order froze its money at its own price; the deal may come cheaper.
    account.frozen -= e.frozen;
    // If 3009 was frozen at the order's own price and the fill costs 2900 plus 9, the 100 left
    // over goes back to money.
    account.money += e.frozen - (amount + fee);
    e.frozen = 0;
    SimHolding &h = account.holding(e.collectionID);
    const int qty = e.count - e.alcount;
    h.qty += qty;
    h.sale += qty;
    h.cost += amount + fee;
}

qint64 SimTradeDesk::dealSell(SimAccount &account, SimEntrust &e, qint64 amount, qint64 fee)
{
    SimHolding &h = account.holding(e.collectionID);
    const int qty = e.count - e.alcount;
    // Takes the average cost: with 3 held at cost 3009, selling 1 takes 1003; the holding is
    // removed once its qty reaches 0.
    const qint64 costShare = h.qty > 0 ? h.cost * qty / h.qty : 0;
    h.qty -= qty;
    h.cost -= costShare;
    if (h.qty <= 0)
        account.holdings.remove(e.collectionID);
    account.money += amount - fee;
    return amount - fee - costShare;
}

QString SimTradeDesk::revoke(SimAccount &account, const QList<int> &entrustIds)
{
    if (entrustIds.isEmpty())
        return QStringLiteral("请选择要撤销的委托");
    // Duplicates collapse, so an id listed twice releases once; every id is checked before
    // anything changes, so one bad id refuses the whole batch.
    const QSet<int> ids(entrustIds.begin(), entrustIds.end());
    for (int id : ids) {
        const SimEntrust *e = account.entrust(id);
        if (!e || !e->isOpen())
            return QStringLiteral("委托不存在或已成交");
    }
    for (int id : ids) {
        SimEntrust &e = *account.entrust(id);
        if (e.typeID == 1) {
            account.frozen -= e.frozen;
            account.money += e.frozen;
            e.frozen = 0;
        } else if (account.holdings.contains(e.collectionID)) {
            account.holding(e.collectionID).sale += e.count - e.alcount;
        }
        e.status = 0;
    }
    return QString();
}

bool SimTradeDesk::parseIds(const QString &text, QList<int> *ids)
{
    // The text must be a JSON array of decimal strings, such as ["12","15"].
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isArray())
        return false;
    for (const QJsonValue &v : doc.array()) {
        int id = 0;
        if (!idNumber(v, &id))
            return false;
        ids->append(id);
    }
    return true;
}
