/*
 * Looks up the percent-decoded query items by a linear scan in the order sent. With a repeated key
 * the first value wins, a missing key gives an empty string, and queryKeys keeps repeated keys.
 */
#include "simrequest.h"

#include <QStringList>

QString SimRequest::queryValue(const QString& key) const
{
    for (const auto& item : queryItems) {
        if (item.first == key)
            return item.second;
    }
    return QString();
}

bool SimRequest::hasQueryItem(const QString& key) const
{
    for (const auto& item : queryItems) {
        if (item.first == key)
            return true;
    }
    return false;
}

QStringList SimRequest::queryKeys() const
{
    QStringList keys;
    for (const auto& item : queryItems)
        keys << item.first;
    return keys;
}
