/*
 * Reads one order (entrustment) from JSON, derives how much money and fee it still holds frozen,
 * and renders it as a 16-column table row. The derived fields are computed inside read from values
 * read just before them, so typeID, money, almoney, poundage and alpoundage must be read ahead of
 * them.
 */
#include "rynqzentrustitem.h"

#include "lumoglobalfunction.h"
#include "rynqzdirection.h"
#include "rynqzidtext.h"
#include "rynqzread.h"

RynQzEntrustItem::RynQzEntrustItem() = default;

void RynQzEntrustItem::read(const QJsonObject &json)
{
    code = RynQzRead::text(json, QStringLiteral("code"));
    name = RynQzRead::text(json, QStringLiteral("name"));
    // Held as an int and printed back with QString::number in column 0.
    collectionID = RynQzRead::integerStringAllowed(json, QStringLiteral("collectionID"));
    itemNo = RynQzIdText::read(json, QStringLiteral("itemNo"));
    alcount = RynQzRead::integer(json, QStringLiteral("alcount"));
    almoney = RynQzRead::number(json, QStringLiteral("almoney"));
    alpoundage = RynQzRead::number(json, QStringLiteral("alpoundage"));
    count = RynQzRead::integer(json, QStringLiteral("count"));
    money = RynQzRead::number(json, QStringLiteral("money"));
    poundage = RynQzRead::number(json, QStringLiteral("poundage"));
    price = RynQzRead::number(json, QStringLiteral("price"));
    typeID = RynQzRead::integerInString(json, QStringLiteral("typeID"));
    createTime = RynQzRead::text(json, QStringLiteral("createTime"));

    // A sell order freezes the goods, not money.
    freezeMoney = typeID == 2 ? 0.0 : money - almoney;
    // The fee still frozen is the total minus the traded part for both directions. A buy with
    // money 1000 and 400 traded freezes 600, and a fee of 5 with 2 traded leaves 3 frozen. A sell
    // with the same figures freezes 0 money but still 3 in fee.
    freezePoundage = poundage - alpoundage;

    status = RynQzRead::integer(json, QStringLiteral("status"));
}

QStringList RynQzEntrustItem::headerList()
{
    return {QStringLiteral("内部id"), QStringLiteral("委托单号"), QStringLiteral("藏品代码"),
            QStringLiteral("藏品名称"), QStringLiteral("买/卖"), QStringLiteral("状态"),
            QStringLiteral("价格"), QStringLiteral("委托数量"), QStringLiteral("已成交数量"),
            QStringLiteral("总资金"), QStringLiteral("已成交资金"), QStringLiteral("冻结资金"),
            QStringLiteral("总手续费"), QStringLiteral("已成交手续费"), QStringLiteral("冻结手续费"),
            QStringLiteral("委托时间"), QString()};
}

static QString statusText(int status)
{
    // 0 is cancelled, 1 fully traded, 2 partly traded and 3 not traded; any other value shows as a
    // dash.
    switch (status) {
    case 0: return QStringLiteral("已撤单");
    case 1: return QStringLiteral("完全交易");
    case 2: return QStringLiteral("部分交易");
    case 3: return QStringLiteral("未交易");
    default: return QStringLiteral("--");
    }
}

QString RynQzEntrustItem::displayData(int column) const
{
    LumoGlobalFunction *format = LumoGlobalFunction::getLumoGlobalFunciton();
    // Columns follow the headerList order; its trailing empty title, like any column past 15, gets
    // empty text.
    switch (column) {
    case 0: return QString::number(collectionID);
    case 1: return itemNo;
    case 2: return code;
    case 3: return name;
    case 4: return RynQzDirection::text(typeID);
    case 5: return statusText(status);
    case 6: return format->float2Decimal(price);
    case 7: return QString::number(count);
    case 8: return QString::number(alcount);
    case 9: return format->float2Decimal(money);
    case 10: return format->float2Decimal(almoney);
    case 11: return format->float2Decimal(freezeMoney);
    case 12: return format->float2Decimal(poundage);
    case 13: return format->float2Decimal(alpoundage);
    case 14: return format->float2Decimal(freezePoundage);
    case 15: return createTime;
    default: return QString();
    }
}
