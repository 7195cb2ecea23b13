/*
 * Maps one collection's deal-summary JSON onto a table row. read fills the fields the reply
 * carries, then works out the total quantity, the position change and the total fee from them, so
 * those three are never read from the reply. The model-use functions expose the fields as 14 text
 * columns, with headers in the same order as the cases of displayDataForModelUse.
 */
#include "rynqzgatheritem.h"

#include "lumoglobalfunction.h"
#include "rynqzread.h"

RynQzGatherItem::RynQzGatherItem() = default;

void RynQzGatherItem::read(const QJsonObject &json)
{
    collectionID = RynQzRead::textNumberAllowed(json, QStringLiteral("collectionID"));
    code = RynQzRead::text(json, QStringLiteral("code"));
    name = RynQzRead::text(json, QStringLiteral("name"));
    buyQty = RynQzRead::integerStringAllowed(json, QStringLiteral("buyQty"));
    buyPoundage = RynQzRead::number(json, QStringLiteral("buyPoundage"));
    buyAvg = RynQzRead::number(json, QStringLiteral("buyAvg"));
    sellQty = RynQzRead::integerStringAllowed(json, QStringLiteral("sellQty"));
    sellPoundage = RynQzRead::number(json, QStringLiteral("sellPoundage"));
    sellAvg = RynQzRead::number(json, QStringLiteral("sellAvg"));
    profit = RynQzRead::number(json, QStringLiteral("profit"));

    // Summed as doubles (exact for ints) and held inside the int range: an int sum of two
    // quantities near the limit would overflow.
    totalQty = RynQzRead::truncated(double(buyQty) + sellQty);
    // Bought minus sold: buyQty 300 and sellQty 120 give 180, and a net seller gets a negative
    // value.
    positionChange = RynQzRead::truncated(double(buyQty) - sellQty);
    totalPoundage = buyPoundage + sellPoundage;
}

// Must equal the length of headerListForModelUse; the last column has an empty header and no data.
int RynQzGatherItem::dataCountForModelUse()
{
    return 14;
}

QStringList RynQzGatherItem::headerListForModelUse()
{
    return {QStringLiteral("藏品代码"), QStringLiteral("藏品名称"), QStringLiteral("买入量"),
            QStringLiteral("买手续费"), QStringLiteral("买均价"), QStringLiteral("卖出量"),
            QStringLiteral("卖手续费"), QStringLiteral("卖均价"), QStringLiteral("总量"),
            QStringLiteral("总手续费"), QStringLiteral("增减仓"), QStringLiteral("卖出盈亏"),
            QStringLiteral("collectionID"), QString()};
}

// Columns follow headerListForModelUse. Money values go through float2Decimal and quantities
// through QString::number; column 13 and any other index give an empty text.
QString RynQzGatherItem::displayDataForModelUse(int column) const
{
    LumoGlobalFunction *format = LumoGlobalFunction::getLumoGlobalFunciton();
    switch (column) {
    case 0: return code;
    case 1: return name;
    case 2: return QString::number(buyQty);
    case 3: return format->float2Decimal(buyPoundage);
    case 4: return format->float2Decimal(buyAvg);
    case 5: return QString::number(sellQty);
    case 6: return format->float2Decimal(sellPoundage);
    case 7: return format->float2Decimal(sellAvg);
    case 8: return QString::number(totalQty);
    case 9: return format->float2Decimal(totalPoundage);
    case 10: return QString::number(positionChange);
    case 11: return format->float2Decimal(profit);
    case 12: return collectionID;
    default: return QString();
    }
}
