/*
 * Models one collection's market quote as a row of the quote table. read fills it from a full
 * quote and readOnlyName from a short listing. The setters update the live price, change and best
 * bid and ask. The other functions map the 22 columns to display text, edit values, comparison
 * results for colouring, and the column groups the view styles. All of them share the same column
 * numbers, so changing one mapping means changing it in each.
 */
#include "rynqzobject.h"

#include "lumoglobalfunction.h"
#include "rynqzread.h"

#include <QtMath>

namespace {

// Gives two-decimal text from the shared formatter; displayDataForModelUse treats a result of
// "0.00" as no price.
QString decimal2(double x)
{
    return LumoGlobalFunction::getLumoGlobalFunciton()->float2Decimal(x);
}

// Lets the shared formatter split an amount into a number and a unit, then joins the two with no
// space.
QString money(double x)
{
    QString value;
    QString unit;
    LumoGlobalFunction::getLumoGlobalFunciton()->getMoneyValue(x, value, unit);
    return value + unit;
}

} // namespace

// chg and rate start as NoData so the change columns show "--" until a quote supplies them.
RynQzObject::RynQzObject()
    : max(0), min(0), amount(0), qty(0), avg(0), price(0), chg(NoData), rate(NoData),
      frist(0), last(0), turnover(0), cap(0), buyPrice(0), buyQty(0), sellPrice(0), sellQty(0)
{
}

RynQzObject::RynQzObject(const RynQzObject &other) = default;

RynQzObject::~RynQzObject() = default;

void RynQzObject::read(const QJsonObject &json)
{
    max = RynQzRead::number(json, QStringLiteral("max"));
    min = RynQzRead::number(json, QStringLiteral("min"));
    amount = RynQzRead::number(json, QStringLiteral("amount"));
    qty = RynQzRead::numberTruncated(json, QStringLiteral("qty"));
    avg = RynQzRead::number(json, QStringLiteral("avg"));
    price = RynQzRead::number(json, QStringLiteral("price"));
    // A row without a change keeps what it had (the no-data value in a fresh row).
    if (json.contains(QStringLiteral("chg")))
        chg = RynQzRead::number(json, QStringLiteral("chg"));
    if (json.contains(QStringLiteral("rate")))
        rate = RynQzRead::number(json, QStringLiteral("rate"));
    frist = RynQzRead::number(json, QStringLiteral("frist"));
    last = RynQzRead::number(json, QStringLiteral("last"));
    turnover = RynQzRead::number(json, QStringLiteral("turnover"));
    cap = RynQzRead::number(json, QStringLiteral("cap"));
    buyPrice = RynQzRead::number(json, QStringLiteral("buyPrice"));
    buyQty = RynQzRead::integerInString(json, QStringLiteral("buyQty"));
    sellPrice = RynQzRead::number(json, QStringLiteral("sellPrice"));
    sellQty = RynQzRead::integerInString(json, QStringLiteral("sellQty"));
    name = RynQzRead::text(json, QStringLiteral("name"));
    code = RynQzRead::text(json, QStringLiteral("code"));
    fristDay = RynQzRead::text(json, QStringLiteral("fristDay"));
    url = RynQzRead::text(json, QStringLiteral("url"));
    collectionID = RynQzRead::textNumberAllowed(json, QStringLiteral("collectionID"));
}

// Fills only the naming fields and the previous close; prices and quantities keep their earlier
// values.
void RynQzObject::readOnlyName(const QJsonObject &json)
{
    name = RynQzRead::text(json, QStringLiteral("name"));
    code = RynQzRead::text(json, QStringLiteral("code"));
    collectionID = RynQzRead::textNumberAllowed(json, QStringLiteral("collectionID"));
    url = RynQzRead::text(json, QStringLiteral("url"));
    last = RynQzRead::number(json, QStringLiteral("last"));
}

void RynQzObject::setPrice(double value)
{
    price = value;
}

void RynQzObject::setChg(double value)
{
    // A change only counts while the price is above zero; with price 0 it becomes NoData and shows
    // "--". Call setPrice first, because this checks the current price.
    chg = price > 0 ? value : NoData;
}

void RynQzObject::setRate(double value)
{
    rate = price > 0 ? value : NoData;
}

void RynQzObject::setBuyPriceCount(double price, int count)
{
    // A count below 1 clears both price and count, so an empty side of the book shows "--".
    buyPrice = count >= 1 ? price : 0;
    buyQty = count >= 1 ? count : 0;
}

void RynQzObject::setSellPriceCount(double price, int count)
{
    sellPrice = count >= 1 ? price : 0;
    sellQty = count >= 1 ? count : 0;
}

void RynQzObject::removeUnLegal()
{
    buyPrice = 0;
    buyQty = 0;
    sellPrice = 0;
    sellQty = 0;
}

bool RynQzObject::isLegal() const
{
    // Without an ask any bid is fine; a bid at or above a real ask is crossed.
    return buyPrice < sellPrice || displayDataForModelUse(13) == QLatin1String("--");
}

bool RynQzObject::isIllegal() const
{
    return !isLegal();
}

int RynQzObject::dataCountForModelUse()
{
    // Must match the length of headerListForModelUse and the column numbers used by every other
    // function here.
    return 22;
}

QStringList RynQzObject::headerListForModelUse()
{
    // Column 0 is an empty leading column; column 21 carries the collection id.
    return {QString(), "藏品代码", "藏品名称", "开盘价", "最新价", "涨跌", "幅度", "最高价",
            "最低价", "昨收", "均价", "委买价", "委买量", "委卖价", "委卖量", "成交量",
            "市值", "成交额", "换手率", "日期", "链接", "collectionID"};
}

QString RynQzObject::rawDisplayData(int column) const
{
    switch (column) {
    case 1: return code;
    case 2: return name;
    case 3: return decimal2(frist);
    case 4: return decimal2(price);
    // The sign is dropped: a change of -0.35 shows as 0.35.
    case 5: return chg == NoData ? QStringLiteral("--") : decimal2(qFabs(chg));
    case 6: {
        if (rate == NoData)
            return QStringLiteral("--");
        // A rate of -2.5 becomes "-", then decimal2(2.5), then "%"; a rate of zero gets no sign.
        const QString sign = rate > 0 ? QStringLiteral("+") : rate < 0 ? QStringLiteral("-") : QString();
        return sign + decimal2(qFabs(rate)) + QLatin1Char('%');
    }
    case 7: return decimal2(max);
    case 8: return decimal2(min);
    case 9: return decimal2(last);
    case 10: return decimal2(avg);
    case 11: return decimal2(buyPrice);
    case 12: return QString::number(buyQty);
    case 13: return decimal2(sellPrice);
    case 14: return QString::number(sellQty);
    case 15: return QString::number(qty);
    // Market value and amount are shown with the unit chosen by getMoneyValue.
    case 16: return money(cap);
    case 17: return money(amount);
    case 18: return decimal2(turnover) + QLatin1Char('%');
    case 19: return fristDay;
    case 20: return url;
    case 21: return collectionID;
    default: return QString();
    }
}

// Column 0 is always empty, an index outside 0 to 21 gives "--", and an empty code or name, or a
// quantity of 0, also gives "--".
QString RynQzObject::displayDataForModelUse(int column) const
{
    if (column == 0)
        return QString();
    if (column < 0 || column >= dataCountForModelUse())
        return QStringLiteral("--");
    const QString text = rawDisplayData(column);
    if (text.isEmpty() || text == QLatin1String("0"))
        return QStringLiteral("--");
    // A real change of zero shows as such; every other zero price means "no price".
    if (text == QLatin1String("0.00") && column != 5)
        return QStringLiteral("--");
    return text;
}

// The number behind columns 3 to 18, the same set as ColumnIdsForFloatSort. chg and rate may be
// NoData, and every other column gives 0.
double RynQzObject::editDataForModelUse(int column) const
{
    switch (column) {
    case 3: return frist;
    case 4: return price;
    case 5: return chg;
    case 6: return rate;
    case 7: return max;
    case 8: return min;
    case 9: return last;
    case 10: return avg;
    case 11: return buyPrice;
    case 12: return buyQty;
    case 13: return sellPrice;
    case 14: return sellQty;
    case 15: return qty;
    case 16: return cap;
    case 17: return amount;
    case 18: return turnover;
    default: return 0;
    }
}

// Price-like columns that resultCompareFloatWithLast checks against the previous close; other
// columns give 0, which that function treats as equal.
double RynQzObject::floatDataInSpecialColumn(int column) const
{
    switch (column) {
    case 3: return frist;
    case 4: return price;
    case 5: return chg;
    case 7: return max;
    case 8: return min;
    case 10: return avg;
    case 11: return buyPrice;
    case 13: return sellPrice;
    default: return 0;
    }
}

int RynQzObject::intDataInSpecialColumn(int column) const
{
    switch (column) {
    case 12: return buyQty;
    case 14: return sellQty;
    case 15: return qty;
    default: return 0;
    }
}

double RynQzObject::zhengFuDataInSpecialColumn(int column) const
{
    switch (column) {
    case 5: return chg;
    case 6: return rate;
    default: return 0;
    }
}

bool RynQzObject::resultCompareIntWithZero(int column) const
{
    switch (column) {
    case 12:
    case 14:
    case 15:
        return intDataInSpecialColumn(column) == 0;
    default:
        return true;
    }
}

// Returns 0 for a change within 0.009 of zero, 1 for up and 2 for down: a rate of 0.005 gives 0
// and -0.3 gives 2.
int RynQzObject::resultCompareFloatWithZero(int column) const
{
    const double v = zhengFuDataInSpecialColumn(column);
    if (qFabs(v) <= 0.009)
        return 0;
    return v > 0 ? 1 : 2;
}

// Example: price 10.20 against last 10.00 gives 1, 9.995 gives 0, and a price under 0.01 gives 0
// because it counts as no price.
int RynQzObject::resultCompareFloatWithLast(int column) const
{
    const double v = floatDataInSpecialColumn(column);
    if (qFabs(v) < 0.01)
        return 0;
    const double d = v - last;
    if (qFabs(d) <= 0.009)
        return 0;
    return d > 0 ? 1 : 2;
}

// displayColumnIDList is this list with column 2 appended last, so columns 0 and 19 to 21 appear
// in neither list.
QList<int> RynQzObject::avgWidthColumnIDList()
{
    return {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
}

QList<int> RynQzObject::displayColumnIDList()
{
    return avgWidthColumnIDList() << 2;
}

QList<int> RynQzObject::ColumnIdsForFloatSort()
{
    return {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
}

QList<int> RynQzObject::columnIdsForTriangleDecorate()
{
    return {5};
}

QList<int> RynQzObject::columnIdsForPlusMinusDecorate()
{
    return {6};
}

QList<int> RynQzObject::columnIdsForWhiteColor()
{
    return {9, 16, 17, 18};
}

QList<int> RynQzObject::columnIdsForYellowColor()
{
    return {12, 14, 15};
}

// The same columns zhengFuDataInSpecialColumn covers, compared with zero through
// resultCompareFloatWithZero.
QList<int> RynQzObject::columnIdsForZhengFuColor()
{
    return {5, 6};
}

// The price columns of floatDataInSpecialColumn other than 5, compared with the previous close
// through resultCompareFloatWithLast.
QList<int> RynQzObject::columnIdsForAdjustColor()
{
    return {3, 4, 7, 8, 10, 11, 13};
}
