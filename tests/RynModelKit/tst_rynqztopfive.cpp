/*
 * Checks RynQzTopFive, the quote with up to five ask and bid levels. It reads trade replies and
 * checks the panel text from getPropertyString, the level lists sell_top and buy_top, their
 * getters and legality. quoteWith lays changed keys over QuoteReply, and quoteFrom reads into a
 * fresh quote. Level prices and counts arrive as strings, so several cases send numbers to show
 * that those read as 0. Other tests show that read replaces every field, that removeUnLegal
 * empties both sides and that copies are independent.
 */
#include "jsonfixture.h"
#include "rynqztopfive.h"

#include <QtTest>

namespace {

// A "collection/trade.html" reply as the access manager hands it on (with the keys it adds).
// Slashes are escaped as the server's encoder does.
const QByteArray QuoteReply = R"({
    "status": 1, "collectionID": "1024", "code": "A01", "name": "青花瓷瓶",
    "sell_top": [{"price": "10.20", "count": "5"}, {"price": "10.30", "count": "8"}],
    "buy_top": [{"price": "10.10", "count": "3"}, {"price": "10.00", "count": "7"},
                {"price": "9.90", "count": "1"}, {"price": "9.80", "count": "2"},
                {"price": "9.70", "count": "4"}],
    "latest": 10.15, "rate": 1.5, "priceLimit": 9.14, "upperLimitPrice": 11.17,
    "beforePrice": 10.0, "serverPrefix": "http:\/\/127.0.0.1:8080\/", "FromSellBuy": false})";

QByteArray quoteWith(const QByteArray &changes)
{
    return jsonFixtureWith(QuoteReply, changes);
}

RynQzTopFive quoteFrom(const QByteArray &json)
{
    RynQzTopFive quote;
    quote.read(jsonFixture(json));
    return quote;
}

} // namespace

class TestRynQzTopFive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panel_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");

        // Panel order is name, code and index 2, then ask levels 5 down to 1 as price and count
        // pairs (3 to 12), bid levels 1 to 5 (13 to 22), previous close, latest, change, rate,
        // upper limit and lower limit. The reply has only two ask levels, so indexes 3 to 8 show
        // "--".
        const QStringList full = {"青花瓷瓶", "A01", "--",
                                  "--", "--", "--", "--", "--", "--", "10.30", "8", "10.20", "5",
                                  "10.10", "3", "10.00", "7", "9.90", "1", "9.80", "2", "9.70", "4",
                                  "10.00", "10.15", "0.15", "+1.50%", "11.17", "9.14"};
        for (int index = 0; index < full.size(); ++index)
            QTest::addRow("quote, index %d", index) << QuoteReply << index << full.at(index);
        QTest::newRow("index 29") << QuoteReply << 29 << "--";
        QTest::newRow("index -1") << QuoteReply << -1 << "--";

        // A level whose price and count are JSON numbers reads as 0 and shows "--".
        const QByteArray numericLevel = quoteWith(R"({"sell_top": [{"price": 10.2, "count": 5}]})");
        QTest::newRow("level sent as numbers: price") << numericLevel << 11 << "--";
        QTest::newRow("level sent as numbers: count") << numericLevel << 12 << "--";

        // A latest of 0 makes latest, change and rate show "--", while the previous close still
        // prints.
        const QByteArray noLatest = quoteWith(R"({"latest": 0, "beforePrice": 9.5})");
        QTest::newRow("no latest: latest") << noLatest << 24 << "--";
        QTest::newRow("no latest: change") << noLatest << 25 << "--";
        QTest::newRow("no latest: rate") << noLatest << 26 << "--";
        QTest::newRow("no latest: previous close") << noLatest << 23 << "9.50";

        const QByteArray flat = quoteWith(R"({"latest": 9.5, "beforePrice": 9.5, "rate": 0})");
        QTest::newRow("flat: real zero change") << flat << 25 << "0.00";
        QTest::newRow("flat: real zero rate") << flat << 26 << "0.00%";
        // Unlike the market row, the change here keeps its minus sign: 9.0 - 9.5 shows -0.50.
        const QByteArray falling = quoteWith(R"({"latest": 9.0, "beforePrice": 9.5, "rate": -5.26})");
        QTest::newRow("falling change keeps its sign") << falling << 25 << "-0.50";
        QTest::newRow("falling rate") << falling << 26 << "-5.26%";
        QTest::newRow("rising rate") << quoteWith(R"({"rate": 1.25})") << 26 << "+1.25%";
        // A zero upper limit shows "--", while an empty name stays an empty string rather than
        // "--".
        QTest::newRow("no upper limit") << quoteWith(R"({"upperLimitPrice": 0})") << 27 << "--";
        QTest::newRow("empty name stays empty") << quoteWith(R"({"name": ""})") << 0 << "";
        // Through single precision 300000.01 would come out as 300000.00.
        const QByteArray dear = quoteWith(R"({"latest": 300000.01, "beforePrice": 300000})");
        // 300000.01 - 300000 prints as 0.01, which needs doubles on both sides.
        QTest::newRow("latest keeps its cents") << dear << 24 << "300000.01";
        QTest::newRow("change keeps its cents") << dear << 25 << "0.01";
        // Levels come as strings; a float would make every one of them 300000.00.
        const QByteArray dearLevels = quoteWith(R"({
            "sell_top": [{"price": "300000.02", "count": "1"}, {"price": "300000.03", "count": "1"},
                         {"price": "300000.04", "count": "1"}, {"price": "300000.05", "count": "1"},
                         {"price": "300000.06", "count": "1"}],
            "buy_top": [{"price": "300000.01", "count": "1"}],
            "upperLimitPrice": 12345678.91, "priceLimit": 300000.01, "beforePrice": 300000.01})");
        // Index 3 is the fifth ask, 11 is the first ask and 13 is the first bid.
        QTest::newRow("ask level 5 keeps its cents") << dearLevels << 3 << "300000.06";
        QTest::newRow("ask level 1 keeps its cents") << dearLevels << 11 << "300000.02";
        QTest::newRow("bid level 1 keeps its cents") << dearLevels << 13 << "300000.01";
        QTest::newRow("previous close keeps its cents") << dearLevels << 23 << "300000.01";
        QTest::newRow("upper limit keeps its cents") << dearLevels << 27 << "12345678.91";
        QTest::newRow("lower limit keeps its cents") << dearLevels << 28 << "300000.01";
    }

    void panel()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, index);
        QFETCH(QString, text);
        QCOMPARE(quoteFrom(json).getPropertyString(index), text);
    }

    // chg is latest minus beforePrice (10.15 - 10.0). A level-5 getter gives 0 when its side has
    // fewer than five levels, as sell_top has two here.
    void members()
    {
        const RynQzTopFive quote = quoteFrom(QuoteReply);
        QCOMPARE(quote.collectionID, QString("1024"));
        QCOMPARE(quote.sell_top.size(), 2);
        QCOMPARE(quote.buy_top.size(), 5);
        QCOMPARE(quote.chg, 10.15 - 10.0);
        QCOMPARE(quote.getSell1Price(), 10.2);
        QCOMPARE(quote.getSell1Count(), 5);
        QCOMPARE(quote.getBuy1Price(), 10.1);
        QCOMPARE(quote.getBuy1Count(), 3);
        QCOMPARE(quote.getSell5Price(), 0.0f);
        QCOMPARE(quote.getBuy5Price(), 9.7);

        QCOMPARE(quoteFrom(quoteWith(R"({"collectionID": 1024})")).collectionID, QString("1024"));
        // With latest at 0, chg is 0 rather than 0 - 9.5.
        QCOMPARE(quoteFrom(quoteWith(R"({"latest": 0, "beforePrice": 9.5})")).chg, 0.0);

        // Numeric level fields still create a level, with price 0 and count 0.
        const RynQzTopFive numeric = quoteFrom(quoteWith(R"({"sell_top": [{"price": 10.2, "count": 5}]})"));
        QCOMPARE(numeric.sell_top.size(), 1);
        QCOMPARE(numeric.sell_top.first().price, 0.0f);
        QCOMPARE(numeric.sell_top.first().count, 0);
    }

    // The level 1 and level 5 getters return the parsed doubles unchanged.
    void gettersKeepTheirCents()
    {
        const RynQzTopFive quote = quoteFrom(quoteWith(R"({
            "sell_top": [{"price": "300000.02", "count": "1"}, {"price": "1", "count": "1"},
                         {"price": "1", "count": "1"}, {"price": "1", "count": "1"},
                         {"price": "12345678.91", "count": "1"}],
            "buy_top": [{"price": "300000.01", "count": "1"}, {"price": "1", "count": "1"},
                        {"price": "1", "count": "1"}, {"price": "1", "count": "1"},
                        {"price": "300000.01", "count": "1"}]})"));
        QCOMPARE(quote.getSell1Price(), 300000.02);
        QCOMPARE(quote.getBuy1Price(), 300000.01);
        QCOMPARE(quote.getSell5Price(), 12345678.91);
        QCOMPARE(quote.getBuy5Price(), 300000.01);
        // A cent apart is not crossed; as floats both would be 300000.0.
        QVERIFY(quote.isLegal());
    }

    // A sixth level is kept in the list but not shown: getSell5Price and indexes 3 and 4 use the
    // fifth level, 10.60 with count 9.
    void everyLevelIsKept()
    {
        const RynQzTopFive quote = quoteFrom(quoteWith(R"({"sell_top": [
            {"price": "10.20", "count": "1"}, {"price": "10.30", "count": "1"},
            {"price": "10.40", "count": "1"}, {"price": "10.50", "count": "1"},
            {"price": "10.60", "count": "9"}, {"price": "10.70", "count": "1"}]})"));
        QCOMPARE(quote.sell_top.size(), 6);
        QCOMPARE(quote.getSell5Price(), 10.6);
        QCOMPARE(quote.getPropertyString(3), QString("10.60"));
        QCOMPARE(quote.getPropertyString(4), QString("9"));
    }

    void missingSidesAreEmpty()
    {
        // A side that is not an array, here a string or an object, reads as empty, and the getters
        // then give 0.
        const RynQzTopFive quote = quoteFrom(quoteWith(R"({"sell_top": "none", "buy_top": {}})"));
        QVERIFY(quote.sell_top.isEmpty());
        QVERIFY(quote.buy_top.isEmpty());
        QCOMPARE(quote.getSell1Price(), 0.0f);
        QCOMPARE(quote.getBuy1Count(), 0);
        QCOMPARE(quote.getBuy5Price(), 0.0f);
    }

    // Legality compares the first bid with the first ask. A bid at or above a nonzero ask is
    // illegal; an empty ask side, an ask of 0.00 or an ask sent as a number (which reads as 0)
    // leaves the quote legal.
    void legality_data()
    {
        QTest::addColumn<QByteArray>("sides");
        QTest::addColumn<bool>("legal");

        QTest::newRow("normal") << QByteArray(R"({})") << true;
        QTest::newRow("crossed")
            << QByteArray(R"({"buy_top": [{"price": "10.00", "count": "1"}],
                              "sell_top": [{"price": "9.90", "count": "1"}]})") << false;
        QTest::newRow("bid at ask")
            << QByteArray(R"({"buy_top": [{"price": "10.00", "count": "1"}],
                              "sell_top": [{"price": "10.00", "count": "1"}]})") << false;
        QTest::newRow("bids without asks")
            << QByteArray(R"({"buy_top": [{"price": "10.00", "count": "1"}], "sell_top": []})") << true;
        QTest::newRow("ask of no price")
            << QByteArray(R"({"buy_top": [{"price": "10.00", "count": "1"}],
                              "sell_top": [{"price": "0.00", "count": "1"}]})") << true;
        QTest::newRow("ask sent as number reads no price")
            << QByteArray(R"({"buy_top": [{"price": "10.00", "count": "1"}],
                              "sell_top": [{"price": 9.9, "count": 1}]})") << true;
        QTest::newRow("neither side") << QByteArray(R"({"buy_top": [], "sell_top": []})") << true;
    }

    void legality()
    {
        QFETCH(QByteArray, sides);
        QFETCH(bool, legal);
        RynQzTopFive quote = quoteFrom(quoteWith(sides));
        QCOMPARE(quote.isLegal(), legal);

        // removeUnLegal empties both sides in every case, so all level indexes 3 to 22 show "--",
        // yet latest still prints 10.15.
        quote.removeUnLegal();
        QVERIFY(quote.isLegal());
        QVERIFY(quote.sell_top.isEmpty());
        QVERIFY(quote.buy_top.isEmpty());
        for (int index = 3; index <= 22; ++index)
            QCOMPARE(quote.getPropertyString(index), QString("--"));
        QCOMPARE(quote.getPropertyString(24), QString("10.15"));
    }

    // read resets the fields the object lacks (levels, name, latest) instead of keeping them,
    // while the copy taken before keeps its two asks and its name.
    void readReplacesTheLevels()
    {
        RynQzTopFive quote = quoteFrom(QuoteReply);
        const RynQzTopFive copy = quote;
        quote.read(jsonFixture(R"({"collectionID": 7})"));
        QVERIFY(quote.sell_top.isEmpty());
        QCOMPARE(quote.name, QString());
        QCOMPARE(quote.latest, 0.0);
        QCOMPARE(copy.sell_top.size(), 2);
        QCOMPARE(copy.name, QString("青花瓷瓶"));
    }

    void travelsAsMetaType()
    {
        const QVariant value = QVariant::fromValue(quoteFrom(QuoteReply));
        QCOMPARE(value.value<RynQzTopFive>().getBuy1Count(), 3);
        // RynQzTopFiveLevel travels in a QVariant on its own; a default level has count 0.
        const QVariant level = QVariant::fromValue(RynQzTopFiveLevel());
        QCOMPARE(level.value<RynQzTopFiveLevel>().count, 0);
    }
};

QTEST_GUILESS_MAIN(TestRynQzTopFive)
#include "tst_rynqztopfive.moc"
