/*
 * Reads one holding from JSON and renders it as an 11-column table row. The column count, the
 * header titles and the display switch share one order; the header list has one extra, empty title
 * after the eleventh.
 */
#include "rynqzcapitem.h"

#include "lumoglobalfunction.h"
#include "rynqzread.h"

RynQzCapItem::RynQzCapItem() = default;

void RynQzCapItem::read(const QJsonObject &json)
{
    code = RynQzRead::text(json, QStringLiteral("code"));
    name = RynQzRead::text(json, QStringLiteral("name"));
    qty = RynQzRead::integerInString(json, QStringLiteral("qty"));
    sale = RynQzRead::integerInString(json, QStringLiteral("sale"));
    aveprice = RynQzRead::number(json, QStringLiteral("aveprice"));
    latest_price = RynQzRead::number(json, QStringLiteral("latest_price"));
    cap = RynQzRead::number(json, QStringLiteral("cap"));
    cost = RynQzRead::number(json, QStringLiteral("cost"));
    profit = RynQzRead::number(json, QStringLiteral("profit"));
    profit_rate = RynQzRead::number(json, QStringLiteral("profit_rate"));
    collectionID = RynQzRead::textNumberAllowed(json, QStringLiteral("collectionID"));
    // Stored in an int field, unlike the other money fields, which are doubles.
    amount = RynQzRead::numberTruncated(json, QStringLiteral("amount"));
}

double RynQzCapItem::getProfit() const
{
    return profit;
}

double RynQzCapItem::getProfit_rate() const
{
    return profit_rate;
}

int RynQzCapItem::dataCountForModelUse()
{
    // Must equal the highest handled column plus one: columns 0 to 10.
    return 11;
}

QStringList RynQzCapItem::headerListForModelUse()
{
    return {QStringLiteral("藏品代码"), QStringLiteral("藏品名称"), QStringLiteral("总持有量"),
            QStringLiteral("可卖量"), QStringLiteral("持有均价"), QStringLiteral("最新价"),
            QStringLiteral("持有市值"), QStringLiteral("持有货款"), QStringLiteral("浮动盈亏"),
            QStringLiteral("盈亏比例"), QStringLiteral("collectionID"), QString()};
}

QString RynQzCapItem::displayDataForModelUse(int column) const
{
    LumoGlobalFunction *format = LumoGlobalFunction::getLumoGlobalFunciton();
    switch (column) {
    case 0: return code;
    case 1: return name;
    case 2: return QString::number(qty);
    case 3: return QString::number(sale);
    case 4: return format->float2Decimal(aveprice);
    case 5: return format->float2Decimal(latest_price);
    case 6: return format->float2Decimal(cap);
    case 7: return format->float2Decimal(cost);
    case 8: return format->float2Decimal(profit);
    // The rate is shown as stored with a percent sign added, so a stored 12.5 appears as the
    // formatted 12.5 followed by %.
    case 9: return format->float2Decimal(profit_rate) + QStringLiteral("%");
    // Shown raw, without number formatting, as the last data column.
    case 10: return collectionID;
    default: return QString();
    }
}
