#include "simentrust.h"

#include "simcents.h"

namespace {
// Written and parsed with the same format, so createTime survives a save to the second.
const char *const timeFormat = "yyyy-MM-dd hh:mm:ss";
}

QJsonObject SimEntrust::toState() const
{
    return {{"id", id}, {"itemNo", itemNo}, {"collectionID", collectionID}, {"code", code},
            {"name", name}, {"typeID", typeID}, {"price", double(price)}, {"count", count},
            {"alcount", alcount}, {"almoney", double(almoney)}, {"poundage", double(poundage)},
            {"alpoundage", double(alpoundage)}, {"frozen", double(frozen)},
            {"createTime", createTime.toString(timeFormat)}, {"status", status}};
}

SimEntrust SimEntrust::fromState(const QJsonObject &json)
{
    SimEntrust e;
    e.id = json.value("id").toInt();
    e.itemNo = json.value("itemNo").toString();
    e.collectionID = json.value("collectionID").toString();
    e.code = json.value("code").toString();
    e.name = json.value("name").toString();
    // Missing keys fall back to the class defaults: buy, and not dealt yet.
    e.typeID = json.value("typeID").toInt(1);
    // The cents come back through a double; the cast drops any fraction.
    e.price = qint64(json.value("price").toDouble());
    e.count = json.value("count").toInt();
    e.alcount = json.value("alcount").toInt();
    e.almoney = qint64(json.value("almoney").toDouble());
    e.poundage = qint64(json.value("poundage").toDouble());
    e.alpoundage = qint64(json.value("alpoundage").toDouble());
    e.frozen = qint64(json.value("frozen").toDouble());
    e.createTime = QDateTime::fromString(json.value("createTime").toString(), timeFormat);
    e.status = json.value("status").toInt(3);
    return e;
}

qint64 SimEntrust::rowMoney() const
{
    // Price 1000, count 10, alcount 4 and almoney 3990 give 3990 + 1000 * 6 = 9990 while open; a
    // dealt or withdrawn order gives 3990.
    return isOpen() ? almoney + price * (count - alcount) : almoney;
}

qint64 SimEntrust::rowPoundage() const
{
    if (!isOpen() || count <= 0)
        return alpoundage;
    // The open rest's share of the whole fee, truncated by integer division: poundage 50, count 10
    // and alcount 4 give alpoundage + 50 * 6 / 10 = alpoundage + 30. The count guard above keeps
    // this from dividing by zero.
    return alpoundage + poundage * (count - alcount) / count;
}

QJsonObject SimEntrust::toEntrustRow() const
{
    // Quantities and status as numbers, the direction as a text: the entrust record reads so.
    return {{"code", code}, {"name", name}, {"itemNo", itemNo}, {"collectionID", collectionID},
            {"alcount", alcount}, {"almoney", SimCents::toDouble(almoney)},
            {"alpoundage", SimCents::toDouble(alpoundage)}, {"count", count},
            {"money", SimCents::toDouble(rowMoney())}, {"poundage", SimCents::toDouble(rowPoundage())},
            {"price", SimCents::toDouble(price)}, {"typeID", QString::number(typeID)},
            {"createTime", createTime.toString(timeFormat)}, {"status", status}};
}

QJsonObject SimEntrust::toRevokeRow() const
{
    // The revocable row names the order itself by "collectionID": revoke requests carry it.
    // "count" travels as a text there, "alcount" as a number.
    return {{"code", code}, {"name", name}, {"collectionID", QString::number(id)},
            {"itemNo", itemNo}, {"alcount", alcount}, {"almoney", SimCents::toDouble(almoney)},
            {"alpoundage", SimCents::toDouble(alpoundage)}, {"count", QString::number(count)},
            {"money", SimCents::toDouble(rowMoney())}, {"poundage", SimCents::toDouble(rowPoundage())},
            {"price", SimCents::toDouble(price)}, {"typeID", QString::number(typeID)},
            {"createTime", createTime.toString(timeFormat)}};
}
