/*
 * Converts a delivery record to and from its saved JSON state, and builds the row sent to the
 * client. Both forms write tradeDate as text in timeFormat.
 */
#include "simdelivery.h"

namespace {
const char *const timeFormat = "yyyy-MM-dd hh:mm:ss";
}

QJsonObject SimDelivery::toState() const
{
    return {{"takeID", takeID}, {"order", order}, {"collectionID", collectionID},
            {"code", code}, {"name", name}, {"qyt", qyt}, {"status", status}, {"to", to},
            {"phone", phone}, {"addr", addr}, {"tradeDate", tradeDate.toString(timeFormat)}};
}

SimDelivery SimDelivery::fromState(const QJsonObject &json)
{
    SimDelivery d;
    d.takeID = json.value("takeID").toString();
    d.order = json.value("order").toString();
    d.collectionID = json.value("collectionID").toString();
    d.code = json.value("code").toString();
    d.name = json.value("name").toString();
    d.qyt = json.value("qyt").toInt();
    // A missing status reads as 2.
    d.status = json.value("status").toInt(2);
    d.to = json.value("to").toString();
    d.phone = json.value("phone").toString();
    d.addr = json.value("addr").toString();
    // Missing or unparsable text gives an invalid QDateTime, which is written back as an empty
    // string.
    d.tradeDate = QDateTime::fromString(json.value("tradeDate").toString(), timeFormat);
    return d;
}

QJsonObject SimDelivery::toRow() const
{
    // The row leaves out addr and adds express, no and url as empty strings.
    return {{"collectionID", collectionID}, {"order", order}, {"code", code}, {"name", name},
            {"qyt", qyt}, {"status", status}, {"to", to}, {"phone", phone},
            {"tradeDate", tradeDate.toString(timeFormat)}, {"express", QString()},
            {"no", QString()}, {"takeID", takeID}, {"url", QString()}};
}
