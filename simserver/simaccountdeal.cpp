#include "simaccountdeal.h"

#include "simcents.h"

namespace {
// One format for writing and reading, so stored dates parse back exactly to the second.
const char *const timeFormat = "yyyy-MM-dd hh:mm:ss";
}

QJsonObject SimAccountDeal::toState() const
{
    return {{"entrustId", entrustId}, {"collectionID", collectionID}, {"code", code},
            {"name", name}, {"typeID", typeID}, {"price", double(price)}, {"qyt", qyt},
            {"amount", double(amount)}, {"poundage", double(poundage)},
            {"profit", double(profit)}, {"tradeDate", tradeDate.toString(timeFormat)}};
}

SimAccountDeal SimAccountDeal::fromState(const QJsonObject &json)
{
    SimAccountDeal d;
    d.entrustId = json.value("entrustId").toInt();
    d.collectionID = json.value("collectionID").toString();
    d.code = json.value("code").toString();
    d.name = json.value("name").toString();
    // A stored deal without "typeID" reads back as type 1.
    d.typeID = json.value("typeID").toInt(1);
    d.price = qint64(json.value("price").toDouble());
    d.qyt = json.value("qyt").toInt();
    d.amount = qint64(json.value("amount").toDouble());
    d.poundage = qint64(json.value("poundage").toDouble());
    d.profit = qint64(json.value("profit").toDouble());
    // A missing or malformed date gives an invalid `QDateTime`, which writes back as an empty
    // string.
    d.tradeDate = QDateTime::fromString(json.value("tradeDate").toString(), timeFormat);
    return d;
}

QJsonObject SimAccountDeal::toRow() const
{
    // The quantity key is "qyt" in both the row and the state.
    return {{"typeID", typeID}, {"code", code}, {"name", name},
            {"price", SimCents::toDouble(price)}, {"qyt", qyt},
            {"amount", SimCents::toDouble(amount)}, {"poundage", SimCents::toDouble(poundage)},
            {"tradeDate", tradeDate.toString(timeFormat)}};
}
