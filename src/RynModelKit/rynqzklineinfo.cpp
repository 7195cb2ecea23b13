#include "rynqzklineinfo.h"

#include "rynqzread.h"

#include <QDate>
#include <tuple>

namespace {

// Calendar order; a text that is not a date counts as 0-0-0, before every real date.
std::tuple<int, int, int> calendarKey(const QString &text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        return {0, 0, 0};
    return {date.year(), date.month(), date.day()};
}

} // namespace

RynQzKLineInfo::RynQzKLineInfo()
    : fristDay(QStringLiteral("1970-01-01")), fristPrice(0)
{
}

RynQzKLineInfo::RynQzKLineInfo(const RynQzKLineInfo &other) = default;

RynQzKLineInfo::~RynQzKLineInfo() = default;

void RynQzKLineInfo::read(const QJsonObject &json)
{
    readUpTo(json, nullptr);
}

void RynQzKLineInfo::readStopDate(const QJsonObject &json, const QString &stopDate)
{
    readUpTo(json, &stopDate);
}

void RynQzKLineInfo::readUpTo(const QJsonObject &json, const QString *stopDate)
{
    fristDay = RynQzRead::text(json, QStringLiteral("fristDay"));
    fristPrice = RynQzRead::number(json, QStringLiteral("fristPrice"));
    list.clear();
    const QJsonObject candles = json.value(QStringLiteral("list")).toObject();
    const auto stop = stopDate ? calendarKey(*stopDate) : std::tuple<int, int, int>();
    // Keys come in ascending text order, so the first later date ends the series.
    for (auto it = candles.constBegin(); it != candles.constEnd(); ++it) {
        if (stopDate && calendarKey(it.key()) > stop)
            break;
        RynQzKLineItem candle;
        candle.readableDate = it.key();
        candle.read(it.value().toObject());
        list.insert(it.key(), candle);
    }
}
