/*
 * Saves and restores a holding as a JSON object; cost in cents goes through a double, and absent
 * keys read as empty or zero.
 */
#include "simholding.h"

QJsonObject SimHolding::toState() const
{
    return {{"collectionID", collectionID}, {"qty", qty}, {"sale", sale}, {"cost", double(cost)}};
}

SimHolding SimHolding::fromState(const QJsonObject &json)
{
    SimHolding h;
    h.collectionID = json.value("collectionID").toString();
    h.qty = json.value("qty").toInt();
    h.sale = json.value("sale").toInt();
    h.cost = qint64(json.value("cost").toDouble());
    return h;
}
