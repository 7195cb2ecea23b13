/*
 * Fills one collection's trading figures from a JSON object and renders any one of them, chosen by
 * index, as panel text. read goes key by key through RynQzRead, so a wrongly typed value reads as
 * 0 rather than failing, the volume aside; getPropertyString asks rawPropertyString for the text
 * and shows any zero-looking result as "--".
 */
#include "rynqzproitem.h"

#include "lumoglobalfunction.h"
#include "rynqzread.h"

namespace {

QString decimal2(double x)
{
    return LumoGlobalFunction::getLumoGlobalFunciton()->float2Decimal(x);
}

} // namespace

RynQzProItem::RynQzProItem()
    : amount(0), avg(0), entrustRate(0), frist(0), max(0), min(0), turnover(0), qty(0),
      outvol(0), invol(0)
{
}

RynQzProItem::RynQzProItem(const RynQzProItem &other) = default;

RynQzProItem::~RynQzProItem() = default;

void RynQzProItem::read(const QJsonObject &json)
{
    // A string id stays as it is and a JSON number becomes its decimal text: 1024 gives "1024",
    // 10.5 gives "0".
    collectionID = RynQzRead::textNumberAllowed(json, QStringLiteral("collectionID"));
    amount = RynQzRead::number(json, QStringLiteral("amount"));
    avg = RynQzRead::number(json, QStringLiteral("avg"));
    entrustRate = RynQzRead::number(json, QStringLiteral("entrustRate"));
    frist = RynQzRead::number(json, QStringLiteral("frist"));
    max = RynQzRead::number(json, QStringLiteral("max"));
    min = RynQzRead::number(json, QStringLiteral("min"));
    turnover = RynQzRead::number(json, QStringLiteral("turnover"));
    // The volume comes as a string or a number; any other value keeps the last one.
    const QJsonValue volume = json.value(QStringLiteral("qty"));
    // QJsonObject::value gives Undefined only for an absent key, so a missing volume resets to 0
    // while a JSON null keeps the old value.
    if (volume.isUndefined())
        qty = 0;
    else if (volume.isString())
        qty = RynQzRead::integerInString(json, QStringLiteral("qty"));
    else if (volume.isDouble())
        qty = RynQzRead::integer(json, QStringLiteral("qty"));
    outvol = RynQzRead::integer(json, QStringLiteral("outvol"));
    invol = RynQzRead::integer(json, QStringLiteral("invol"));
}

QString RynQzProItem::rawPropertyString(int index) const
{
    switch (index) {
    case 0: return decimal2(avg);
    // The stored value is printed with a % appended; nothing is multiplied by 100.
    case 1: return decimal2(turnover) + QLatin1Char('%');
    case 2: return decimal2(frist);
    case 3: return QString::number(qty);
    case 4: return decimal2(max);
    case 5: return decimal2(entrustRate) + QLatin1Char('%');
    case 6: return decimal2(min);
    case 7: return LumoGlobalFunction::getLumoGlobalFunciton()->getMoneyString(amount);
    case 8: return QString::number(outvol);
    case 9: return QString::number(invol);
    default: return QStringLiteral("--");
    }
}

QString RynQzProItem::getPropertyString(int index) const
{
    const QString text = rawPropertyString(index);
    // The finished text is compared, not the number, so outvol 0 ("0") and a percentage whose text
    // is "0.00%" both show as "--".
    if (text == QLatin1String("0") || text == QLatin1String("0.00") || text == QLatin1String("0.00%"))
        return QStringLiteral("--");
    return text;
}
