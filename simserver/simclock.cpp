/*
 * Keeps simulated time as a base instant plus the time elapsed since the base was last set;
 * setting or freezing the clock rebases it. Static helpers answer China Standard Time questions:
 * weekdays count as trading days, and the two sessions count as trading time.
 */
#include "simclock.h"

#include <QStringList>

namespace {

const int cstOffsetSeconds = 8 * 3600;

} // namespace

SimClock::SimClock()
{
    m_baseMs = QDateTime::currentMSecsSinceEpoch();
    m_elapsed.start();
}

qint64 SimClock::nowMs() const
{
    // While frozen, the time stays at the base.
    return m_baseMs + (m_running ? m_elapsed.elapsed() : 0);
}

qint64 SimClock::nowSecs() const
{
    return nowMs() / 1000;
}

QDateTime SimClock::nowCst() const
{
    return toCst(nowMs());
}

void SimClock::setNow(const QDateTime& time)
{
    setNowMs(time.toMSecsSinceEpoch());
}

void SimClock::setNowMs(qint64 ms)
{
    m_baseMs = ms;
    // Restarting the timer makes the elapsed part count from the new base.
    m_elapsed.restart();
}

void SimClock::advanceMs(qint64 ms)
{
    setNowMs(nowMs() + ms);
}

void SimClock::setRunning(bool running)
{
    if (running == m_running)
        return;
    // Reads the current time before flipping the flag, so freezing holds the current instant and
    // resuming continues from it without a jump.
    const qint64 now = nowMs();
    m_running = running;
    setNowMs(now);
}

bool SimClock::isRunning() const
{
    return m_running;
}

QDateTime SimClock::toCst(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, cstOffsetSeconds);
}

QDateTime SimClock::cstDateTime(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::OffsetFromUTC, cstOffsetSeconds);
}

bool SimClock::isTradingDay(const QDate& date)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so only weekdays count; no holidays are
    // excluded.
    return date.dayOfWeek() <= 5;
}

QDate SimClock::previousTradingDay(const QDate& date)
{
    QDate day = date.addDays(-1);
    // From a Monday this steps back past Sunday and Saturday to Friday.
    while (!isTradingDay(day))
        day = day.addDays(-1);
    return day;
}

QDate SimClock::latestTradingDay(const QDate& date)
{
    return isTradingDay(date) ? date : previousTradingDay(date);
}

bool SimClock::isTradingTime(const QTime& time)
{
    return (time >= QTime(9, 30) && time <= QTime(11, 30))
           || (time >= QTime(13, 0) && time <= QTime(15, 0));
}

bool SimClock::isMarketOpen() const
{
    const QDateTime now = nowCst();
    return isTradingDay(now.date()) && isTradingTime(now.time());
}

QDateTime SimClock::parseStart(const QString& text, const QDateTime& wallClock, bool* ok)
{
    *ok = true;
    const QDateTime wallCst = toCst(wallClock.toMSecsSinceEpoch());
    const QString trimmed = text.trimmed();
    // With the market open, the wall clock is returned unchanged. Otherwise: a Saturday gives
    // Friday 10:30, a weekday at 08:00 gives the previous trading day at 10:30, and a weekday at
    // 12:00 gives that same day at 10:30.
    if (trimmed == QLatin1String("auto")) {
        if (isTradingDay(wallCst.date()) && isTradingTime(wallCst.time()))
            return wallClock;
        QDate day = latestTradingDay(wallCst.date());
        if (day == wallCst.date() && wallCst.time() < QTime(9, 30))
            day = previousTradingDay(day);
        return cstDateTime(day, QTime(10, 30));
    }
    // A lone time uses the latest trading day of the wall clock's CST date; a date and time are
    // taken as split by a space or by 'T'.
    const QStringList parts = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QDate date = latestTradingDay(wallCst.date());
    QString timeText = trimmed;
    if (parts.size() == 2) {
        date = QDate::fromString(parts.at(0), Qt::ISODate);
        timeText = parts.at(1);
    } else if (trimmed.contains(QLatin1Char('T'))) {
        date = QDate::fromString(trimmed.section(QLatin1Char('T'), 0, 0), Qt::ISODate);
        timeText = trimmed.section(QLatin1Char('T'), 1);
    }
    // Tries seconds first, then hh:mm. Any other form sets ok to false and returns a null
    // QDateTime.
    QTime time = QTime::fromString(timeText, QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(timeText, QStringLiteral("hh:mm"));
    if (!date.isValid() || !time.isValid()) {
        *ok = false;
        return QDateTime();
    }
    return cstDateTime(date, time);
}
