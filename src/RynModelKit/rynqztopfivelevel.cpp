/*
 * Reads one price level from string-valued JSON: "10.50" gives price 10.5, while a JSON number or
 * a missing key gives 0.
 */
#include "rynqztopfivelevel.h"

#include "rynqzread.h"

RynQzTopFiveLevel::RynQzTopFiveLevel()
    : price(0), count(0)
{
}

RynQzTopFiveLevel::RynQzTopFiveLevel(const RynQzTopFiveLevel &other) = default;

RynQzTopFiveLevel::~RynQzTopFiveLevel() = default;

void RynQzTopFiveLevel::read(const QJsonObject &json)
{
    price = RynQzRead::numberInString(json, QStringLiteral("price"));
    count = RynQzRead::integerInString(json, QStringLiteral("count"));
}
