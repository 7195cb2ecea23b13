#pragma once

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTime>

// The server's simulated clock. It runs at wall-clock speed from a chosen start, can be frozen,
// set and advanced (tests), and answers trading days and hours in China Standard Time.
class SimClock
{
public:
    SimClock();

    qint64 nowMs() const;
    qint64 nowSecs() const;
    QDateTime nowCst() const;

    void setNow(const QDateTime& time);
    void setNowMs(qint64 ms);
    void advanceMs(qint64 ms);
    void setRunning(bool running);
    bool isRunning() const;

    static QDateTime toCst(qint64 ms);
    static QDateTime cstDateTime(const QDate& date, const QTime& time);
    static bool isTradingDay(const QDate& date);
    static QDate previousTradingDay(const QDate& date);     // strictly before date
    static QDate latestTradingDay(const QDate& date);       // date itself when trading
    static bool isTradingTime(const QTime& time);           // 09:30-11:30, 13:00-15:00, ends included
    bool isMarketOpen() const;

    // "hh:mm[:ss]" on the latest trading day, "yyyy-MM-dd hh:mm[:ss]" (China Standard Time),
    // or "auto": now when the market is open, else 10:30 of the latest trading day.
    static QDateTime parseStart(const QString& text, const QDateTime& wallClock, bool* ok);

private:
    qint64 m_baseMs = 0;
    QElapsedTimer m_elapsed;
    bool m_running = true;
};
