#include "rynqzcapinfo.h"

#include "rynqzread.h"

#include <QJsonArray>
#include <QJsonValue>

RynQzCapInfo::RynQzCapInfo() = default;

void RynQzCapInfo::read(const QJsonObject &json)
{
    cap = RynQzRead::number(json, QStringLiteral("cap"));
    profit = RynQzRead::number(json, QStringLiteral("profit"));
    remaider = RynQzRead::number(json, QStringLiteral("remaider"));
    freeze = RynQzRead::number(json, QStringLiteral("freeze"));
    assets = RynQzRead::number(json, QStringLiteral("assets"));

    QList<RynQzCapItem> holdings;
    const QJsonArray array = json.value(QStringLiteral("list")).toArray();
    for (const QJsonValue &element : array) {
        RynQzCapItem item;
        item.read(element.toObject());
        holdings.append(item);
    }
    list = holdings;
}

RynQzCapItem RynQzCapInfo::getCapItem(QString code) const
{
    for (const RynQzCapItem &item : list) {
        if (item.code == code)
            return item;
    }
    return RynQzCapItem();
}
