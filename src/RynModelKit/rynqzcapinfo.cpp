/*
 * Reads the account's capital totals and its holdings list from one JSON object.
 */
#include "rynqzcapinfo.h"

#include "rynqzread.h"

RynQzCapInfo::RynQzCapInfo() = default;

void RynQzCapInfo::read(const QJsonObject &json)
{
    cap = RynQzRead::number(json, QStringLiteral("cap"));
    profit = RynQzRead::number(json, QStringLiteral("profit"));
    remaider = RynQzRead::number(json, QStringLiteral("remaider"));
    freeze = RynQzRead::number(json, QStringLiteral("freeze"));
    assets = RynQzRead::number(json, QStringLiteral("assets"));

    list = RynQzRead::records<RynQzCapItem>(json, QStringLiteral("list"));
}

RynQzCapItem RynQzCapInfo::getCapItem(QString code) const
{
    // A linear scan that returns the first holding with that exact code, or a default-built
    // holding when none matches.
    for (const RynQzCapItem &item : list) {
        if (item.code == code)
            return item;
    }
    return RynQzCapItem();
}
