/*
 * Holds one subscription record read from a JSON object and turns it into the text cells of a
 * subscription table, one column per field. The header list and the column switch must keep the
 * same order.
 */
#include "rynqzapplyitem.h"

#include "lumoglobalfunction.h"
#include "rynqzread.h"

RynQzApplyItem::RynQzApplyItem() = default;

void RynQzApplyItem::read(const QJsonObject &json)
{
    code = RynQzRead::text(json, QStringLiteral("code"));
    name = RynQzRead::text(json, QStringLiteral("name"));
    price = RynQzRead::number(json, QStringLiteral("price"));
    qyt = RynQzRead::integerStringAllowed(json, QStringLiteral("qyt"));
    status = RynQzRead::integerStringAllowed(json, QStringLiteral("status"));
    amount = RynQzRead::number(json, QStringLiteral("amount"));
    poundage = RynQzRead::number(json, QStringLiteral("poundage"));
    time = RynQzRead::text(json, QStringLiteral("time"));
}

QStringList RynQzApplyItem::headerListForModelUse()
{
    return {QStringLiteral("藏品代码"), QStringLiteral("藏品名称"), QStringLiteral("发行价格"),
            QStringLiteral("申购量"), QStringLiteral("申购状态"), QStringLiteral("成交总额"),
            QStringLiteral("手续费"), QStringLiteral("成交时间"), QString()};
}

// Status 1 reads as success and 2 as under review; every other value, 0 included, reads as failed.
static QString statusText(int status)
{
    switch (status) {
    case 1: return QStringLiteral("成功");
    case 2: return QStringLiteral("审核中");
    default: return QStringLiteral("失败");
    }
}

QString RynQzApplyItem::displayDataForModelUse(int column) const
{
    LumoGlobalFunction *format = LumoGlobalFunction::getLumoGlobalFunciton();
    // Columns 0 to 7 follow the header titles; the trailing empty title and any other column get
    // empty text.
    switch (column) {
    case 0: return code;
    case 1: return name;
    case 2: return format->float2Decimal(price);
    case 3: return QString::number(qyt);
    case 4: return statusText(status);
    case 5: return format->float2Decimal(amount);
    case 6: return format->float2Decimal(poundage);
    case 7: return time;
    default: return QString();
    }
}
