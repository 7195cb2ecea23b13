/*
 * Creates a parked order with default values and serves it to a table model as ten columns.
 * displayDataForModelUse gives text for columns 1 to 8 only; the selection column 0, the unnamed
 * column 9 and any other column come back as an empty string.
 */
#include "rynqztradeitem.h"

#include "lumoglobalfunction.h"
#include "rynqzdirection.h"

#include <QDateTime>

RynQzTradeItem::RynQzTradeItem()
{
    LumoGlobalFunction *format = LumoGlobalFunction::getLumoGlobalFunciton();
    // One reading of the clock, so the time shown is the time hashed into the id.
    const QDateTime now = QDateTime::currentDateTime();
    // The hashed text carries milliseconds, while the shown time stops at seconds.
    id = format->decodeQStringWithMD5(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss zzz")));
    checked = false;
    code = QStringLiteral("000000");
    name = QStringLiteral("未知藏品");
    type = 1;
    price = 0;
    count = 0;
    status = 1;
    time = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    remark = QStringLiteral("系统默认");
}

void RynQzTradeItem::read(const QJsonObject &) const
{
}

void RynQzTradeItem::write(QJsonObject &) const
{
}

int RynQzTradeItem::dataCountForModelUse()
{
    // Must equal the length of headerListForModelUse, whose tenth entry is empty.
    return 10;
}

QStringList RynQzTradeItem::headerListForModelUse()
{
    return {QStringLiteral("选中"), QStringLiteral("藏品代码"), QStringLiteral("藏品名称"),
            QStringLiteral("买/卖"), QStringLiteral("价格"), QStringLiteral("数量"),
            QStringLiteral("状态"), QStringLiteral("时间"), QStringLiteral("备注"), QString()};
}

static QString statusText(int status)
{
    switch (status) {
    case 1: return QStringLiteral("未发送");
    case 2: return QStringLiteral("发送中");
    case 3: return QStringLiteral("失败");
    default: return QStringLiteral("未知");
    }
}

QString RynQzTradeItem::displayDataForModelUse(int column) const
{
    switch (column) {
    case 1: return code;
    case 2: return name;
    case 3: return RynQzDirection::text(type);
    case 4: return LumoGlobalFunction::getLumoGlobalFunciton()->float2Decimal(price);
    case 5: return QString::number(count);
    case 6: return statusText(status);
    case 7: return time;
    case 8: return remark;
    default: return QString();
    }
}
