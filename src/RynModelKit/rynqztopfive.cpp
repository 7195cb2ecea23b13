/*
 * Fills a five-level quote from one JSON object and renders its fields by index for the quote
 * panel. read takes each side as a list of RynQzTopFiveLevel and derives chg; every level lookup
 * goes through levelAt, so a side shorter than five levels, or emptied by removeUnLegal, yields
 * zeros rather than an out-of-range access. getPropertyString wraps rawPropertyString with the
 * rules for showing a zero as "--", and isLegal relies on that rendered text to tell a real ask
 * from none.
 */
#include "rynqztopfive.h"

#include "lumoglobalfunction.h"
#include "rynqzread.h"

namespace {

// Level k (from 1) of a side; a level the side lacks counts as price 0, count 0.
RynQzTopFiveLevel levelAt(const QList<RynQzTopFiveLevel> &side, int k)
{
    // QList::value returns a default-constructed level for any index outside the list, e.g. k = 5
    // on a three-level side.
    return side.value(k - 1);
}

QString decimal2(double x)
{
    return LumoGlobalFunction::getLumoGlobalFunciton()->float2Decimal(x);
}

} // namespace

RynQzTopFive::RynQzTopFive()
    : latest(0), rate(0), priceLimit(0), upperLimitPrice(0), beforePrice(0), chg(0)
{
}

RynQzTopFive::RynQzTopFive(const RynQzTopFive &other) = default;

RynQzTopFive::~RynQzTopFive() = default;

void RynQzTopFive::read(const QJsonObject &json)
{
    name = RynQzRead::text(json, QStringLiteral("name"));
    code = RynQzRead::text(json, QStringLiteral("code"));
    collectionID = RynQzRead::textNumberAllowed(json, QStringLiteral("collectionID"));
    sell_top = RynQzRead::records<RynQzTopFiveLevel>(json, QStringLiteral("sell_top"));
    buy_top = RynQzRead::records<RynQzTopFiveLevel>(json, QStringLiteral("buy_top"));
    latest = RynQzRead::number(json, QStringLiteral("latest"));
    rate = RynQzRead::number(json, QStringLiteral("rate"));
    priceLimit = RynQzRead::number(json, QStringLiteral("priceLimit"));
    upperLimitPrice = RynQzRead::number(json, QStringLiteral("upperLimitPrice"));
    beforePrice = RynQzRead::number(json, QStringLiteral("beforePrice"));
    // Latest 10.50 with beforePrice 10.00 gives 0.50; latest 0 gives 0 rather than -10.00.
    chg = latest != 0 ? latest - beforePrice : 0;
}

double RynQzTopFive::getSell1Price() const
{
    return levelAt(sell_top, 1).price;
}

int RynQzTopFive::getSell1Count() const
{
    return levelAt(sell_top, 1).count;
}

double RynQzTopFive::getBuy1Price() const
{
    return levelAt(buy_top, 1).price;
}

int RynQzTopFive::getBuy1Count() const
{
    return levelAt(buy_top, 1).count;
}

double RynQzTopFive::getSell5Price() const
{
    return levelAt(sell_top, 5).price;
}

double RynQzTopFive::getBuy5Price() const
{
    return levelAt(buy_top, 5).price;
}

// Index 11 is the level-1 ask price: offset 8, pair 4, level 5 - 4 = 1, even offset. A bid of
// 10.00 against an ask of 10.00 is crossed; against an ask rendered as "--" it passes.
bool RynQzTopFive::isLegal() const
{
    // Without an ask any bid is fine; a bid at or above a real ask is crossed.
    return getBuy1Price() < getSell1Price() || getPropertyString(11) == QLatin1String("--");
}

void RynQzTopFive::removeUnLegal()
{
    sell_top.clear();
    buy_top.clear();
}

QString RynQzTopFive::rawPropertyString(int index) const
{
    if (index >= 3 && index <= 22) {
        // 3..12: asks from level 5 down to 1; 13..22: bids from level 1 up to 5.
        const int pair = (index - 3) / 2;
        const bool ask = pair < 5;
        const RynQzTopFiveLevel level = ask ? levelAt(sell_top, 5 - pair) : levelAt(buy_top, pair - 4);
        return (index - 3) % 2 == 0 ? decimal2(level.price) : QString::number(level.count);
    }
    // Index 2 has no field and falls to "--", like any index past 28 or below 0.
    switch (index) {
    case 0: return name;
    case 1: return code;
    case 23: return decimal2(beforePrice);
    case 24: return decimal2(latest);
    case 25: return decimal2(chg);
    case 26: return LumoGlobalFunction::getLumoGlobalFunciton()->getRateString(rate);
    case 27: return decimal2(upperLimitPrice);
    case 28: return decimal2(priceLimit);
    default: return QStringLiteral("--");
    }
}

QString RynQzTopFive::getPropertyString(int index) const
{
    const QString text = rawPropertyString(index);
    const bool isChange = index == 25 || index == 26;
    // Change and rate mean nothing without a latest price; with one, a zero is real.
    if (isChange && latest == 0)
        return QStringLiteral("--");
    const bool zero = text == QLatin1String("0") || text == QLatin1String("0.00")
                      || text == QLatin1String("0.00%");
    if (zero && !isChange)
        return QStringLiteral("--");
    return text;
}
