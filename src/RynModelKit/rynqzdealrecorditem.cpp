/*
 * Reads one account deal from JSON and renders it as a row of the deal query table. The trade time
 * is parsed to a QDateTime on read and printed back in the same format.
 */
#include "rynqzdealrecorditem.h"

#include "lumoglobalfunction.h"
#include "rynqzdirection.h"
#include "rynqzread.h"

// Shared by parsing and printing, so a valid time prints back in the text form it was read in.
static const char dateTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

RynQzDealRecordItem::RynQzDealRecordItem() = default;

void RynQzDealRecordItem::read(const QJsonObject &json)
{
    typeID = RynQzRead::integerStringAllowed(json, QStringLiteral("typeID"));
    code = RynQzRead::text(json, QStringLiteral("code"));
    name = RynQzRead::text(json, QStringLiteral("name"));
    price = RynQzRead::number(json, QStringLiteral("price"));
    qyt = RynQzRead::integerStringAllowed(json, QStringLiteral("qyt"));
    amount = RynQzRead::number(json, QStringLiteral("amount"));
    poundage = RynQzRead::number(json, QStringLiteral("poundage"));
    // A value that is no string gives an empty text, which parses as invalid.
    tradeDate = QDateTime::fromString(RynQzRead::text(json, QStringLiteral("tradeDate")),
                                      QLatin1String(dateTimeFormat));
}

QStringList RynQzDealRecordItem::headerListForModelUse()
{
    return {QStringLiteral("藏品代码"), QStringLiteral("藏品名称"), QStringLiteral("买/卖"),
            QStringLiteral("成交价格"), QStringLiteral("成交数量"), QStringLiteral("成交金额"),
            QStringLiteral("手续费"), QStringLiteral("成交时间"), QString()};
}

QString RynQzDealRecordItem::displayDataForModelUse(int column) const
{
    LumoGlobalFunction *format = LumoGlobalFunction::getLumoGlobalFunciton();
    switch (column) {
    case 0: return code;
    case 1: return name;
    // Type id 2 shows as sell; any other value shows as buy.
    case 2: return RynQzDirection::text(typeID);
    case 3: return format->float2Decimal(price);
    case 4: return QString::number(qyt);
    case 5: return format->float2Decimal(amount);
    case 6: return format->float2Decimal(poundage);
    // An invalid time, such as one read from text in another format, leaves the cell empty instead
    // of printing an invalid date.
    case 7: return tradeDate.isValid() ? tradeDate.toString(QLatin1String(dateTimeFormat))
                                       : QString();
    default: return QString();
    }
}
