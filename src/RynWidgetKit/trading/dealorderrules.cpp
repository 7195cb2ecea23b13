#include "dealorderrules.h"

#include "rynqzbriefinfo.h"
#include "rynqzcapinfo.h"
#include "rynqzmyacount.h"

#include <cmath>
#include <limits>

namespace {

// Cut toward zero, within what an int holds.
int wholeUnits(double units)
{
    const double most = std::numeric_limits<int>::max();
    return int(std::trunc(qBound(-most, units, most)));
}

} // namespace

double DealOrderRules::feeFactor(const RynQzMyAcount &account, const QString &collectionID)
{
    if (collectionID.isEmpty())
        return 1.003;
    return 1 + account.getPoundageRage(collectionID);
}

int DealOrderRules::maxBuyCount(double availableMoney, double price, double feeFactor)
{
    if (!(price > 0))
        return 0;
    double unitCents = price * 100;
    if (!(std::fabs(1 - feeFactor) * 1e12 <= qMin(1.0, std::fabs(feeFactor)))) {
        // The unit cost goes up to the next whole cent; a product that is a whole cent but
        // for the last bits of the double stays at that cent.
        unitCents = std::ceil(feeFactor * price * 100 - 1e-6);
    }
    // Counted in whole cents where the unit cost is one: 109.00 / 1.09 in doubles is
    // 99.99999999999999, and money enough for 100 units must buy 100.
    const double wholeUnitCents = std::round(unitCents);
    if (std::fabs(unitCents - wholeUnitCents) > 1e-6 || wholeUnitCents < 1)
        return wholeUnits(availableMoney * 100 / unitCents);
    const double moneyCents = std::trunc(availableMoney * 100 + (availableMoney < 0 ? -1e-6 : 1e-6));
    return wholeUnits(std::trunc(moneyCents / wholeUnitCents));
}

int DealOrderRules::maxSellCount(const RynQzCapInfo &capital, const QString &code)
{
    return capital.getCapItem(code).sale;
}

qint64 DealOrderRules::cents(double price)
{
    return qRound64(price * 100);
}

QString DealOrderRules::orderProblem(const Order &order, const RynQzBriefInfo &directory, const Bounds &bounds)
{
    if (!directory.getCodeList().contains(order.code))
        return QStringLiteral("请输入正确的商品代码!");
    if (!directory.getNameList().contains(order.name)
        || directory.getNameFromCollectionID(directory.getCollectionIDFromCode(order.code)) != order.name)
        return QStringLiteral("请输入正确的商品名称!");
    // No collection trades with an upper limit of 0: its quote has not come.
    if (cents(bounds.upperLimitPrice) <= 0)
        return QStringLiteral("该藏品的行情尚未获取，无法核对价格，请稍后再下单");
    const qint64 price = cents(order.price);
    if (!order.priceEntered || price > cents(bounds.upperLimitPrice) || price < cents(bounds.lowerLimitPrice))
        return QStringLiteral("请输入正确的商品价格!");
    // A parked order has no maximum: the money may be there when it is sent.
    if (order.mode != Park && !bounds.capitalKnown)
        return QStringLiteral("账户的资金和持仓尚未获取，请稍后再下单");
    if (!order.countEntered || order.count < 1 || (order.mode == Buy && order.count > bounds.maxBuyCount)
        || (order.mode == Sell && order.count > bounds.maxSellCount))
        return QStringLiteral("请输入正确的商品数量!");
    return QString();
}
