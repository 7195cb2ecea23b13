/*
 * Checks how SimClock reads the start option, how a stopped SimClock moves, and how SimSession
 * maps a second of the day to five-second trading ticks. Each data-driven slot pairs a _data
 * function that adds rows with a body that QFETCHes them, and QtTest runs the body once for each
 * row. Expected values are built through SimClock::cstDateTime, so every row is stated as a wall
 * time of the trading day.
 */
#include "simclock.h"
#include "simsession.h"

#include <QtTest>

class TestSimClock : public QObject
{
    Q_OBJECT

private:
    // Builds a wall time to the whole minute through SimClock::cstDateTime. The row with seconds
    // builds its own value, because this helper takes no seconds.
    static QDateTime cst(int y, int m, int d, int h, int min)
    {
        return SimClock::cstDateTime(QDate(y, m, d), QTime(h, min));
    }

private Q_SLOTS:
    void startOptionIsReadInChinaStandardTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("wall");
        QTest::addColumn<QDateTime>("expected");

        const QDateTime mondayEvening = cst(2026, 12, 14, 20, 0);
        const QDateTime sundayNoon = cst(2026, 12, 13, 12, 0);
        const QDateTime mondayEarly = cst(2026, 12, 14, 8, 0);
        const QDateTime mondayOpen = cst(2026, 12, 14, 10, 15);
        QTest::newRow("time today") << "10:30" << mondayEvening << cst(2026, 12, 14, 10, 30);
        QTest::newRow("time with seconds") << "13:05:20" << mondayEvening << SimClock::cstDateTime(QDate(2026, 12, 14), QTime(13, 5, 20));
        // Sunday 13 December has no session, so a bare time falls on the Friday before it, 11
        // December.
        QTest::newRow("time on a sunday means friday") << "10:30" << sundayNoon << cst(2026, 12, 11, 10, 30);
        QTest::newRow("date and time") << "2026-12-09 14:00" << mondayEvening << cst(2026, 12, 9, 14, 0);
        QTest::newRow("iso form") << "2026-12-09T14:00" << mondayEvening << cst(2026, 12, 9, 14, 0);
        QTest::newRow("auto while open") << "auto" << mondayOpen << mondayOpen;
        // "auto" keeps a wall time that lies inside the session. An evening maps back to 10:30 of
        // the same day. An early morning or a Sunday maps to 10:30 of the trading day before.
        QTest::newRow("auto in the evening") << "auto" << mondayEvening << cst(2026, 12, 14, 10, 30);
        QTest::newRow("auto before the open") << "auto" << mondayEarly << cst(2026, 12, 11, 10, 30);
        QTest::newRow("auto on a sunday") << "auto" << sundayNoon << cst(2026, 12, 11, 10, 30);
    }

    void startOptionIsReadInChinaStandardTime()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, wall);
        QFETCH(QDateTime, expected);
        bool ok = false;
        // The wall time goes in as UTC and the results are compared as epoch milliseconds, so the
        // check holds whatever zone the QDateTime values carry.
        const QDateTime start = SimClock::parseStart(text, wall.toUTC(), &ok);
        QVERIFY(ok);
        QCOMPARE(start.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
    }

    void badStartIsRefused()
    {
        for (const QString& text : {QStringLiteral("25:00"), QStringLiteral("noon"), QStringLiteral("2026-13-01 10:00"), QString()}) {
            // ok starts as true, so the check proves that parseStart clears it on refusal rather
            // than leaving it untouched.
            bool ok = true;
            SimClock::parseStart(text, QDateTime::currentDateTimeUtc(), &ok);
            QVERIFY2(!ok, qPrintable(text));
        }
    }

    void frozenClockMovesOnlyWhenTold()
    {
        SimClock clock;
        clock.setNow(cst(2026, 12, 14, 11, 30));
        clock.setRunning(false);
        const qint64 now = clock.nowMs();
        QCOMPARE(clock.nowMs(), now);
        // 11:30 still counts as open and 11:30:01 does not, so the end of the morning is
        // inclusive. advanceMs moves a stopped clock by exactly the amount given.
        QVERIFY(clock.isMarketOpen());
        clock.advanceMs(1000);
        QCOMPARE(clock.nowMs(), now + 1000);
        QVERIFY(!clock.isMarketOpen());
        QCOMPARE(clock.nowCst().time(), QTime(11, 30, 1));
    }

    void ticksFollowTheTradingHours_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("ticks");
        // Ticks fall every five seconds from 09:30:00, and the tick at 09:30:00 counts at once.
        // The morning has 7200 s / 5 = 1440 ticks, from 09:30:00 to 11:29:55, with no tick at
        // 11:30 itself, so the count at lunch stays 1440. The afternoon runs from 13:00:00 to
        // 15:00:00 inclusive, which adds 1441 ticks for a total of 2881.
        QTest::newRow("before the open") << QTime(9, 29, 59) << 0;
        QTest::newRow("the open") << QTime(9, 30) << 1;
        QTest::newRow("five seconds later") << QTime(9, 30, 5) << 2;
        QTest::newRow("last of the morning") << QTime(11, 29, 59) << 1440;
        QTest::newRow("lunch") << QTime(12, 30) << 1440;
        QTest::newRow("afternoon open") << QTime(13, 0) << 1441;
        QTest::newRow("close") << QTime(15, 0) << 2881;
        QTest::newRow("evening") << QTime(21, 0) << 2881;
    }

    void ticksFollowTheTradingHours()
    {
        QFETCH(QTime, time);
        QFETCH(int, ticks);
        QCOMPARE(SimSession::ticksDoneAt(time.msecsSinceStartOfDay() / 1000, 5), ticks);
        // Checks that the second of the last counted tick is not later than the queried time. With
        // zero ticks there is no last tick, so the check is skipped.
        if (ticks > 0)
            QVERIFY(SimSession::secondOfTick(ticks - 1, 5) <= time.msecsSinceStartOfDay() / 1000);
    }
};

QTEST_GUILESS_MAIN(TestSimClock)
#include "tst_simclock.moc"
