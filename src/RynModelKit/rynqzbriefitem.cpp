/*
 * Reads one directory entry from JSON; a default entry starts with first day 19700101 and last 0.
 */
#include "rynqzbriefitem.h"

#include "rynqzread.h"

RynQzBriefItem::RynQzBriefItem()
    : fristDay(QStringLiteral("19700101")), last(0)
{
}

RynQzBriefItem::RynQzBriefItem(const RynQzBriefItem &other) = default;

RynQzBriefItem::~RynQzBriefItem() = default;

void RynQzBriefItem::read(const QJsonObject &json)
{
    code = RynQzRead::text(json, QStringLiteral("code"));
    name = RynQzRead::text(json, QStringLiteral("name"));
    collectionID = RynQzRead::textNumberAllowed(json, QStringLiteral("collectionID"));
    // Overwrites the default first day with what the JSON gives, so the default only lasts on
    // entries never read.
    fristDay = RynQzRead::text(json, QStringLiteral("fristDay"));
    last = RynQzRead::number(json, QStringLiteral("last"));
    url = RynQzRead::text(json, QStringLiteral("url"));
}
