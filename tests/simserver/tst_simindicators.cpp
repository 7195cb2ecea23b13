/*
 * Checks SimIndicators::compute against values worked out by hand from small candle series, and
 * checks SimHistory::weeks and months on four days that cross both a week and a month boundary.
 * The rows show MACD as DIFF, DEA and a BAR equal to twice their gap. They show KDJ over a
 * nine-candle window, with K and D starting from 50. They also show close and volume averages that
 * become valid only once their period is full.
 */
#include "simhistory.h"
#include "simindicators.h"

#include <QtTest>

namespace {

// Builds a candle whose open equals its close, with a volume of 100 unless given. date and before
// are left as SimCandle sets them.
SimCandle candle(double high, double low, double close, qint64 qty = 100)
{
    SimCandle c;
    c.high = high;
    c.low = low;
    c.close = close;
    c.open = close;
    c.qty = qty;
    return c;
}

} // namespace

class TestSimIndicators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void macdAndKdjOfThreeHandComputedCandles()
    {
        // Closes 10, 12, 9; highs 11, 12, 12; lows 9, 10, 8.
        const QVector<SimCandle> candles = {candle(11, 9, 10), candle(12, 10, 12), candle(12, 8, 9)};
        const QVector<SimIndicatorRow> rows = SimIndicators::compute(candles);
        QCOMPARE(rows.size(), 3);

        // EMA12 = EMA26 = 10 at the start; then 10 + 2/13*2 and 10 + 2/27*2.
        QCOMPARE(rows[0].diff, 0.0);
        QCOMPARE(rows[0].dea, 0.0);
        QVERIFY(qAbs(rows[1].diff - 0.159544160) < 1e-8);
        // DEA = 0.2 * 0.159544160, and BAR = 2 * (0.159544160 - 0.031908832).
        QVERIFY(qAbs(rows[1].dea - 0.031908832) < 1e-8);
        QVERIFY(qAbs(rows[1].bar - 0.255270655) < 1e-8);
        // EMA12 = 10.307692 + 2/13 * (9 - 10.307692) ≈ 10.106509 and EMA26 = 10.148148 + 2/27 * (9
        // - 10.148148) ≈ 10.063100, so DIFF ≈ 0.043409. DEA then moves a fifth of the way toward
        // it: 0.031909 + 0.2 * 0.011500.
        QVERIFY(qAbs(rows[2].diff - 0.043408739) < 1e-8);
        QVERIFY(qAbs(rows[2].dea - 0.034208813) < 1e-8);
        QVERIFY(qAbs(rows[2].bar - 0.018399851) < 1e-8);

        // RSV 50, 100, 25; K and D start from 50.
        QVERIFY(qAbs(rows[0].k - 50.0) < 1e-9 && qAbs(rows[0].d - 50.0) < 1e-9 && qAbs(rows[0].j - 50.0) < 1e-9);
        // K = (2 * 50 + 100) / 3 = 200/3, D = (2 * 50 + 200/3) / 3 = 500/9, and J = 3K - 2D = 200
        // - 1000/9 = 800/9.
        QVERIFY(qAbs(rows[1].k - 200.0 / 3.0) < 1e-9);
        QVERIFY(qAbs(rows[1].d - 500.0 / 9.0) < 1e-9);
        QVERIFY(qAbs(rows[1].j - 800.0 / 9.0) < 1e-9);
        QVERIFY(qAbs(rows[2].k - 475.0 / 9.0) < 1e-9);    // (2 * 200/3 + 25) / 3
        QVERIFY(qAbs(rows[2].d - 1475.0 / 27.0) < 1e-9);  // (2 * 500/9 + 475/9) / 3
        QVERIFY(qAbs(rows[2].j - (3 * 475.0 / 9.0 - 2 * 1475.0 / 27.0)) < 1e-9);
    }

    void kdjWindowIsNineCandles()
    {
        // A spike in the first candle leaves the window after nine candles.
        QVector<SimCandle> candles = {candle(100, 10, 50)};
        // Adds nine candles after the spike, each with high 20, low 10 and close 15.
        for (int i = 1; i < 10; ++i)
            candles.append(candle(20, 10, 15));
        const QVector<SimIndicatorRow> rows = SimIndicators::compute(candles);
        // At index 8 the window still holds the spike: RSV = (15 - 10) / 90 * 100.
        const double k7 = rows[7].k;
        QVERIFY(qAbs(rows[8].k - (2 * k7 + 500.0 / 90.0) / 3.0) < 1e-9);
        // At index 9 it does not: RSV = (15 - 10) / 10 * 100 = 50.
        QVERIFY(qAbs(rows[9].k - (2 * rows[8].k + 50.0) / 3.0) < 1e-9);
    }

    void flatRangeGivesNeutralRsv()
    {
        // High equals low, so the RSV range is zero. The rows show a neutral RSV of 50 in that
        // case, which leaves K and D at their starting value of 50.
        const QVector<SimIndicatorRow> rows = SimIndicators::compute({candle(10, 10, 10), candle(10, 10, 10)});
        QCOMPARE(rows[1].k, 50.0);
        QCOMPARE(rows[1].d, 50.0);
    }

    void averagesStartOnceThePeriodIsFull()
    {
        const double closes[] = {10, 12, 9, 11, 13, 14};
        const qint64 volumes[] = {100, 200, 300, 400, 500, 600};
        QVector<SimCandle> candles;
        for (int i = 0; i < 6; ++i)
            candles.append(candle(closes[i], closes[i], closes[i], volumes[i]));
        const QVector<SimIndicatorRow> rows = SimIndicators::compute(candles);
        // The first average and vol5 need five candles, and index 3 is only the fourth.
        QVERIFY(!rows[3].maValid[0]);
        QVERIFY(!rows[3].vol5Valid);
        QVERIFY(rows[4].maValid[0]);
        // (10 + 12 + 9 + 11 + 13) / 5 = 11 and (12 + 9 + 11 + 13 + 14) / 5 = 11.8. For volume,
        // (100 + … + 500) / 5 = 300 and (200 + … + 600) / 5 = 400.
        QCOMPARE(rows[4].ma[0], 11.0);
        QCOMPARE(rows[5].ma[0], 11.8);
        QCOMPARE(rows[4].vol5, 300.0);
        QCOMPARE(rows[5].vol5, 400.0);
        // Six candles do not fill the second close average or the ten-candle volume average.
        QVERIFY(!rows[5].maValid[1]);
        QVERIFY(!rows[5].vol10Valid);
    }

    void longAveragesOverSixtyCandles()
    {
        QVector<SimCandle> candles;
        for (int i = 1; i <= 61; ++i)
            candles.append(candle(i, i, i, i * 10));
        const QVector<SimIndicatorRow> rows = SimIndicators::compute(candles);
        // Index 58 is the 59th candle, one short of the 60-candle average in ma[4].
        QVERIFY(!rows[58].maValid[4]);
        QVERIFY(rows[59].maValid[4]);
        QVERIFY(qAbs(rows[59].ma[4] - 30.5) < 1e-9);          // mean of 1..60
        QVERIFY(qAbs(rows[60].ma[4] - 31.5) < 1e-9);          // mean of 2..61
        QVERIFY(qAbs(rows[60].ma[3] - 46.5) < 1e-9);          // mean of 32..61
        QVERIFY(qAbs(rows[60].ma[2] - 51.5) < 1e-9);          // mean of 42..61
        QVERIFY(qAbs(rows[60].ma[1] - 56.5) < 1e-9);          // mean of 52..61
        // Volumes 520 to 610 in steps of 10 average to 565.
        QVERIFY(qAbs(rows[60].vol10 - 565.0) < 1e-9);
    }

    void weeksAndMonthsAggregateDays()
    {
        QVector<SimCandle> days;
        // Thu 2026-01-29 .. Tue 2026-02-03: two weeks, two months.
        const QList<QDate> dates = {QDate(2026, 1, 29), QDate(2026, 1, 30), QDate(2026, 2, 2), QDate(2026, 2, 3)};
        double previous = 10;
        for (int i = 0; i < dates.size(); ++i) {
            // Day i has high 12 + i, low 8 - i, close 10 + i, volume 100 * (i + 1), open 9.5 + i,
            // amount 1000 * (i + 1), and the previous close as before.
            SimCandle c = candle(12 + i, 8 - i, 10 + i, 100 * (i + 1));
            c.date = dates[i];
            c.before = previous;
            c.open = 9.5 + i;
            c.amount = 1000.0 * (i + 1);
            c.turnover = 0.5;
            previous = c.close;
            days.append(c);
        }
        const QVector<SimCandle> weeks = SimHistory::weeks(days);
        QCOMPARE(weeks.size(), 2);
        // Weeks are dated to their Monday. The week of 26 January holds Thursday and Friday, so it
        // has open 9.5, close 11, high 13, low 7, volume 300, amount 3000, and a summed turnover
        // of 0.5 + 0.5.
        QCOMPARE(weeks[0].date, QDate(2026, 1, 26));
        QCOMPARE(weeks[1].date, QDate(2026, 2, 2));
        QCOMPARE(weeks[0].open, 9.5);
        QCOMPARE(weeks[0].close, 11.0);
        QCOMPARE(weeks[0].high, 13.0);
        QCOMPARE(weeks[0].low, 7.0);
        QCOMPARE(weeks[0].qty, qint64(300));
        QCOMPARE(weeks[0].amount, 3000.0);
        QCOMPARE(weeks[0].turnover, 1.0);
        // The second week's before is the first week's close.
        QCOMPARE(weeks[1].before, 11.0);
        const QVector<SimCandle> months = SimHistory::months(days);
        QCOMPARE(months.size(), 2);
        // Months are dated to their first day, and February closes on Tuesday's close of 13.
        QCOMPARE(months[0].date, QDate(2026, 1, 1));
        QCOMPARE(months[1].date, QDate(2026, 2, 1));
        QCOMPARE(months[1].close, 13.0);
    }
};

QTEST_GUILESS_MAIN(TestSimIndicators)
#include "tst_simindicators.moc"
