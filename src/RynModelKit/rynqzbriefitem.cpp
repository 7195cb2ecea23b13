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
    code = RynQzRead::text(json, "code");
    name = RynQzRead::text(json, "name");
    collectionID = RynQzRead::textNumberAllowed(json, "collectionID");
    fristDay = RynQzRead::text(json, "fristDay");
    last = RynQzRead::number(json, "last");
    url = RynQzRead::text(json, "url");
}
