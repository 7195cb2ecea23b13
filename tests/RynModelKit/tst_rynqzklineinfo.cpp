/*
 * Checks RynQzKLineInfo, a series of candles keyed by date together with the first day and first
 * price, and RynQzKLineItem with its prices, moving averages, volume averages and MACD and KDJ
 * values. Tests fill series through read or readStopDate on a fresh object, or fill candles
 * through read and the setters. They pin how missing, null, text and numeric averages are read,
 * how the volume is parsed, when a candle counts as positive, how the indicator bounds start and
 * move, how readStopDate cuts the dates off, and that copies stay independent.
 */
#include "jsonfixture.h"
#include "rynqzklineinfo.h"

#include <QtTest>

#include <cmath>

namespace {

// A "market/day.html" reply. The later candle is young: the server has no MA60 for it yet
// (key missing) and sends MA30 as null.
const QByteArray DayReply = R"({
    "status": 1, "collectionID": "1024", "fristDay": "2016-03-01", "fristPrice": 8.8,
    "list": {
        "2017-06-21": {"before": 10.0, "max": 10.6, "min": 9.9, "frist": 10.1, "end": 10.5,
                       "MA5": 10.2, "MA10": 10.1, "MA20": 10.0, "MA30": 9.9, "MA60": 9.5,
                       "avg": 10.3, "turnover": 0.5, "amount": 51500.0, "qty": "5000",
                       "VOL5": 4800, "VOL10": 4500, "DIFF": 0.12, "DEA": 0.08, "BAR": 0.08,
                       "KDJ_K": 80, "KDJ_D": 70, "KDJ_J": 95},
        "2017-06-22": {"before": 10.5, "max": 10.5, "min": 9.8, "frist": 10.4, "end": 9.9,
                       "MA5": 10.1, "MA10": 10.0, "MA20": 9.9, "MA30": null,
                       "avg": 10.1, "turnover": 0.4, "amount": 30300.5, "qty": 3000,
                       "VOL5": 4500, "VOL10": 4400, "DIFF": -0.3, "DEA": -0.2, "BAR": -0.1,
                       "KDJ_K": 20, "KDJ_D": 30, "KDJ_J": 0}
    }})";

// Both helpers start from a default object, so only the given reply shapes the result.
RynQzKLineInfo seriesFrom(const QByteArray &json)
{
    RynQzKLineInfo series;
    series.read(jsonFixture(json));
    return series;
}

RynQzKLineItem candleFrom(const QByteArray &json)
{
    RynQzKLineItem candle;
    candle.read(jsonFixture(json));
    return candle;
}

// A reply whose "list" holds an empty candle under each key.
QByteArray replyWithDates(const QStringList &dates)
{
    QJsonObject list;
    for (const QString &date : dates)
        list.insert(date, QJsonObject{{"end", 1.0}});
    const QJsonObject reply{{"status", 1}, {"fristDay", "2017-01-01"}, {"fristPrice", 1.0}, {"list", list}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

} // namespace

class TestRynQzKLineInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fresh candle has all seven averages at 0. A read where the key is absent gives -1 instead,
    // as the averages rows show.
    void defaults()
    {
        const RynQzKLineInfo series;
        QCOMPARE(series.fristDay, QString("1970-01-01"));
        QCOMPARE(series.fristPrice, 0.0);
        QVERIFY(series.list.isEmpty());

        const RynQzKLineItem candle;
        QCOMPARE(candle.readableDate, QString("1970-01-01"));
        for (double average : {candle.MA5, candle.MA10, candle.MA20, candle.MA30, candle.MA60,
                               candle.VOL5, candle.VOL10})
            QCOMPARE(average, 0.0);
    }

    // The keys come back in ascending date order.
    void series()
    {
        const RynQzKLineInfo series = seriesFrom(DayReply);
        QCOMPARE(series.fristDay, QString("2016-03-01"));
        QCOMPARE(series.fristPrice, 8.8);
        QCOMPARE(series.list.keys(), (QStringList{"2017-06-21", "2017-06-22"}));

        const RynQzKLineItem first = series.list.value("2017-06-21");
        QCOMPARE(first.readableDate, QString("2017-06-21"));
        QCOMPARE(first.before, 10.0);
        QCOMPARE(first.max, 10.6);
        QCOMPARE(first.min, 9.9);
        QCOMPARE(first.frist, 10.1);
        QCOMPARE(first.end, 10.5);
        QCOMPARE(first.MA60, 9.5);
        QCOMPARE(first.avg, 10.3);
        QCOMPARE(first.turnover, 0.5);
        QCOMPARE(first.amount, 51500.0);
        // qty is read from the string "5000".
        QCOMPARE(first.qty, 5000);
        QCOMPARE(first.VOL10, 4500.0);
        QCOMPARE(first.BAR, 0.08);
        QCOMPARE(first.KDJ_J, 95.0);

        const RynQzKLineItem second = series.list.value("2017-06-22");
        QCOMPARE(second.qty, 3000);
        // The young candle tells two cases apart: MA30 sent as null reads 0, while MA60 without a
        // key reads -1.
        QCOMPARE(second.MA30, 0.0);
        QCOMPARE(second.MA60, -1.0);
        QCOMPARE(second.amount, 30300.5);
    }

    // For each of the seven average keys there are four rows: absent gives -1, null gives 0, text
    // gives 0 because no string conversion is done, and a number is taken as it is.
    void averages_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<double>("expected");

        for (const char *key : {"MA5", "MA10", "MA20", "MA30", "MA60", "VOL5", "VOL10"}) {
            QTest::addRow("%s missing", key) << key << QJsonValue(QJsonValue::Undefined) << -1.0;
            QTest::addRow("%s null", key) << key << QJsonValue(QJsonValue::Null) << 0.0;
            QTest::addRow("%s text", key) << key << QJsonValue("12.5") << 0.0;
            QTest::addRow("%s number", key) << key << QJsonValue(12.5) << 12.5;
        }
    }

    // The test starts from the complete first candle, removes the one key, and puts the row's
    // value back unless it is Undefined, so only that key differs. The map then picks the member
    // named by the key.
    void averages()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(double, expected);
        QJsonObject json = jsonFixture(DayReply).value("list").toObject().value("2017-06-21").toObject();
        json.remove(key);
        if (!value.isUndefined())
            json.insert(key, value);
        RynQzKLineItem candle;
        candle.read(json);
        const QMap<QString, double> averages{{"MA5", candle.MA5}, {"MA10", candle.MA10},
                                             {"MA20", candle.MA20}, {"MA30", candle.MA30},
                                             {"MA60", candle.MA60}, {"VOL5", candle.VOL5},
                                             {"VOL10", candle.VOL10}};
        QCOMPARE(averages.value(key), expected);
    }

    // A candle that is no object keeps its key as its date. Plain fields read 0, but the averages
    // read -1 because none of their keys is present.
    void candleNotAnObject()
    {
        const RynQzKLineInfo series = seriesFrom(R"({"fristDay": "2017-01-01", "list": {"2017-06-21": 3}})");
        const RynQzKLineItem candle = series.list.value("2017-06-21");
        QCOMPARE(candle.readableDate, QString("2017-06-21"));
        QCOMPARE(candle.end, 0.0);
        QCOMPARE(candle.DIFF, 0.0);
        QCOMPARE(candle.MA5, -1.0);
        QCOMPARE(candle.VOL10, -1.0);
    }

    // qty accepts a digit string or a whole number. Other text and the fraction 12.5 read 0.
    void volume_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("qty");

        QTest::newRow("digit string") << QJsonValue("5000") << 5000;
        QTest::newRow("number") << QJsonValue(5000) << 5000;
        QTest::newRow("not a number") << QJsonValue("n/a") << 0;
        QTest::newRow("fraction") << QJsonValue(12.5) << 0;
    }

    void volume()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, qty);
        RynQzKLineItem candle;
        candle.read(QJsonObject{{"qty", value}});
        QCOMPARE(candle.qty, qty);
    }

    // Reading a reply without fristDay and fristPrice over a full series gives an empty day and 0,
    // not the "1970-01-01" default. When the reply does carry them, they are taken even though its
    // list is empty.
    void emptyReply()
    {
        RynQzKLineInfo series = seriesFrom(DayReply);
        series.read(jsonFixture(R"({"status": 1, "list": {}})"));
        QCOMPARE(series.fristDay, QString());
        QCOMPARE(series.fristPrice, 0.0);
        QVERIFY(series.list.isEmpty());

        series = seriesFrom(R"({"fristDay": "2016-03-01", "fristPrice": 8.8, "list": {}})");
        QCOMPARE(series.fristDay, QString("2016-03-01"));
        QCOMPARE(series.fristPrice, 8.8);
        QVERIFY(series.list.isEmpty());
    }

    // A candle that closes above its open is positive and one that closes below is not, whatever
    // the previous close. Only a flat candle looks at the previous close: it is positive when that
    // close is not higher.
    void rising_data()
    {
        QTest::addColumn<double>("open");
        QTest::addColumn<double>("close");
        QTest::addColumn<double>("previous");
        QTest::addColumn<bool>("positive");

        QTest::newRow("closed higher") << 10.0 << 11.0 << 12.0 << true;
        QTest::newRow("closed lower") << 11.0 << 10.0 << 9.0 << false;
        QTest::newRow("flat over a lower close") << 10.0 << 10.0 << 9.0 << true;
        QTest::newRow("flat over the same close") << 10.0 << 10.0 << 10.0 << true;
        QTest::newRow("flat under a higher close") << 10.0 << 10.0 << 11.0 << false;
    }

    void rising()
    {
        QFETCH(double, open);
        QFETCH(double, close);
        QFETCH(double, previous);
        QFETCH(bool, positive);
        RynQzKLineItem candle;
        candle.setFrist(open);
        candle.end = close;
        candle.before = previous;
        QCOMPARE(candle.isPositive(), positive);
    }

    // The same three values go to DIFF, DEA and BAR and to KDJ_K, KDJ_D and KDJ_J, so both pairs
    // of bounds are checked against one expectation.
    void indicatorBounds_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");

        // This is the smallest positive normal double. Each maximum starts there, so three
        // negatives or three zeros leave the maximum at this value.
        const double tiny = 2.2250738585072014e-308;
        QTest::newRow("all negative") << QList<double>{-0.3, -0.2, -0.1} << -0.3 << tiny;
        QTest::newRow("mixed") << QList<double>{0.12, -0.05, 0.3} << -0.05 << 0.3;
        QTest::newRow("all zero") << QList<double>{0, 0, 0} << 0.0 << tiny;
        QTest::newRow("kdj") << QList<double>{80, 70, 95} << 70.0 << 95.0;
        // Any comparison with NaN is false, so it never replaces a bound, and 0.1 and 0.2 decide.
        QTest::newRow("not a number passed over") << QList<double>{qQNaN(), 0.2, 0.1} << 0.1 << 0.2;
    }

    void indicatorBounds()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        RynQzKLineItem candle;
        candle.DIFF = values.at(0);
        candle.DEA = values.at(1);
        candle.BAR = values.at(2);
        candle.KDJ_K = values.at(0);
        candle.KDJ_D = values.at(1);
        candle.KDJ_J = values.at(2);
        QCOMPARE(candle.minMACD(), minimum);
        QCOMPARE(candle.maxMACD(), maximum);
        QCOMPARE(candle.minKDJ(), minimum);
        QCOMPARE(candle.maxKDJ(), maximum);
    }

    // The MACD minimum starts at 2147483647, so values from 3e9 up leave it there. The KDJ minimum
    // starts higher and reaches 1e300. A fresh candle's values are 0, so its KDJ minimum is 0.
    void indicatorStartValues()
    {
        const RynQzKLineItem huge = candleFrom(R"({"DIFF": 3e9, "DEA": 4e9, "BAR": 5e9,
                                                   "KDJ_K": 1e300, "KDJ_D": 2e300, "KDJ_J": 3e300})");
        QCOMPARE(huge.minMACD(), 2147483647.0);
        QCOMPARE(huge.maxMACD(), 5e9);
        QCOMPARE(huge.minKDJ(), 1e300);
        QCOMPARE(RynQzKLineItem().minKDJ(), 0.0);
    }

    // readStopDate keeps the candles dated on or before the stop date. The year is compared first,
    // then the month, then the day, so 2016-12-31 is kept and 2018-01-01 is dropped against
    // 2017-06-22.
    void stopDate_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QStringList>("kept");

        QTest::newRow("days") << QStringList{"2017-06-21", "2017-06-22", "2017-06-23", "2017-07-01"}
                              << "2017-06-22" << QStringList{"2017-06-21", "2017-06-22"};
        QTest::newRow("months") << QStringList{"2017-05-01", "2017-06-01", "2017-07-01"}
                                << "2017-06-22" << QStringList{"2017-05-01", "2017-06-01"};
        QTest::newRow("all before") << QStringList{"2016-12-30", "2017-01-06"}
                                    << "2017-06-22" << QStringList{"2016-12-30", "2017-01-06"};
        QTest::newRow("all after") << QStringList{"2017-06-23", "2018-01-01"}
                                   << "2017-06-22" << QStringList();
        QTest::newRow("year decides first") << QStringList{"2016-12-31", "2018-01-01"}
                                            << "2017-06-22" << QStringList{"2016-12-31"};
        // A key that is no date counts as earliest and is always kept. A stop that is no date
        // keeps no dated key.
        QTest::newRow("a key that is no date counts as earliest")
            << QStringList{"2017-06-21", "latest"} << "2017-06-22" << QStringList{"2017-06-21", "latest"};
        QTest::newRow("a stop that is no date keeps nothing dated")
            << QStringList{"2017-06-21"} << "someday" << QStringList();
    }

    // The first day and first price must come through readStopDate untouched, and every kept
    // candle must carry its key as its date.
    void stopDate()
    {
        QFETCH(QStringList, dates);
        QFETCH(QString, stop);
        QFETCH(QStringList, kept);
        RynQzKLineInfo series;
        series.readStopDate(jsonFixture(replyWithDates(dates)), stop);
        QCOMPARE(series.list.keys(), kept);
        QCOMPARE(series.fristDay, QString("2017-01-01"));
        QCOMPARE(series.fristPrice, 1.0);
        for (const QString &date : kept)
            QCOMPARE(series.list.value(date).readableDate, date);
    }

    // A plain read has no cutoff and keeps all four dates in order.
    void readKeepsEverything()
    {
        const QStringList dates{"2017-06-21", "2017-06-22", "2017-06-23", "2017-07-01"};
        QCOMPARE(seriesFrom(replyWithDates(dates)).list.keys(), dates);
    }

    void chartSetters()
    {
        RynQzKLineItem candle;
        candle.setReadableDate("2017-06-23");
        candle.setFrist(9.7);
        candle.setMin(9.6);
        QCOMPARE(candle.readableDate, QString("2017-06-23"));
        QCOMPARE(candle.frist, 9.7);
        QCOMPARE(candle.min, 9.6);
    }

    // Reading an empty object empties the series, while the copy still holds both candles and the
    // old first day.
    void copyIsIndependent()
    {
        RynQzKLineInfo series = seriesFrom(DayReply);
        const RynQzKLineInfo copy = series;
        series.read(QJsonObject());
        QCOMPARE(copy.list.size(), 2);
        QCOMPARE(copy.fristDay, QString("2016-03-01"));
    }

    void travelsAsMetaType()
    {
        // The round trip keeps the candles and the default date of a fresh candle.
        const QVariant value = QVariant::fromValue(seriesFrom(DayReply));
        QCOMPARE(value.value<RynQzKLineInfo>().list.size(), 2);
        QCOMPARE(QVariant::fromValue(RynQzKLineItem()).value<RynQzKLineItem>().readableDate,
                 QString("1970-01-01"));
    }
};

// Generates a console main for the slots. The moc include is needed for the Q_OBJECT class in this
// file.
QTEST_GUILESS_MAIN(TestRynQzKLineInfo)
#include "tst_rynqzklineinfo.moc"
