/*
 * Turns one money-in or money-out record into a table row. read takes the type, status, fee,
 * amount and date; displayDataForModelUse renders them as five text columns matching
 * headerListForModelUse, whose sixth header is empty.
 */
#include "rynqzmoneyflowitem.h"

#include "lumoglobalfunction.h"
#include "rynqzread.h"

RynQzMoneyFlowItem::RynQzMoneyFlowItem() = default;

void RynQzMoneyFlowItem::read(const QJsonObject &json)
{
    type = RynQzRead::integerInString(json, QStringLiteral("type"));
    status = RynQzRead::integerInString(json, QStringLiteral("status"));
    const QString fee = QStringLiteral("poundage");
    // The fee may come as text or as a number, so its JSON type decides which reader is used.
    poundage = json.value(fee).isString() ? RynQzRead::integerInString(json, fee)
                                          : RynQzRead::number(json, fee);
    money = RynQzRead::number(json, QStringLiteral("money"));
    tradeDate = RynQzRead::text(json, QStringLiteral("tradeDate"));
}

QStringList RynQzMoneyFlowItem::headerListForModelUse()
{
    return {QStringLiteral("类型"), QStringLiteral("金额"), QStringLiteral("手续费"),
            QStringLiteral("状态"), QStringLiteral("时间"), QString()};
}

QString RynQzMoneyFlowItem::displayDataForModelUse(int column) const
{
    LumoGlobalFunction *format = LumoGlobalFunction::getLumoGlobalFunciton();
    const bool moneyIn = type == 1;
    switch (column) {
    case 0: return moneyIn ? QStringLiteral("入金") : QStringLiteral("出金");
    case 1: return format->float2Decimal(money);
    case 2: return format->float2Decimal(poundage);
    // Status 0 overrides the direction text; any other status shows the finished text for money in
    // or money out.
    case 3:
        if (status == 0)
            return QStringLiteral("失败");
        return moneyIn ? QStringLiteral("已入金") : QStringLiteral("已出金");
    case 4: return tradeDate;
    default: return QString();
    }
}
