/*
 * Converts an account's subscription to and from its JSON state; money fields are whole cents
 * inside and decimal numbers in JSON.
 */
#include "simapply.h"

#include "simcents.h"

QJsonObject SimApply::toState() const
{
    return {{"code", code}, {"name", name}, {"price", SimCents::toDouble(price)}, {"qyt", qyt},
            {"status", status}, {"amount", SimCents::toDouble(amount)},
            {"poundage", SimCents::toDouble(poundage)}, {"time", time}};
}

SimApply SimApply::fromState(const QJsonObject &json)
{
    SimApply a;
    a.code = json.value("code").toString();
    a.name = json.value("name").toString();
    a.price = SimCents::fromDouble(json.value("price").toDouble());
    a.qyt = json.value("qyt").toInt();
    // A missing status reads as 2, under review, the same as the field's default.
    a.status = json.value("status").toInt(2);
    a.amount = SimCents::fromDouble(json.value("amount").toDouble());
    a.poundage = SimCents::fromDouble(json.value("poundage").toDouble());
    a.time = json.value("time").toString();
    return a;
}

// The row sent to the client is exactly the saved state object.
QJsonObject SimApply::toRow() const
{
    return toState();
}
