/*
 * Reads one deal tick, classifies its price against a reference price, and gives a model both text
 * and a Qt colour for each of its four columns.
 */
#include "rynqzdealitem.h"

#include "lumoglobalfunction.h"
#include "rynqzread.h"

#include <Qt>

namespace {

// Qt global colours are kept as plain ints so that the colour method can return them as ids.
const int White = Qt::white;
const int Red = Qt::red;
const int Green = Qt::green;

} // namespace

RynQzDealItem::RynQzDealItem()
    : qty(0), type(0), price(0), trend(0)
{
}

RynQzDealItem::RynQzDealItem(const QJsonObject &json, double referencePrice)
    : RynQzDealItem()
{
    read(json, referencePrice);
}

RynQzDealItem::RynQzDealItem(const RynQzDealItem &other) = default;

RynQzDealItem::~RynQzDealItem() = default;

void RynQzDealItem::read(const QJsonObject &json, double referencePrice)
{
    qty = RynQzRead::integerInString(json, QStringLiteral("qty"));
    type = RynQzRead::integerInString(json, QStringLiteral("type"));
    price = RynQzRead::number(json, QStringLiteral("price"));
    time = RynQzRead::text(json, QStringLiteral("time"));
    // The comparison is exact on doubles. With reference 10.00, a price of 10.50 gives 2 (red),
    // 9.80 gives -1 (green), and only an identical 10.00 gives 0 (white).
    if (price < referencePrice)
        trend = -1;
    else if (price == referencePrice)
        trend = 0;
    else
        trend = 2;
}

int RynQzDealItem::dataCountForModelUse()
{
    return 4;
}

QStringList RynQzDealItem::headerListForModelUse()
{
    return {"  时间", "成交价格", "成交量 ", "成交类型"};
}

QString RynQzDealItem::displayDataForModelUse(int column) const
{
    switch (column) {
    case 0: return time;
    case 1: return LumoGlobalFunction::getLumoGlobalFunciton()->float2Decimal(price);
    // A zero quantity shows as a dash, and the colour method draws it white.
    case 2: return qty == 0 ? QStringLiteral("--") : QString::number(qty);
    case 3: return type == 1 ? QStringLiteral("主动买") : QStringLiteral("主动卖");
    default: return QString();
    }
}

int RynQzDealItem::displayColorIdForModelUse(int column) const
{
    switch (column) {
    case 0: return White;
    case 1: return trend > 0 ? Red : trend == 0 ? White : Green;
    case 2: return qty == 0 ? White : type == 1 ? Red : Green;
    // The type column is red for both buys and sells.
    case 3: return Red;
    default: return 0;
    }
}
