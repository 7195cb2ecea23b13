/*
 * Holds the logged-in account. read refreshes the holder fields, the banker list and fee rate are
 * set separately, and getPoundageRage combines them into the fee rate for one collection.
 */
#include "rynqzmyacount.h"

#include "rynqzread.h"

RynQzMyAcount::RynQzMyAcount() = default;

void RynQzMyAcount::read(const QJsonObject &json)
{
    // The banker list and the fee rate come from other replies and stay as they are.
    account = RynQzRead::text(json, QStringLiteral("account"));
    phone = RynQzRead::text(json, QStringLiteral("phone"));
    name = RynQzRead::text(json, QStringLiteral("name"));
    remainder_money = RynQzRead::integer(json, QStringLiteral("remainder_money"));
    isOpen = RynQzRead::integer(json, QStringLiteral("isOpen")) != 0;
    team_auth = RynQzRead::integer(json, QStringLiteral("team_auth"));
}

double RynQzMyAcount::getPoundageRage(QString collectionID) const
{
    // Example: with banker ["12"], collection "12" pays 0 and any other pays poundageRate, which
    // is 0.003 until setPoundageRage runs.
    return banker.contains(collectionID) ? 0.0 : poundageRate;
}

void RynQzMyAcount::setPoundageRage(const double &rate)
{
    poundageRate = rate;
}

void RynQzMyAcount::setBanker(const QStringList &list)
{
    banker = list;
}
