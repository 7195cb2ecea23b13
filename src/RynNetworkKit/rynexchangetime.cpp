#include "rynexchangetime.h"

#include "rynservercache.h"
#include "rynserversettings.h"

namespace RynExchangeTime {

QTimeZone zone()
{
    // Read once: the clock asks every second, the chart for every minute of the day.
    static const QTimeZone exchangeZone = RynServerSettings().exchangeTimeZone();
    return exchangeZone;
}

QDateTime at(qint64 secsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(secsSinceEpoch, zone());
}

qint64 secsSinceEpoch(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, zone()).toSecsSinceEpoch();
}

QDateTime serverTime()
{
    return at(RynServerCache::getRynServerCacheInstance()->tradeTime.globalTime);
}

QDate today()
{
    return serverTime().date();
}

} // namespace RynExchangeTime
