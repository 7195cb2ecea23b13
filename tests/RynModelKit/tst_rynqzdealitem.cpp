/*
 * Checks RynQzDealItem, one trade from a latest-deals reply, built from a JSON element and a
 * reference price. dealAt picks an element of the LatestDeals list and constructs the item, and
 * each test then reads its members or asks for a column's text and colour id. The tests pin how
 * quantity and type strings are read, how the trend follows price against reference, how the four
 * table columns are rendered and coloured, how the headers read, and how prices keep two exact
 * decimals.
 */
#include "jsonfixture.h"
#include "rynqzdealitem.h"

#include <QtTest>

namespace {

// A "market/latest-list.html" reply; quantities and types come as strings.
const QByteArray LatestDeals = R"({
    "status": 1, "collectionID": "1024",
    "list": [
        {"qty": "12", "type": "1", "price": 10.5, "time": "14:59:58"},
        {"qty": "3", "type": "2", "price": 10.0, "time": "14:59:59"},
        {"qty": "40", "type": "0", "price": 9.5, "time": "15:00:00"},
        {"qty": 5, "type": 1, "price": 0, "time": ""}
    ]})";

// These are the colour ids the cells are compared against. They must equal the ids that
// displayColorIdForModelUse returns.
const int White = 3;
const int Red = 7;
const int Green = 8;

// With the default reference of 10.0, deal 0 (10.5) is above it, deal 1 (10.0) is equal and deal 2
// (9.5) is below. Deal 3 sends qty and type as JSON numbers.
RynQzDealItem dealAt(int index, double reference = 10.0)
{
    const QJsonObject element = jsonFixture(LatestDeals).value("list").toArray().at(index).toObject();
    return RynQzDealItem(element, reference);
}

} // namespace

class TestRynQzDealItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Column 0 is the time, 1 the price, 2 the quantity and 3 the trade type.
    void cells_data()
    {
        QTest::addColumn<int>("deal");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("colour");

        QTest::newRow("buy: time") << 0 << 0 << "14:59:58" << White;
        // The price colour follows the trend: above the reference is red, equal is white and below
        // is green.
        QTest::newRow("buy: price above reference") << 0 << 1 << "10.50" << Red;
        // The quantity colour follows the type: type 1 is red, types 2 and 0 are green.
        QTest::newRow("buy: quantity") << 0 << 2 << "12" << Red;
        QTest::newRow("buy: type") << 0 << 3 << "主动买" << Red;
        QTest::newRow("sell: price at reference") << 1 << 1 << "10.00" << White;
        QTest::newRow("sell: quantity") << 1 << 2 << "3" << Green;
        // The type column is red for every type, sells included.
        QTest::newRow("sell: type stays red") << 1 << 3 << "主动卖" << Red;
        QTest::newRow("type 0: price below reference") << 2 << 1 << "9.50" << Green;
        // Type 0 is displayed as a sell, the same as type 2.
        QTest::newRow("type 0 is a sell") << 2 << 3 << "主动卖" << Red;
        QTest::newRow("type 0: quantity") << 2 << 2 << "40" << Green;
        // Numeric qty and type read as 0. A zero quantity is shown as "--" in white.
        QTest::newRow("numbers: quantity reads 0") << 3 << 2 << "--" << White;
        QTest::newRow("numbers: type reads 0") << 3 << 3 << "主动卖" << Red;
        // A price of 0 against the reference of 10 counts as below, so it is green, and it is
        // still printed with two decimals.
        QTest::newRow("zero price shows as it is") << 3 << 1 << "0.00" << Green;
        QTest::newRow("empty time stays empty") << 3 << 0 << "" << White;
        // Columns outside 0 to 3 give empty text and colour id 0.
        QTest::newRow("column 4") << 0 << 4 << "" << 0;
        QTest::newRow("column -1") << 0 << -1 << "" << 0;
    }

    void cells()
    {
        QFETCH(int, deal);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(int, colour);
        const RynQzDealItem item = dealAt(deal);
        QCOMPARE(item.displayDataForModelUse(column), text);
        QCOMPARE(item.displayColorIdForModelUse(column), colour);
    }

    // A rise gives trend 2, equal gives 0 and a fall gives -1. With a reference of 0, any positive
    // price counts as a rise, while 0 itself stays equal.
    void trend_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("reference");
        QTest::addColumn<int>("trend");

        QTest::newRow("above") << 10.5 << 10.0 << 2;
        QTest::newRow("equal") << 10.0 << 10.0 << 0;
        QTest::newRow("below") << 9.5 << 10.0 << -1;
        QTest::newRow("no reference: every positive price rises") << 0.01 << 0.0 << 2;
        QTest::newRow("zero against no reference") << 0.0 << 0.0 << 0;
    }

    void trend()
    {
        QFETCH(double, price);
        QFETCH(double, reference);
        QFETCH(int, trend);
        RynQzDealItem item;
        // read refills a default item with a new element and reference, so the trend is worked out
        // again for each row.
        item.read(QJsonObject{{"qty", "1"}, {"type", "1"}, {"price", price}, {"time", "10:00:00"}}, reference);
        QCOMPARE(item.trend, trend);
    }

    void members()
    {
        const RynQzDealItem buy = dealAt(0);
        QCOMPARE(buy.qty, 12);
        QCOMPARE(buy.type, 1);
        QCOMPARE(buy.price, 10.5);
        QCOMPARE(buy.time, QString("14:59:58"));
        QCOMPARE(buy.trend, 2);

        // Deal 3 sends qty and type as numbers, and both members read 0.
        const RynQzDealItem numbers = dealAt(3);
        QCOMPARE(numbers.qty, 0);
        QCOMPARE(numbers.type, 0);

        const RynQzDealItem fresh;
        QCOMPARE(fresh.qty, 0);
        QCOMPARE(fresh.trend, 0);
        QCOMPARE(fresh.time, QString());
    }

    // Each row gives a price and its two-decimal text.
    void priceKeepsItsCents_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("text");

        // Through single precision these would show 300000.00 and 0.16.
        QTest::newRow("large price") << 300000.01 << "300000.01";
        QTest::newRow("price as large as an amount") << 12345678.91 << "12345678.91";
        // 0.155 has no exact binary form and is stored slightly below it, so rounding to cents
        // gives 0.15.
        QTest::newRow("half cent below") << 0.155 << "0.15";
        // The sign is kept, and the value is padded to two decimals: -3.1 becomes "-3.10".
        QTest::newRow("negative") << -3.1 << "-3.10";
    }

    void priceKeepsItsCents()
    {
        QFETCH(double, price);
        QFETCH(QString, text);
        // The element has no time, and the reference of 1.0 only decides the colour, not the text
        // checked here.
        const RynQzDealItem item(QJsonObject{{"qty", "1"}, {"type", "1"}, {"price", price}}, 1.0);
        QCOMPARE(item.displayDataForModelUse(1), text);
    }

    void headers()
    {
        QCOMPARE(RynQzDealItem::dataCountForModelUse(), 4);
        // The header texts must keep their leading and trailing blanks exactly, as in "  时间" and
        // "成交量 ".
        QCOMPARE(RynQzDealItem::headerListForModelUse(),
                 (QStringList{"  时间", "成交价格", "成交量 ", "成交类型"}));
    }

    // The round trip must keep the members: deal 1 still has type 2.
    void travelsAsMetaType()
    {
        const QVariant value = QVariant::fromValue(dealAt(1));
        QCOMPARE(value.value<RynQzDealItem>().type, 2);
    }
};

// Generates a console main for the slots. The moc include is needed for the Q_OBJECT class in this
// file.
QTEST_GUILESS_MAIN(TestRynQzDealItem)
#include "tst_rynqzdealitem.moc"
