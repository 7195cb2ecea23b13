// The time-share arithmetic: minute indexes, the time, price and volume axes
// and the minute map.
#include "timechartmath.h"

#include <QTimeZone>
#include <QtTest>

using namespace TimeChartMath;

namespace {

// Morning start, morning end, afternoon start and afternoon end: 09:30 to 11:30 spans 120 minutes
// and 13:00 to 15:00 another 120, so indexes run from 0 to 240, and 11:30 and 13:00 share index
// 120.
const Periods chartHours{QTime(9, 30), QTime(11, 30), QTime(13, 0), QTime(15, 0)};
const QDate tradeDate(2026, 12, 14);
// serverTimeAt reads times in this zone, so the epoch seconds do not depend on the zone of the
// machine running the test.
const QTimeZone exchangeZone("Asia/Shanghai");

// A time of the trade date at the exchange, in seconds since 1970.
uint serverTimeAt(const QTime &t)
{
    // The epoch seconds are cast to uint, the type the map builder takes for the server time.
    return uint(QDateTime(tradeDate, t, exchangeZone).toSecsSinceEpoch());
}

// "hh:mm price qty" items; the average is the price minus 0.01.
RynQzJitInfo dayOf(const QStringList &minutes, double close = 10.0)
{
    // Only close and list are filled, so highest, lowest and the other fields keep their defaults.
    RynQzJitInfo info;
    info.close = close;
    for (const QString &line : minutes) {
        const QStringList parts = line.split(' ');
        const double price = parts.at(1).toDouble();
        // The map key and the item's own time text are the same "hh:mm" string.
        info.list.insert(parts.at(0), RynQzJitItem(parts.at(0), 0, price, price - 0.01,
                                                   parts.at(2).toInt(), 0, 0));
    }
    return info;
}

QStringList minutesFromTo(const QTime &first, const QTime &last, double price, int qty)
{
    QStringList minutes;
    // Both ends are included in steps of one minute, so 09:31 to 10:00 gives 30 lines.
    for (QTime t = first; t <= last; t = t.addSecs(60))
        minutes << QString("%1 %2 %3").arg(t.toString("hh:mm")).arg(price).arg(qty);
    return minutes;
}

} // namespace

class TestTimeChartMath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void minuteIndex_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("index");
        // Seconds are dropped, so 09:30:59 still counts as index 0. 10:15 is 45 minutes after
        // 09:30, and 13:01 is 120 + 1 = 121. Times from 11:31 to 12:59:59 fall in the lunch break,
        // and 15:00:01 is past the close, so both give -1.
        QTest::newRow("before the morning") << QTime(9, 29, 59) << -1;
        QTest::newRow("morning start") << QTime(9, 30) << 0;
        QTest::newRow("seconds are cut") << QTime(9, 30, 59) << 0;
        QTest::newRow("10:15") << QTime(10, 15) << 45;
        QTest::newRow("morning end") << QTime(11, 30) << 120;
        QTest::newRow("lunch") << QTime(11, 31) << -1;
        QTest::newRow("lunch end") << QTime(12, 59, 59) << -1;
        QTest::newRow("afternoon start") << QTime(13, 0) << 120;
        QTest::newRow("13:01") << QTime(13, 1) << 121;
        QTest::newRow("afternoon end") << QTime(15, 0) << 240;
        QTest::newRow("after the close") << QTime(15, 0, 1) << -1;
    }
    void minuteIndex()
    {
        QFETCH(QTime, time);
        QFETCH(int, index);
        QCOMPARE(minuteIndexOfTime(chartHours, time), index);
    }

    void timeAxisTexts()
    {
        // Half-hour marks: 13:00 sits at the same index as 11:30, so the afternoon labels resume
        // at 13:30, which gives nine texts.
        QCOMPARE(TimeChartMath::timeAxisTexts(chartHours),
                 QStringList({"09:30", "10:00", "10:30", "11:00", "11:30", "13:30", "14:00",
                              "14:30", "15:00"}));
        // Periods that are not whole half hours: their three ends only.
        const Periods odd{QTime(9, 15), QTime(11, 30), QTime(13, 0), QTime(15, 0)};
        // With a start at 09:15 the only texts are the day's start, the joint at 11:30 (shared
        // with 13:00) and the close.
        QCOMPARE(TimeChartMath::timeAxisTexts(odd), QStringList({"09:15", "11:30", "15:00"}));
    }

    // The minute map as one table. "entries" are "index hh:mm price qty"; "absent" are
    // indexes the map must not hold.
    void minuteMap_data()
    {
        QTest::addColumn<QStringList>("minutes");
        QTest::addColumn<QTime>("serverTime");
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QList<int>>("absent");

        // Thirty minutes from 09:31 to 10:00 at 10.2 with qty 7, then 10:05 at 10.4 with qty 9,
        // which leaves 10:01 to 10:04 empty.
        QStringList gapped = minutesFromTo(QTime(9, 31), QTime(10, 0), 10.2, 7);
        gapped << "10:05 10.4 9";
        // Server time 10:15:30 is cut to 10:15, which is index 45, so the map holds 0..45, 46
        // entries. Index 0 is the opening item at the previous close of 10 with qty 0. Indexes 31
        // to 34 repeat the last price 10.2 with qty 0, and from 36 to 45 the price 10.4 is
        // repeated.
        QTest::newRow("gap fill up to the cut time")
            << gapped << QTime(10, 15, 30) << 46
            << QStringList({"0 09:30 10 0", "1 09:31 10.2 7", "31 10:01 10.2 0",
                            "34 10:04 10.2 0", "35 10:05 10.4 9", "36 10:06 10.4 0",
                            "45 10:15 10.4 0"})
            << QList<int>({46, 120, 240});

        // 11:30 (index 120) and 13:01 (index 121) sit side by side, and 13:02 copies 13:01 with
        // qty 0. The server time of 15:30 is past the close, so the whole day is filled: 241
        // entries.
        QTest::newRow("lunch collapse")
            << QStringList({"11:29 10.1 3", "11:30 10.2 4", "13:01 10.3 5", "15:00 10.5 6"})
            << QTime(15, 30) << 241
            << QStringList({"119 11:29 10.1 3", "120 11:30 10.2 4", "121 13:01 10.3 5",
                            "122 13:02 10.3 0", "240 15:00 10.5 6"})
            << QList<int>({-1, 241});

        // A server time before the open does not cut the day: all 241 minutes are present, and
        // every minute after 09:31 repeats 10.1 with qty 0.
        QTest::newRow("cut time before the open fills the day")
            << QStringList({"09:31 10.1 3"}) << QTime(8, 0) << 241
            << QStringList({"0 09:30 10 0", "1 09:31 10.1 3", "239 14:59 10.1 0",
                            "240 15:00 10.1 0"})
            << QList<int>();

        // The same happens after the close: 15:00 repeats the last price, 10.1.
        QTest::newRow("cut time after the close fills the day")
            << QStringList({"09:31 10.1 3"}) << QTime(20, 0) << 241
            << QStringList({"240 15:00 10.1 0"}) << QList<int>();

        // At 12:10 the cut falls in the lunch break, so the map stops at 11:30 (index 120, 121
        // entries), filled from 11:00.
        QTest::newRow("cut time in the lunch break")
            << QStringList({"11:00 10.1 3"}) << QTime(12, 10) << 121
            << QStringList({"90 11:00 10.1 3", "120 11:30 10.1 0"}) << QList<int>({121});

        // The cut at 09:31:10 is index 1, so the size is 2. The server's 09:30 item (10.9, qty 99)
        // is replaced by the opening item at the close of 10. At index 1 the map holds price 10.1
        // with qty 0, not the server's qty 3.
        QTest::newRow("a server minute at 09:30 gives way to the opening item")
            << QStringList({"09:30 10.9 99", "09:31 10.1 3"}) << QTime(9, 31, 10) << 2
            << QStringList({"0 09:30 10 0", "1 09:31 10.1 0"}) << QList<int>({2});

        // With no minutes every point is the previous close of 10. The cut at 09:40 is index 10,
        // which gives 11 entries.
        QTest::newRow("no minutes: a flat line at the previous close")
            << QStringList() << QTime(9, 40) << 11
            << QStringList({"0 09:30 10 0", "5 09:35 10 0", "10 09:40 10 0"})
            << QList<int>({11});

        // The cut at 09:30:20 is index 0, where only the opening item would stand, and in that
        // case the map stays empty.
        QTest::newRow("a single item leaves the map empty")
            << QStringList() << QTime(9, 30, 20) << 0 << QStringList() << QList<int>({0});

        // The data already holds 15:00, so the server time of 10:00 does not cut the day. Index
        // 239 still carries the close of 10, because there is no earlier minute to copy, and 15:00
        // keeps its own qty 6.
        QTest::newRow("a complete day gets no closing item")
            << QStringList({"15:00 10.5 6"}) << QTime(10, 0) << 241
            << QStringList({"0 09:30 10 0", "239 14:59 10 0", "240 15:00 10.5 6"})
            << QList<int>();
    }
    void minuteMap()
    {
        QFETCH(QStringList, minutes);
        QFETCH(QTime, serverTime);
        QFETCH(int, size);
        QFETCH(QStringList, entries);
        QFETCH(QList<int>, absent);

        const QMap<int, RynQzJitItem> map =
            buildMinuteMap(dayOf(minutes), chartHours, tradeDate, serverTimeAt(serverTime));
        QCOMPARE(map.size(), size);
        for (const QString &entry : entries) {
            const QStringList parts = entry.split(' ');
            const int index = parts.at(0).toInt();
            // The message names the failing entry, so a failure shows which row it came from.
            QVERIFY2(map.contains(index), qPrintable(entry));
            const RynQzJitItem item = map.value(index);
            QCOMPARE(item.readableTime, parts.at(1));
            QCOMPARE(item.price, parts.at(2).toDouble());
            QCOMPARE(item.qty, parts.at(3).toInt());
        }
        for (int index : absent)
            QVERIFY2(!map.contains(index), qPrintable(QString::number(index)));
        // Keys are the minute indexes of the items' own texts.
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            QCOMPARE(minuteIndexOfTime(chartHours,
                                       QTime::fromString(it.value().readableTime, "hh:mm")),
                     it.key());
    }

    void fillersKeepAverageAndAmount()
    {
        RynQzJitInfo info;
        info.close = 10;
        // The average is 10.1 and qty is 5; the checks below show that the sixth and seventh
        // arguments come back as amount and sum.
        info.list.insert("09:31", RynQzJitItem("09:31", 0, 10.2, 10.1, 5, 51.0, 5));
        // The cut at 09:34 is index 4, so the map holds indexes 0 to 4.
        const auto map = buildMinuteMap(info, chartHours, tradeDate, serverTimeAt(QTime(9, 34)));
        QCOMPARE(map.size(), 5);
        // The filler at 09:32 copies the average, amount and sum from 09:31, but its qty is 0.
        QCOMPARE(map.value(2).avg, 10.1);
        QCOMPARE(map.value(2).amount, 51.0);
        QCOMPARE(map.value(2).sum, 5);
        QCOMPARE(map.value(2).qty, 0);
        // Opening item and fillers at their minute of the trade date, the closing item at
        // the server time itself.
        QCOMPARE(map.value(0).createTime, int(serverTimeAt(QTime(9, 30))));
        QCOMPARE(map.value(2).createTime, int(serverTimeAt(QTime(9, 32))));
        // The server time is exactly 09:34:00, so the closing item's stamp equals
        // serverTimeAt(09:34).
        QCOMPARE(map.value(4).createTime, int(serverTimeAt(QTime(9, 34))));
        // The closing item keeps price and average, not amount and sum.
        QCOMPARE(map.value(4).avg, 10.1);
        // The closing item's amount is zeroed, while the filler at index 2 keeps 51.0.
        QCOMPARE(map.value(4).amount, 0.0);
    }

    // The price-axis rule at the percentages where its steps change.
    void priceAxisRule_data()
    {
        QTest::addColumn<double>("close");
        QTest::addColumn<double>("highest");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QStringList>("prices");   // first, middle, last
        QTest::addColumn<QStringList>("percents"); // first, middle, last
        // K = max(10.5 - 10, 10 - 9.8) = 0.5, and K/ref = 0.05 is widened by a tenth to 0.055,
        // which makes a half-width of 0.55 and an axis of 9.45 to 10.55.
        QTest::newRow("K/ref 0.05 widens by a tenth")
            << 10.0 << 10.5 << 9.8 << 9.45 << 10.55
            << QStringList({"9.45", "10.00", "10.55"})
            << QStringList({"5.50%", "0.00%", "5.50%"});
        // K = 0.95, so K/ref is 0.095, which is raised to 10%, giving 9.0 to 11.0.
        QTest::newRow("K/ref 0.095 becomes 10 %")
            << 10.0 << 10.95 << 9.5 << 9.0 << 11.0
            << QStringList({"9.00", "10.00", "11.00"})
            << QStringList({"10.00%", "0.00%", "10.00%"});
        // K = max(0.5, 1.2) = 1.2, so 0.12 is used as it is, giving 8.8 to 11.2.
        QTest::newRow("K/ref 0.12 stays")
            << 10.0 << 10.5 << 8.8 << 8.8 << 11.2
            << QStringList({"8.80", "10.00", "11.20"})
            << QStringList({"12.00%", "0.00%", "12.00%"});
        // Close 1.0, highest 1.1 and lowest 0.9 give K/ref 0.1, so the axis runs from 0.90 to
        // 1.10.
        QTest::newRow("no data yet: default record")
            << 1.0 << 1.1 << 0.9 << 0.9 << 1.1
            << QStringList({"0.90", "1.00", "1.10"})
            << QStringList({"10.00%", "0.00%", "10.00%"});
        // K = 0 still gives a 10% range around the close: 9 to 11.
        QTest::newRow("a flat day: zero-width range")
            << 10.0 << 10.0 << 10.0 << 9.0 << 11.0
            << QStringList({"9.00", "10.00", "11.00"})
            << QStringList({"10.00%", "0.00%", "10.00%"});
        // The middle of the day, (2.1 + 1.9) / 2 = 2.0, serves as the reference. K/ref = 0.1 / 2 =
        // 0.05, widened to 0.055 * 2 = 0.11, which gives 1.89 to 2.11.
        QTest::newRow("previous close 0: the middle of the day stands in")
            << 0.0 << 2.1 << 1.9 << 1.89 << 2.11
            << QStringList({"1.89", "2.00", "2.11"})
            << QStringList({"5.50%", "0.00%", "5.50%"});
        // With everything at zero the axis becomes 0 to 2, centred on 1.00, and each end is 100%.
        QTest::newRow("previous close 0 and nothing else")
            << 0.0 << 0.0 << 0.0 << 0.0 << 2.0
            << QStringList({"0.00", "1.00", "2.00"})
            << QStringList({"100.00%", "0.00%", "100.00%"});
    }
    void priceAxisRule()
    {
        QFETCH(double, close);
        QFETCH(double, highest);
        QFETCH(double, lowest);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QStringList, prices);
        QFETCH(QStringList, percents);

        // 14 intervals give 15 ticks; index 7 is the middle, which is the reference.
        const PriceAxis axis = priceAxis(close, highest, lowest, 14);
        QVERIFY(qAbs(axis.lower - lower) < 1e-9);
        QVERIFY(qAbs(axis.upper - upper) < 1e-9);
        QCOMPARE(axis.prices.size(), 15);
        QCOMPARE(axis.priceLabels.size(), 15);
        QCOMPARE(axis.percentLabels.size(), 15);
        QCOMPARE(axis.priceLabels.first(), prices.at(0));
        QCOMPARE(axis.priceLabels.at(7), prices.at(1));
        QCOMPARE(axis.priceLabels.last(), prices.at(2));
        QCOMPARE(axis.percentLabels.first(), percents.at(0));
        QCOMPARE(axis.percentLabels.at(7), percents.at(1));
        QCOMPARE(axis.percentLabels.last(), percents.at(2));
        for (const QString &label : axis.priceLabels + axis.percentLabels) {
            // No label carries a minus sign: the percents below the reference are written
            // unsigned, just like those above.
            QVERIFY2(!label.contains("nan") && !label.contains("inf") && !label.contains('-'),
                     qPrintable(label));
        }
        // Green below the reference, white at it, red above; equal steps.
        QCOMPARE(axis.colors.size(), 15);
        for (int i = 0; i < 15; ++i) {
            const QColor expected = i < 7 ? QColor(Qt::green) : i > 7 ? QColor(Qt::red)
                                                                      : QColor(Qt::white);
            QCOMPARE(axis.colors.at(i), expected);
            // Tick i is lower + i * (upper - lower) / 14. In the first row, tick 1 is 9.45 + 1.1 /
            // 14 ≈ 9.5286.
            QVERIFY(qAbs(axis.prices.at(i) - (lower + i * (upper - lower) / 14)) < 1e-9);
        }
    }

    void priceAxisAllLabels()
    {
        // This is the first row of priceAxisRule: the axis runs from 9.45 to 10.55 in steps of 1.1
        // / 14 ≈ 0.0786.
        const PriceAxis axis = priceAxis(10, 10.5, 9.8, 14);
        QCOMPARE(axis.priceLabels,
                 QStringList({"9.45", "9.53", "9.61", "9.69", "9.76", "9.84", "9.92", "10.00",
                              "10.08", "10.16", "10.24", "10.31", "10.39", "10.47", "10.55"}));
        // Tick 6 is about 10 - 0.0786 = 9.9214, which is 0.786% below the reference and shows as
        // 0.79%; tick 8 mirrors it above.
        QCOMPARE(axis.percentLabels.at(6), QString("0.79%"));
        QCOMPARE(axis.percentLabels.at(8), QString("0.79%"));
    }

    void volumeAxisRule_data()
    {
        QTest::addColumn<int>("maxQty");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("top");
        QTest::addColumn<QStringList>("labels");
        // The top is the smallest multiple of 7 that is at least 100, which is 105. The step is
        // 105 / 7 = 15, and the labels stop one step below the top.
        QTest::newRow("100 over 7") << 100 << 7 << 105
                                    << QStringList({"15", "30", "45", "60", "75", "90"});
        // 20 is already a multiple of 5, so the step is 4, and there are four labels.
        QTest::newRow("placeholder 20 over 5") << 20 << 5 << 20
                                               << QStringList({"4", "8", "12", "16"});
        // A count of 3 is raised to 5: the top is 5, the step is 1, and the labels are 1 to 4.
        QTest::newRow("count below 5") << 3 << 3 << 5 << QStringList({"1", "2", "3", "4"});
        // Zero volume gives a top equal to the count, 7, with a step of 1.
        QTest::newRow("no volume") << 0 << 7 << 7
                                   << QStringList({"1", "2", "3", "4", "5", "6"});
        // 70 is a multiple of 7 and stays as the top, with a step of 10.
        QTest::newRow("a multiple stays") << 70 << 7 << 70
                                          << QStringList({"10", "20", "30", "40", "50", "60"});
    }
    void volumeAxisRule()
    {
        QFETCH(int, maxQty);
        QFETCH(int, count);
        QFETCH(int, top);
        QFETCH(QStringList, labels);
        const VolumeAxis axis = volumeAxis(maxQty, count);
        QCOMPARE(axis.top, top);
        QCOMPARE(axis.labels, labels);
        QCOMPARE(axis.ticks.size(), labels.size());
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(axis.ticks.at(i), labels.at(i).toDouble());
    }
};

QTEST_MAIN(TestTimeChartMath)
#include "tst_timechartmath.moc"
