/*
 * Builds a SimMarket on a stopped SimClock from a seed and a history length, moves the clock to
 * chosen wall times, and compares what the market reports. dayCandles returns the drawn past days
 * followed by today's candle, and session(id).candle() returns one day as it was traded. The tests
 * check four things: today's volume is on the scale of past days; traded days and drawn days share
 * volume, move and range statistics; the last week and month candles aggregate exactly the day
 * candles inside them; and one seed always draws one history.
 */
#include "simclock.h"
#include "simhistory.h"
#include "simmarket.h"

#include <QtTest>

#include <memory>

// The stand-in's past days and its trading day are of one market: a day K-line, week and
// month drawn from both show volumes of one scale and moves of one size.
class TestSimDayModel : public QObject
{
    Q_OBJECT

private:
    const QDate m_monday = QDate(2026, 12, 14);

    // clock is declared before market, so it is constructed first and is ready when the market is
    // built from it. It is also destroyed after the market.
    struct Market
    {
        SimClock clock;
        std::unique_ptr<SimMarket> market;
    };

    // The pair lives on the heap, so returning it never moves the clock the market was built on.
    // The clock is stopped before the market exists, so time moves only through setNow during a
    // test.
    static std::unique_ptr<Market> makeMarket(quint64 seed, int history)
    {
        auto made = std::make_unique<Market>();
        SimServerOptions options;
        options.seed = seed;
        options.historyCandles = history;
        made->clock.setRunning(false);
        made->market = std::make_unique<SimMarket>(options, made->clock);
        return made;
    }

    static QList<int> allIds(const SimMarket& market)
    {
        // Lists the ids of both composites first, then every collection of boards 0 and 1.
        QList<int> ids{market.composite(0).id, market.composite(1).id};
        for (const SimInstrument* item : market.collections(0) + market.collections(1))
            ids.append(item->id);
        return ids;
    }

    static double mean(const QVector<double>& values)
    {
        double sum = 0;
        for (double value : values)
            sum += value;
        // An empty list gives 0 instead of a division by zero.
        return values.isEmpty() ? 0 : sum / values.size();
    }

    static double deviation(const QVector<double>& values)
    {
        const double m = mean(values);
        double sum = 0;
        for (double value : values)
            sum += (value - m) * (value - m);
        // Returns the sample deviation, dividing by n - 1, and 0 for fewer than two values. For
        // example, the values 1 and 3 have mean 2 and squared sum 2, giving sqrt(2 / 1) ≈ 1.414.
        return values.size() < 2 ? 0 : std::sqrt(sum / (values.size() - 1));
    }

    struct Shape
    {
        QVector<double> volume;     // units dealt
        QVector<double> move;       // log of close over open
        QVector<double> range;      // high over low, in percent of the previous close
    };

    // For example, open 10 and close 11 give a move of log(1.1) ≈ 0.0953. High 10.5 and low 10.0
    // over a previous close of 10 give a range of 5.
    static void add(Shape& shape, const SimCandle& candle)
    {
        shape.volume.append(double(candle.qty));
        shape.move.append(std::log(candle.close / candle.open));
        shape.range.append((candle.high - candle.low) / candle.before * 100.0);
    }

private Q_SLOTS:
    void aWholeTradingDayDealsAsMuchAsAPastDay_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::newRow("seed 1") << quint64(1);
        QTest::newRow("seed 7") << quint64(7);
        QTest::newRow("seed 12345") << quint64(12345);
    }

    void aWholeTradingDayDealsAsMuchAsAPastDay()
    {
        QFETCH(quint64, seed);
        auto m = makeMarket(seed, 40);
        m->clock.setNow(SimClock::cstDateTime(m_monday, QTime(15, 0)));
        for (int id : allIds(*m->market)) {
            const QVector<SimCandle> days = m->market->dayCandles(id);
            // With 40 past days and the clock at Monday 15:00, there are 41 candles, and the last
            // one is Monday's whole session.
            QCOMPARE(days.size(), 41);
            QCOMPARE(days.last().date, m_monday);
            const double today = double(days.last().qty);
            const double yesterday = double(days.at(days.size() - 2).qty);
            QVector<double> past;
            for (int i = 0; i < days.size() - 1; ++i)
                past.append(double(days.at(i).qty));
            const QString what = QStringLiteral("%1: today %2, the day before %3, past mean %4")
                                     .arg(id).arg(today).arg(yesterday).arg(mean(past));
            // Days differ in activity; the scale is one.
            QVERIFY2(today > yesterday / 4 && today < yesterday * 4, qPrintable(what));
            // Today's volume must lie within a factor of four of yesterday's and within 2.5 times
            // the past mean. For example, a past mean of 1000 lets today fall between 400 and
            // 2500.
            QVERIFY2(today > mean(past) / 2.5 && today < mean(past) * 2.5, qPrintable(what));
        }
    }

    // Over many trading days, the days the server traded and the days its history drew have
    // moves, ranges and volumes of one size.
    void tradedDaysAndPastDaysAreAlike()
    {
        const int dayCount = 40;
        auto m = makeMarket(3, 250);
        // Sets the clock to 15:00 on each of these days, so every session candle read is a
        // finished day. These live candles are compared with the drawn history of the same market.
        QVector<QDate> traded = SimHistory::tradingDaysBefore(m_monday.addDays(1), dayCount);
        QHash<int, Shape> live, past;
        for (const QDate& day : traded) {
            m->clock.setNow(SimClock::cstDateTime(day, QTime(15, 0)));
            for (int id : allIds(*m->market))
                add(live[id], m->market->session(id).candle());
        }
        for (int id : allIds(*m->market)) {
            const QVector<SimCandle> days = m->market->dayCandles(id);
            // size() - 1 leaves out the candle of the day the clock stopped on last, so only drawn
            // past days enter the history.
            for (int i = 0; i < days.size() - 1; ++i)
                add(past[id], days.at(i));
        }
        for (int id : allIds(*m->market)) {
            const Shape& a = live[id];
            const Shape& b = past[id];
            const QString what = QStringLiteral("%1: volume %2 / %3, move %4 / %5, range %6 / %7")
                                     .arg(id).arg(mean(a.volume)).arg(mean(b.volume))
                                     .arg(deviation(a.move)).arg(deviation(b.move))
                                     .arg(mean(a.range)).arg(mean(b.range));
            // x must lie strictly between y / band and y * band. With band 1.5 and y = 100, that
            // means between about 66.7 and 150.
            const auto alike = [](double x, double y, double band) { return x > y / band && x < y * band; };
            QVERIFY2(alike(mean(a.volume), mean(b.volume), 1.5), qPrintable(what));
            QVERIFY2(alike(deviation(a.move), deviation(b.move), 1.6), qPrintable(what));
            QVERIFY2(alike(mean(a.range), mean(b.range), 1.6), qPrintable(what));
        }
    }

    void weeksAndMonthsHoldTheSameDaysAsTheDayLine()
    {
        auto m = makeMarket(5, 120);
        // A Thursday afternoon: this week holds three whole days and today's so far.
        const QDate thursday = m_monday.addDays(3);
        // At 14:40 on Thursday, today's candle is still partial. The week is expected to start on
        // Monday and the month on its first day.
        m->clock.setNow(SimClock::cstDateTime(thursday, QTime(14, 40)));
        for (int id : allIds(*m->market)) {
            const QVector<SimCandle> days = m->market->dayCandles(id);
            const struct
            {
                QVector<SimCandle> candles;
                QDate start;
            } periods[] = {{m->market->weekCandles(id), m_monday},
                           {m->market->monthCandles(id), QDate(thursday.year(), thursday.month(), 1)}};
            for (const auto& period : periods) {
                qint64 qty = 0;
                // high and low start at 0 and 1e9, so the first day counted replaces them. open is
                // taken while qty is still 0, which is from the first day dated on or after the
                // period start.
                double high = 0, low = 1e9, open = 0;
                for (const SimCandle& day : days) {
                    if (day.date < period.start)
                        continue;
                    if (qty == 0)
                        open = day.open;
                    qty += day.qty;
                    high = qMax(high, day.high);
                    low = qMin(low, day.low);
                }
                // The last period candle must be dated at the period start and must match the sums
                // from the day line. Its close must equal today's day close and the live session
                // price.
                const SimCandle& last = period.candles.last();
                QCOMPARE(last.date, period.start);
                QCOMPARE(last.qty, qty);
                QCOMPARE(last.open, open);
                QCOMPARE(last.high, high);
                QCOMPARE(last.low, low);
                QCOMPARE(last.close, days.last().close);
                QCOMPARE(last.close, m->market->session(id).price());
            }
        }
    }

    void theSameSeedDrawsTheSameHistory()
    {
        // Each call builds a fresh market at Monday 11:00 and collects the close and volume of
        // every day candle for every id. Two builds with seed 9 must match, and seeds 9 and 10
        // must differ.
        const auto closesAndVolumes = [this](quint64 seed) {
            auto m = makeMarket(seed, 60);
            m->clock.setNow(SimClock::cstDateTime(m_monday, QTime(11, 0)));
            QList<QPair<double, qint64>> drawn;
            for (int id : allIds(*m->market))
                for (const SimCandle& candle : m->market->dayCandles(id))
                    drawn.append({candle.close, candle.qty});
            return drawn;
        };
        QCOMPARE(closesAndVolumes(9), closesAndVolumes(9));
        QVERIFY(closesAndVolumes(9) != closesAndVolumes(10));
    }
};

QTEST_GUILESS_MAIN(TestSimDayModel)
#include "tst_simdaymodel.moc"
