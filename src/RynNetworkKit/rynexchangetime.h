#pragma once

#include "rynnetworkkit_global.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

// The exchange's clock. The server's time and every "today" of the client are read in the
// exchange's time zone (the setting [Exchange] TimeZone), never in the machine's, so the
// market state, the clocks, the charts' minutes and the query dates are right on a machine
// in any zone.
namespace RynExchangeTime {

// The exchange's zone, taken from the server settings on first use.
RYNNETWORKKIT_EXPORT QTimeZone zone();

// A moment, in seconds since 1970-01-01 00:00 UTC, as the exchange's date and time of day.
RYNNETWORKKIT_EXPORT QDateTime at(qint64 secsSinceEpoch);

// The moment of an exchange date and time of day, in seconds since 1970-01-01 00:00 UTC.
RYNNETWORKKIT_EXPORT qint64 secsSinceEpoch(const QDate &date, const QTime &time);

// The server's clock (the reply cache's global time) in the exchange's zone: what the
// status bar shows and what stamps the user's parked orders.
RYNNETWORKKIT_EXPORT QDateTime serverTime();

// The exchange's date of the server's clock: the query pages' default dates.
RYNNETWORKKIT_EXPORT QDate today();

} // namespace RynExchangeTime
