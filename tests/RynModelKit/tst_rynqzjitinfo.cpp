/*
 * Checks RynQzJitInfo, a per-minute price series keyed by "hh:mm", and its RynQzJitItem points.
 * seriesFrom sets the collection id before read, because the id, not the reply's own
 * "collectionID", becomes the stored number and decides whether averages are replaced by prices.
 * The tests cover how string and numeric fields are read, the price range and volume bound the
 * series derives, copies staying independent, and the item constructor and setters used when a
 * chart builds its own points.
 */
#include "jsonfixture.h"
#include "rynqzjitinfo.h"

#include <QtTest>

namespace {

// A "market/jit.html" reply: minute points keyed by "hh:mm". The second minute carries the
// types the server must not use for its keys (a numeric time, a fractional sum).
const QByteArray JitReply = R"({
    "status": 1, "collectionID": "1024", "close": 10.0,
    "list": {
        "09:31": {"qty": 3, "createTime": 1497922260, "price": 10.2, "avg": 10.3,
                  "amount": 30.6, "sum": 12.5},
        "09:30": {"qty": "120", "createTime": "1497922200", "price": 10.5, "avg": 10.4,
                  "amount": 1260.0, "sum": 120}
    }})";

// The order matters: setCollectionID must come before read, since an id of "-1" changes how read
// fills each point's average.
RynQzJitInfo seriesFrom(const QByteArray &json, const QString &id = "1024")
{
    RynQzJitInfo series;
    series.setCollectionID(id);
    series.read(jsonFixture(json));
    return series;
}

} // namespace

class TestRynQzJitInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Before any read, close is 1.0 and the range falls back to close times 1.1 and 0.9, giving
    // 1.1 and 0.9. maxQty is 0, but getMaxQty answers 5.
    void defaults()
    {
        const RynQzJitInfo series;
        QCOMPARE(series.collectionID, 0);
        QCOMPARE(series.close, 1.0);
        QCOMPARE(series.getHightestPrice(), 1.1);
        QCOMPARE(series.getLowestPrice(), 0.9);
        QCOMPARE(series.maxQty, 0);
        QCOMPARE(series.getMaxQty(), 5);
        QVERIFY(series.list.isEmpty());

        const RynQzJitItem point;
        QCOMPARE(point.readableTime, QString("09:30"));
        QCOMPARE(point.createTime, 0);
        QCOMPARE(point.price, 0.0);
        QCOMPARE(point.lastPrice, 0.0);
    }

    // The keys come back in ascending order although the reply lists 09:31 first.
    void points()
    {
        const RynQzJitInfo series = seriesFrom(JitReply);
        QCOMPARE(series.list.keys(), (QStringList{"09:30", "09:31"}));

        const RynQzJitItem first = series.list.value("09:30");
        QCOMPARE(first.readableTime, QString("09:30"));
        // qty reads both the string "120" and the number 3. createTime reads only from a string,
        // so the numeric one gives 0. sum reads the whole 120 but turns the fractional 12.5 into
        // 0.
        QCOMPARE(first.qty, 120);
        QCOMPARE(first.createTime, 1497922200);
        QCOMPARE(first.price, 10.5);
        QCOMPARE(first.avg, 10.4);
        QCOMPARE(first.amount, 1260.0);
        QCOMPARE(first.sum, 120);
        // Every point takes the series close as lastPrice.
        QCOMPARE(first.lastPrice, 10.0);

        const RynQzJitItem second = series.list.value("09:31");
        QCOMPARE(second.qty, 3);
        QCOMPARE(second.createTime, 0);
        QCOMPARE(second.sum, 0);
        QCOMPARE(second.lastPrice, 10.0);
    }

    // A point that is no object keeps its key as its time, and all its fields read 0. That zero
    // price then pulls the lowest price down to 0.
    void pointNotAnObjectReadsZero()
    {
        const RynQzJitInfo series = seriesFrom(R"({"close": 10, "list": {"10:00": 5}})");
        const RynQzJitItem point = series.list.value("10:00");
        QCOMPARE(point.readableTime, QString("10:00"));
        QCOMPARE(point.price, 0.0);
        QCOMPARE(point.qty, 0);
        QCOMPARE(series.getLowestPrice(), 0.0);
    }

    // Each row gives a reply, the id, the expected highest and lowest price, and the expected
    // getMaxQty.
    void extremes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<double>("highest");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<int>("maxQty");

        QTest::newRow("two minutes") << JitReply << "1024" << 10.5 << 10.2 << 120;
        // Without points the range falls back to the close: 2.0 gives 2.2 and 1.8. With no close
        // at all, the close reads 0, and so does the range.
        QTest::newRow("no list") << QByteArray(R"({"status": 1, "close": 2.0})") << "1024"
                                 << 2.0 * 1.1 << 2.0 * 0.9 << 5;
        QTest::newRow("empty list") << QByteArray(R"({"status": 1, "close": 2.0, "list": {}})") << "1024"
                                    << 2.0 * 1.1 << 2.0 * 0.9 << 5;
        QTest::newRow("list not an object") << QByteArray(R"({"close": 2.0, "list": [1, 2]})") << "1024"
                                            << 2.0 * 1.1 << 2.0 * 0.9 << 5;
        QTest::newRow("no close, no list") << QByteArray(R"({"status": 1})") << "1024" << 0.0 << 0.0 << 5;
        // Averages count as well as prices, so 10.6 and 10.1 set the bounds here.
        QTest::newRow("averages widen the range")
            << QByteArray(R"({"close": 10, "list": {"09:30": {"price": 10.2, "avg": 10.6},
                                                    "09:31": {"price": 10.3, "avg": 10.1}}})")
            << "1024" << 10.6 << 10.1 << 5;
        QTest::newRow("a minute of price 0 counts")
            << QByteArray(R"({"close": 10, "list": {"09:30": {"price": 10.2, "avg": 10.2},
                                                    "09:31": {"price": 0, "avg": 10.2}}})")
            << "1024" << 10.2 << 0.0 << 5;
        // The scan starts with the lowest at 10000000 and the highest at -10000000. With close 2e7
        // and every value above 1e7, the lowest stays at 10000000. The next row mirrors this for
        // the highest.
        QTest::newRow("all above the start value")
            << QByteArray(R"({"close": 2e7, "list": {"09:30": {"price": 2e7, "avg": 3e7}}})")
            << "1024" << 3e7 << 10000000.0 << 5;
        QTest::newRow("all below the start value")
            << QByteArray(R"({"close": -2e7, "list": {"09:30": {"price": -2e7, "avg": -3e7}}})")
            << "1024" << -10000000.0 << -3e7 << 5;
        // A non-empty list turns off the close fallback: the missing price and average read 0, so
        // both bounds are 0. The volume of 250 becomes the bound.
        QTest::newRow("volume 250") << QByteArray(R"({"close": 10, "list": {"09:30": {"qty": "250"}}})")
                                    << "1024" << 0.0 << 0.0 << 250;
        // With id "-1" the averages are replaced by the prices, so only 3010 and 2990 decide the
        // range.
        QTest::newRow("index: averages are the prices")
            << QByteArray(R"({"close": 3000, "list": {"09:30": {"price": 3010, "avg": 3100},
                                                      "09:31": {"price": 2990, "avg": 2000}}})")
            << "-1" << 3010.0 << 2990.0 << 5;
    }

    void extremes()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, id);
        QFETCH(double, highest);
        QFETCH(double, lowest);
        QFETCH(int, maxQty);
        const RynQzJitInfo series = seriesFrom(json, id);
        QCOMPARE(series.getHightestPrice(), highest);
        QCOMPARE(series.getLowestPrice(), lowest);
        QCOMPARE(series.getMaxQty(), maxQty);
    }

    void indexPointsCarryTheirPriceAsAverage()
    {
        const RynQzJitInfo index = seriesFrom(JitReply, "-1");
        QCOMPARE(index.collectionID, -1);
        for (const RynQzJitItem &point : index.list)
            QCOMPARE(point.avg, point.price);
        // Under the ordinary id, the same reply keeps its own average of 10.4.
        QCOMPARE(seriesFrom(JitReply).list.value("09:30").avg, 10.4);
    }

    // The id is read as a whole integer. Text, a fraction or an empty string gives 0.
    void collectionID_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("number");

        QTest::newRow("whole") << "1024" << 1024;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("not a number") << "A01" << 0;
        QTest::newRow("fraction") << "10.5" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void collectionID()
    {
        QFETCH(QString, id);
        QFETCH(int, number);
        RynQzJitInfo series;
        series.setCollectionID(id);
        series.read(jsonFixture(JitReply));
        QCOMPARE(series.collectionID, number);
    }

    // A maxQty set before read survives when the reply's largest volume (120) is smaller, so read
    // only ever raises it.
    void readOnlyRaisesTheVolume()
    {
        RynQzJitInfo series;
        series.maxQty = 300;
        series.read(jsonFixture(JitReply));
        QCOMPARE(series.getMaxQty(), 300);
    }

    // Reading a reply without a list empties the series, while the copy keeps both points, their
    // lastPrice and the old close.
    void copyKeepsThePoints()
    {
        RynQzJitInfo series = seriesFrom(JitReply);
        const RynQzJitInfo copy = series;
        series.read(jsonFixture(R"({"close": 5})"));
        QVERIFY(series.list.isEmpty());
        QCOMPARE(copy.list.size(), 2);
        QCOMPARE(copy.list.value("09:31").lastPrice, 10.0);
        QCOMPARE(copy.close, 10.0);
    }

    void chartBuildsItsOwnPoints()
    {
        // The constructor arguments are time, createTime, price, avg, qty, amount and sum. sum
        // becomes an integer by truncating toward zero, so 7.99 gives 7 and -2.9 gives -2.
        // lastPrice is not set and stays 0.
        RynQzJitItem point("11:30", 1497929400, 10.1, 10.05, 7, 70.7, 7.99);
        QCOMPARE(point.readableTime, QString("11:30"));
        QCOMPARE(point.createTime, 1497929400);
        QCOMPARE(point.price, 10.1);
        QCOMPARE(point.avg, 10.05);
        QCOMPARE(point.qty, 7);
        QCOMPARE(point.amount, 70.7);
        QCOMPARE(point.sum, 7);
        QCOMPARE(point.lastPrice, 0.0);
        QCOMPARE(RynQzJitItem("09:30", 0, 0, 0, 0, 0, -2.9).sum, -2);

        point.setReadableTime("13:00");
        point.setCreateTime(1497934800);
        point.setQty(0);
        point.setPrice(9.9);
        point.setAvg(9.95);
        point.setAmount(0);
        point.setLastPrice(10);
        QCOMPARE(point.readableTime, QString("13:00"));
        QCOMPARE(point.createTime, 1497934800);
        QCOMPARE(point.qty, 0);
        QCOMPARE(point.price, 9.9);
        QCOMPARE(point.avg, 9.95);
        QCOMPARE(point.lastPrice, 10.0);

        // read leaves the time text and the previous close to the series.
        point.read(jsonFixture(R"({"price": 9.8})"));
        QCOMPARE(point.readableTime, QString("13:00"));
        QCOMPARE(point.lastPrice, 10.0);
        // avg is absent from the object and reads 0, so read resets the fields the object lacks.
        QCOMPARE(point.avg, 0.0);
    }

    void travelsAsMetaType()
    {
        // The round trip keeps the points and the default time of a fresh item.
        const QVariant value = QVariant::fromValue(seriesFrom(JitReply));
        QCOMPARE(value.value<RynQzJitInfo>().list.size(), 2);
        QCOMPARE(QVariant::fromValue(RynQzJitItem()).value<RynQzJitItem>().readableTime, QString("09:30"));
    }
};

// Generates a console main for the slots. The moc include is needed for the Q_OBJECT class in this
// file.
QTEST_GUILESS_MAIN(TestRynQzJitInfo)
#include "tst_rynqzjitinfo.moc"
