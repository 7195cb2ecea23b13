// The K-line arithmetic: the index map and plot data of a series, the pane ranges and
// tick labels, the date labels and the legend texts.
#include "candlechartmath.h"
#include "standinkline.h"

#include <QtTest>

using namespace CandleChartMath;

namespace {

// A candle with every indicator value given; the prices give a rising or falling candle.
RynQzKLineItem withValues(double before, double open, double close, double average,
                          double volumeAverage, double bar)
{
    // The high and low are set one above and one below the body, so they never decide anything
    // here. For example, open 10 and close 11 give a high of 12 and a low of 9. The quantity is
    // always 50, which split() reads back as the volume bar.
    RynQzKLineItem c = StandInKLine::candle("2020-01-02", before, open, qMax(open, close) + 1,
                                            qMin(open, close) - 1, close, 50);
    // All five moving averages share one value, so a single expected key list covers each of them.
    // The same holds for the two volume averages.
    c.MA5 = c.MA10 = c.MA20 = c.MA30 = c.MA60 = average;
    c.VOL5 = c.VOL10 = volumeAverage;
    c.BAR = bar;
    // DIFF, DEA and the KDJ values are fixed. split() checks that they are plotted at index 1
    // unchanged (0.5, -0.5, J = 30).
    c.DIFF = 0.5;
    c.DEA = -0.5;
    c.KDJ_K = 10;
    c.KDJ_D = 20;
    c.KDJ_J = 30;
    return c;
}

// Keys are 0..n-1 in list order. map.size() before each insert is the next free index.
IndexMap mapOf(const QList<RynQzKLineItem> &candles)
{
    IndexMap map;
    for (const RynQzKLineItem &c : candles)
        map.insert(map.size(), c);
    return map;
}

// The KDJ values are ten times the MACD ones, so a KDJ row expects exactly ten times the MACD
// bounds. For example, macd(1, 2, 3) gives K = 10, D = 20 and J = 30, so the range is 10..30.
RynQzKLineItem macd(double dif, double dea, double bar, int qty = 10)
{
    RynQzKLineItem c;
    c.DIFF = dif;
    c.DEA = dea;
    c.BAR = bar;
    c.KDJ_K = dif * 10;
    c.KDJ_D = dea * 10;
    c.KDJ_J = bar * 10;
    c.qty = qty;
    return c;
}

} // namespace

class TestCandleChartMath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The dates are inserted out of order. Indices must still run 0, 1, 2 from the earliest date
    // to the latest, and an empty series must give an empty map.
    void indexMapInDateOrder()
    {
        RynQzKLineInfo info;
        for (const char *date : {"2020-03-01", "2019-12-31", "2020-01-15"})
            info.list.insert(date, StandInKLine::candle(date, 1, 1, 1, 1, 1, 1));
        const IndexMap map = buildIndexMap(info);
        QCOMPARE(map.keys(), QList<int>({0, 1, 2}));
        QCOMPARE(map.value(0).readableDate, QString("2019-12-31"));
        QCOMPARE(map.value(2).readableDate, QString("2020-03-01"));
        QVERIFY(buildIndexMap(RynQzKLineInfo()).isEmpty());
    }

    // A moving average of -1 or exactly 0 leaves a gap at that candle, while 0.0001 is plotted.
    // Direction follows close against open. A flat candle is falling only when its close is below
    // the previous close, and a BAR of exactly 0 counts as up.
    void split_data()
    {
        QTest::addColumn<RynQzKLineItem>("candle");
        QTest::addColumn<bool>("averagePoint");
        QTest::addColumn<bool>("volumeAveragePoint");
        QTest::addColumn<bool>("rising");
        QTest::addColumn<bool>("barUp");

        QTest::newRow("average not sent (-1)") << withValues(10, 10, 11, -1, -1, 0.2) << false << false << true << true;
        QTest::newRow("average exactly 0") << withValues(10, 10, 11, 0, 0, 0.2) << false << false << true << true;
        QTest::newRow("tiny average") << withValues(10, 10, 11, 0.0001, 0.0001, 0.2) << true << true << true << true;
        QTest::newRow("falling candle") << withValues(10, 11, 10, 10.5, 300, -0.2) << true << true << false << false;
        QTest::newRow("BAR exactly 0") << withValues(10, 10, 11, 10.5, 300, 0) << true << true << true << true;
        QTest::newRow("flat, not below previous close") << withValues(10, 10, 10, 10, 300, 0.1) << true << true << true << true;
        QTest::newRow("flat, below previous close") << withValues(10.5, 10, 10, 10, 300, 0.1) << true << true << false << true;
    }

    // One candle at index 1 between two plain ones: where each of its values lands.
    void split()
    {
        QFETCH(RynQzKLineItem, candle);
        QFETCH(bool, averagePoint);
        QFETCH(bool, volumeAveragePoint);
        QFETCH(bool, rising);
        QFETCH(bool, barUp);

        // The neighbours carry every value, so any gap or direction change can only come from the
        // candle at index 1.
        const RynQzKLineItem plain = withValues(10, 10, 11, 10, 300, 0.5);
        const SeriesData s = seriesData(mapOf({plain, candle, plain}));
        QCOMPARE(s.keys, QVector<double>({0, 1, 2}));
        QCOMPARE(s.open.at(1), candle.frist);
        QCOMPARE(s.high.at(1), candle.max);
        QCOMPARE(s.low.at(1), candle.min);
        QCOMPARE(s.close.at(1), candle.end);
        // A skipped average drops key 1 from that line, leaving {0, 2}. The line is not given a
        // placeholder value.
        const QVector<double> withGap = averagePoint ? QVector<double>{0, 1, 2} : QVector<double>{0, 2};
        for (const Points *average : {&s.ma5, &s.ma10, &s.ma20, &s.ma30, &s.ma60})
            QCOMPARE(average->keys, withGap);
        const QVector<double> volumeKeys = volumeAveragePoint ? QVector<double>{0, 1, 2} : QVector<double>{0, 2};
        QCOMPARE(s.vol5.keys, volumeKeys);
        QCOMPARE(s.vol10.keys, volumeKeys);
        QCOMPARE(s.risingVolume.keys.contains(1), rising);
        QCOMPARE(s.fallingVolume.keys.contains(1), !rising);
        // Each of the three candles lands in exactly one of the two volume series.
        QCOMPARE(s.risingVolume.keys.size() + s.fallingVolume.keys.size(), 3);
        QCOMPARE(s.macdUp.keys.contains(1), barUp);
        QCOMPARE(s.macdDown.keys.contains(1), !barUp);
        for (const Points *line : {&s.dif, &s.dea, &s.k, &s.d, &s.j})
            QCOMPARE(line->keys, QVector<double>({0, 1, 2}));
        QCOMPARE(s.dif.values.at(1), 0.5);
        QCOMPARE(s.dea.values.at(1), -0.5);
        QCOMPARE(s.j.values.at(1), 30.0);
        const Points &volume = rising ? s.risingVolume : s.fallingVolume;
        // The bar's value is looked up through the position of key 1, because the rising and
        // falling series hold only their own keys.
        QCOMPARE(volume.values.at(volume.keys.indexOf(1)), 50.0);
    }

    // A range with height keeps its bounds. A flat price of 10 widens to 9.9..10.1, and 0..0
    // becomes 0..1. The ticks are four evenly spaced labels with two decimals. For example,
    // 9.9..10.1 steps by 0.0667, giving 9.97 and 10.03.
    void priceRangeAndTicks_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QStringList>("labels");

        QTest::newRow("many candles") << 9.0 << 12.0 << 9.0 << 12.0 << QStringList{"9.00", "10.00", "11.00", "12.00"};
        QTest::newRow("one flat candle") << 10.0 << 10.0 << 9.9 << 10.1 << QStringList{"9.90", "9.97", "10.03", "10.10"};
        QTest::newRow("nothing in view") << 0.0 << 0.0 << 0.0 << 1.0 << QStringList{"0.00", "0.33", "0.67", "1.00"};
    }

    void priceRangeAndTicks()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QStringList, labels);
        const QPair<double, double> range = priceRange(low, high);
        QVERIFY(qFuzzyCompare(range.first, lower));
        QVERIFY(qFuzzyCompare(range.second, upper));
        const Ticks ticks = priceTicks(range.first, range.second);
        QCOMPARE(QStringList(ticks.values()), labels);
        // The top tick sits exactly on the upper bound of the range.
        QCOMPARE(ticks.lastKey(), range.second);
    }

    // volumeTop maps the window's largest quantity to the axis top, and the ticks are thirds of
    // that top. For example, a window of {9, 4, 7} has a maximum of 9, giving a top of 12 and
    // labels 4, 8, 12.
    void volumeRange_data()
    {
        QTest::addColumn<QList<int>>("quantities");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("top");
        QTest::addColumn<QStringList>("labels");

        // An empty map gives a top of 9 with labels 3, 6, 9.
        QTest::newRow("empty") << QList<int>() << -1 << -1 << 9 << QStringList{"3", "6", "9"};
        QTest::newRow("one candle of 10") << QList<int>{10} << 0 << 0 << 12 << QStringList{"4", "8", "12"};
        QTest::newRow("one candle of 0") << QList<int>{0} << 0 << 0 << 3 << QStringList{"1", "2", "3"};
        QTest::newRow("window") << QList<int>{500, 9, 4, 7} << 1 << 3 << 12 << QStringList{"4", "8", "12"};
        // The last index 9 is not a key, so the bounds take the whole series. The maximum of 500
        // gives a top of 501 and labels 167, 334, 501.
        QTest::newRow("window not keys: all") << QList<int>{500, 9, 4, 7} << 1 << 9 << 501 << QStringList{"167", "334", "501"};
    }

    void volumeRange()
    {
        QFETCH(QList<int>, quantities);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, top);
        QFETCH(QStringList, labels);
        QList<RynQzKLineItem> list;
        for (int qty : quantities)
            list << macd(0, 0, 0, qty);
        // Both bounds start at -1 and volumeBounds writes them. Only the maximum feeds volumeTop.
        int min = -1, max = -1;
        volumeBounds(mapOf(list), first, last, min, max);
        QCOMPARE(volumeTop(max), top);
        QCOMPARE(QStringList(volumeTicks(0, top).values()), labels);
    }

    // The upper bound is never below 0, while the lower bound is the smallest value. For example,
    // all negative values give -3..0, and 1, 2, 3 give 1..3. An empty map gives 0..6.
    void indicatorRange_data()
    {
        QTest::addColumn<QList<RynQzKLineItem>>("candles");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");

        QTest::newRow("empty") << QList<RynQzKLineItem>() << int(MACD) << -1 << -1 << 0.0 << 6.0;
        QTest::newRow("one candle, all negative") << QList<RynQzKLineItem>{macd(-1, -2, -3)} << int(MACD) << 0 << 0 << -3.0 << 0.0;
        QTest::newRow("one candle, positive") << QList<RynQzKLineItem>{macd(1, 2, 3)} << int(MACD) << 0 << 0 << 1.0 << 3.0;
        QTest::newRow("one candle, KDJ") << QList<RynQzKLineItem>{macd(1, 2, 3)} << int(KDJ) << 0 << 0 << 10.0 << 30.0;
        // Indices 1..2 leave out the first candle's 5s, so the lowest of -1, -2, -3, -0.5, -1, -4
        // is -4 and the top is held at 0.
        QTest::newRow("window all negative") << QList<RynQzKLineItem>{macd(5, 5, 5), macd(-1, -2, -3), macd(-0.5, -1, -4)}
                                             << int(MACD) << 1 << 2 << -4.0 << 0.0;
        QTest::newRow("window mixed") << QList<RynQzKLineItem>{macd(5, 5, 5), macd(-1, 2, -3), macd(0.5, 1, 4)}
                                      << int(MACD) << 1 << 2 << -3.0 << 4.0;
        // Indices -1..-1 are not keys, so both candles count. The 5s make the top 5 and the -3
        // makes the bottom -3.
        QTest::newRow("window not keys: all") << QList<RynQzKLineItem>{macd(5, 5, 5), macd(-1, 2, -3)}
                                              << int(MACD) << -1 << -1 << -3.0 << 5.0;
        // In KDJ mode the ten-times values 10, 20, -30, 5, 10, 40 give -30..40.
        QTest::newRow("KDJ window") << QList<RynQzKLineItem>{macd(5, 5, 5), macd(1, 2, -3), macd(0.5, 1, 4)}
                                    << int(KDJ) << 1 << 2 << -30.0 << 40.0;
    }

    void indicatorRange()
    {
        QFETCH(QList<RynQzKLineItem>, candles);
        QFETCH(int, mode);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(double, min);
        QFETCH(double, max);
        // Seeding with 99 shows that both outputs are overwritten even for an empty map.
        double lo = 99, hi = 99;
        indicatorBounds(mapOf(candles), mode, first, last, lo, hi);
        QCOMPARE(lo, min);
        QVERIFY(qAbs(hi - max) < 1e-300 || hi == max);
        QVERIFY(hi >= 0);
    }

    // One tick is labelled per 45 pixels plus one, counting down from the upper bound in whole
    // steps. Key 0 is always present but is left without text unless a step lands on it. For
    // example, -2..2 at 45 px gives "0.00" and "2.00".
    void indicatorLabels_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("labels");

        // 200 / 45 + 1 = 5 labels, the lower bound unlabelled, 0 without a text.
        QTest::newRow("200 px") << -0.1 << 4.9 << 200 << QStringList{"", "0.90", "1.90", "2.90", "3.90", "4.90"};
        QTest::newRow("44 px") << -0.1 << 4.9 << 44 << QStringList{"", "4.90"};
        QTest::newRow("0 px") << -0.1 << 4.9 << 0 << QStringList{"", "4.90"};
        QTest::newRow("a label on 0") << -2.0 << 2.0 << 45 << QStringList{"0.00", "2.00"};
    }

    void indicatorLabels()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(int, height);
        QFETCH(QStringList, labels);
        const Ticks ticks = indicatorTicks(lower, upper, height);
        QCOMPARE(QStringList(ticks.values()), labels);
        QVERIFY(ticks.contains(0.0));
        // A height of 0 or less gives a single labelled tick. The test counts labelled ticks only,
        // taking away the empty text on 0.
        QCOMPARE(ticks.size() - (ticks.value(0.0).isEmpty() ? 1 : 0), qMax(0, height) / 45 + 1);
    }

    // dateStep gives how many candles apart the date labels go. 90-pixel labels over 100-pixel
    // candles label every candle, 10-pixel candles give a step of 10, and a zero or negative
    // candle width gives a step of 1.
    void dateLabels_data()
    {
        QTest::addColumn<double>("labelWidth");
        QTest::addColumn<double>("candleWidth");
        QTest::addColumn<int>("step");

        QTest::newRow("wide candles: every one") << 90.0 << 100.0 << 1;
        QTest::newRow("narrow candles") << 90.0 << 10.0 << 10;
        QTest::newRow("no width yet") << 90.0 << 0.0 << 1;
        QTest::newRow("negative width") << 90.0 << -3.0 << 1;
    }

    void dateLabels()
    {
        QFETCH(double, labelWidth);
        QFETCH(double, candleWidth);
        QFETCH(int, step);
        QCOMPARE(dateStep(labelWidth, candleWidth), step);

        const IndexMap map = buildIndexMap(StandInKLine::series(30));
        const Ticks ticks = dateTicks(map, 3, 29, step);
        QCOMPARE(ticks.firstKey(), 3.0);
        // Ticks run from 3 to 29 in steps. For example, a step of 10 gives 3, 13 and 23, which is
        // (29 - 3) / 10 + 1 = 3 ticks.
        QCOMPARE(ticks.size(), (29 - 3) / step + 1);
        QCOMPARE(ticks.value(3.0), map.value(3).readableDate);
        if (step > 1)
            QVERIFY(!ticks.contains(4.0));
    }

    void dateLabelBeyondTheSeriesIsEmpty()
    {
        const IndexMap map = buildIndexMap(StandInKLine::series(5));
        const Ticks ticks = dateTicks(map, 3, 6, 1);
        // Key 4 is the last candle of five. Keys 5 and 6 read as empty text.
        QCOMPARE(ticks.value(4.0), map.value(4).readableDate);
        QCOMPARE(ticks.value(5.0), QString());
        QCOMPARE(ticks.value(6.0), QString());
    }

    void legends_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Averages of -1, 0 and 0.001 show "--". 0.002 shows "0.00" and 12.345 rounds to "12.35".
        QTest::newRow("averages") << maLegend(-1.0, 0, 0.001, 0.002, 12.345)
                                  << "<font color=yellow>5MA&nbsp;--&nbsp;&nbsp;</font>"
                                     "<font color=#FF00FF>10MA1&nbsp;--&nbsp;&nbsp;</font>"
                                     "<font color=green>20MA2&nbsp;--&nbsp;&nbsp;</font>"
                                     "<font color=blue>30MA3&nbsp;0.00&nbsp;&nbsp;</font>"
                                     "<font color=gray>60MA6&nbsp;12.35&nbsp;&nbsp;</font>";
        QTest::newRow("a cent is kept") << maLegend(1234567.89, 1, 1, 1, 1).section("</font>", 0, 0)
                                        << "<font color=yellow>5MA&nbsp;1234567.89&nbsp;&nbsp;";
        // volumeLegend takes whole numbers, so int(1.9) reaches it as 1.
        QTest::newRow("volume") << volumeLegend(1234, int(1.9), 25)
                                << "<font color=white>VOL&nbsp;1234&nbsp;&nbsp;</font>"
                                   "<font color=yellow>5MA&nbsp;1&nbsp;&nbsp;</font>"
                                   "<font color=#FF00FF>10MA1&nbsp;25&nbsp;&nbsp;</font>";
        // A volume of 0 and averages of 0 or -1 show "--".
        QTest::newRow("volume 0, averages truncated to 0") << volumeLegend(0, int(0.9), -1)
                                << "<font color=white>VOL&nbsp;--&nbsp;&nbsp;</font>"
                                   "<font color=yellow>5MA&nbsp;--&nbsp;&nbsp;</font>"
                                   "<font color=#FF00FF>10MA1&nbsp;--&nbsp;&nbsp;</font>";
        // MACD values have four decimals. The third text is DIF minus DEA, 0.12345 - (-0.5) =
        // 0.62345, shown as 0.6235.
        QTest::newRow("MACD") << macdLegend(0.12345, -0.5)
                              << "<font color=yellow>MACD(12,26,9)&nbsp;&nbsp;</font>"
                                 "<font color=white>DIF&nbsp;0.1235&nbsp;&nbsp;</font>"
                                 "<font color=yellow>MACD&nbsp;-0.5000&nbsp;&nbsp;</font>"
                                 "<font color=#FF00FF>DIF-MACD&nbsp;0.6235&nbsp;&nbsp;</font>";
        QTest::newRow("MACD at zeros") << macdLegend(0, 0)
                              << "<font color=yellow>MACD(12,26,9)&nbsp;&nbsp;</font>"
                                 "<font color=white>DIF&nbsp;0.0000&nbsp;&nbsp;</font>"
                                 "<font color=yellow>MACD&nbsp;0.0000&nbsp;&nbsp;</font>"
                                 "<font color=#FF00FF>DIF-MACD&nbsp;0.0000&nbsp;&nbsp;</font>";
        QTest::newRow("KDJ") << kdjLegend(80, 70.5, 99.25)
                             << "<font color=yellow>KDJ(9,3,3)&nbsp;&nbsp;</font>"
                                "<font color=white>K&nbsp;80.0000&nbsp;&nbsp;</font>"
                                "<font color=yellow>D&nbsp;70.5000&nbsp;&nbsp;</font>"
                                "<font color=#FF00FF>J&nbsp;99.2500&nbsp;&nbsp;</font>";
        // The reset text is spaced with plain spaces instead of &nbsp; and shows "--" for K, D and
        // J.
        QTest::newRow("KDJ reset") << kdjResetLegend()
                                   << "<font color=yellow> KDJ(9,3,3)</font>"
                                      "<font color=white> K --  </font>"
                                      "<font color=yellow> D --  </font>"
                                      "<font color=#FF00FF> J --  </font>";
    }

    // Anchoring then clamping, as the zoom keys and a new collection do it.
    void anchoringAndClamping_data()
    {
        QTest::addColumn<int>("candles");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("crosshair");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<int>("clamped");

        QTest::newRow("137, 136: the newest 136") << 137 << 136 << 0 << 0.5 << 136.5 << 1;
        QTest::newRow("137, 136, crosshair inside") << 137 << 136 << 70 << 0.5 << 136.5 << 70;
        QTest::newRow("100, 136: from the first") << 100 << 136 << 50 << -0.5 << 135.5 << 50;
        // A crosshair of 250 left from an earlier, longer series is pulled back to the last
        // candle, 99.
        QTest::newRow("100, 136, left over from a longer series") << 100 << 136 << 250 << -0.5 << 135.5 << 99;
        QTest::newRow("1000, 136, crosshair at 500") << 1000 << 136 << 500 << 863.5 << 999.5 << 864;
        QTest::newRow("1000, 136, crosshair on the last") << 1000 << 136 << 999 << 863.5 << 999.5 << 999;
        QTest::newRow("1000, 17") << 1000 << 17 << 0 << 982.5 << 999.5 << 983;
        QTest::newRow("1000, 34816") << 1000 << 34816 << 1500 << -0.5 << 34815.5 << 999;
        QTest::newRow("137, 272, crosshair below 0") << 137 << 272 << -4 << -0.5 << 271.5 << 0;
        // A single candle has last index 0, so any crosshair becomes 0.
        QTest::newRow("one candle") << 1 << 136 << 7 << -0.5 << 135.5 << 0;
    }

    void anchoringAndClamping()
    {
        QFETCH(int, candles);
        QFETCH(int, window);
        QFETCH(int, crosshair);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(int, clamped);
        // Both functions take the last index, candles - 1, not the count.
        const QPair<double, double> range = CandleChartNavigation::anchoredWindow(candles - 1, window);
        QCOMPARE(range.first, lower);
        QCOMPARE(range.second, upper);
        QCOMPARE(CandleChartNavigation::clampedIndex(crosshair, lower, upper, candles - 1), clamped);
    }

    // Every zoom step on the three lengths: the window spans exactly its width, its bounds
    // fall between candles, the newest candle is in it, and the clamped crosshair names a
    // candle inside it.
    void everyZoomStep_data()
    {
        QTest::addColumn<int>("candles");
        for (int candles : {137, 100, 1000})
            QTest::newRow(qPrintable(QString::number(candles))) << candles;
    }

    // Starting from 136, the whole zoom ladder is found by zooming in until the width stops
    // changing, then out the same way. 17 and 34816 are its fixed ends, and each step doubles.
    void everyZoomStep()
    {
        QFETCH(int, candles);
        QList<int> steps{136};
        while (CandleChartNavigation::zoomedIn(steps.first()) != steps.first())
            steps.prepend(CandleChartNavigation::zoomedIn(steps.first()));
        while (CandleChartNavigation::zoomedOut(steps.last()) != steps.last())
            steps.append(CandleChartNavigation::zoomedOut(steps.last()));
        QCOMPARE(steps, QList<int>({17, 34, 68, 136, 272, 544, 1088, 2176, 4352, 8704, 17408, 34816}));
        for (int width : steps) {
            const QPair<double, double> range = CandleChartNavigation::anchoredWindow(candles - 1, width);
            QCOMPARE(range.second - range.first, double(width));
            // A fractional part of .5 puts both bounds halfway between candles.
            QCOMPARE(range.first - qFloor(range.first), 0.5);
            QVERIFY(range.first < candles - 1 && candles - 1 < range.second);
            // The window starts before candle 0 exactly when the whole series fits in it.
            QCOMPARE(range.first < 0, candles <= width);
            // The crosshair is tried below 0, at 0, in the middle, on the last candle and 200 past
            // it. Every result must be a real candle inside the window.
            for (int crosshair : {-3, 0, candles / 2, candles - 1, candles + 200}) {
                const int c = CandleChartNavigation::clampedIndex(crosshair, range.first, range.second, candles - 1);
                QVERIFY(c > range.first && c < range.second);
                QVERIFY(c >= 0 && c <= candles - 1);
            }
        }
    }

    // The coordinate rounds to the nearest index, with .5 going up. It is then clamped to 0..9,
    // and an empty map always gives 0.
    void indexUnderTheCursor_data()
    {
        QTest::addColumn<double>("coordinate");
        QTest::addColumn<int>("index");
        QTest::newRow("on a candle") << 3.2 << 3;
        QTest::newRow("half goes up") << 3.5 << 4;
        QTest::newRow("-0.5 is the first") << -0.5 << 0;
        QTest::newRow("left of the series") << -1.5 << 0;
        QTest::newRow("right of the series") << 12.0 << 9;
    }

    void indexUnderTheCursor()
    {
        QFETCH(double, coordinate);
        QFETCH(int, index);
        QCOMPARE(CandleChartNavigation::indexAtCoordinate(buildIndexMap(StandInKLine::series(10)), coordinate), index);
        QCOMPARE(CandleChartNavigation::indexAtCoordinate(IndexMap(), coordinate), 0);
    }

    // The legend texts are built in legends_data, so this only compares each built text with its
    // expected string.
    void legends()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

// QTEST_MAIN supplies main() with an application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCandleChartMath)
#include "tst_candlechartmath.moc"
