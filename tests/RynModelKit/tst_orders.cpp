/*
 * Checks how the order rows read server JSON and what they show as table cells: open orders
 * (RynQzRevokeItem), order-query entrusts (RynQzEntrustItem) and orders parked by the client
 * (RynQzTradeItem). Each data row is a JSON string passed through parse and read into an item. The
 * test then compares either the item's fields or its cell texts with the row's expected columns.
 * Cell tests also check that index -1 gives an empty string and that the header lists line up with
 * the cell indexes. Parked orders are checked for an MD5 id derived from their creation time, so
 * those tests depend on the system clock.
 */
#include "rynqzentrustitem.h"
#include "rynqzrevokeitem.h"
#include "rynqztradeitem.h"

#include "jsonfixture.h"
#include "recordcells.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QVariant>
#include <QtTest>

// Open orders (revoke.html), parked orders built by the client, and the entrusts of the
// order queries (myaccount/entrust.html, myaccount/his-entrust.html).
class TestOrders : public QObject
{
    Q_OBJECT

private:
    // Converts the fixture text to UTF-8 bytes before jsonFixture, so the non-ASCII names in the
    // fixtures are passed as UTF-8.
    static QJsonObject parse(const QString &json)
    {
        return jsonFixture(json.toUtf8());
    }

private Q_SLOTS:
    // Registers both read-only item types and round-trips a parked order through QVariant. The id
    // and code coming back equal shows that the stored value holds both fields.
    void metaTypes()
    {
        QVERIFY(qRegisterMetaType<RynQzRevokeItem>() != QMetaType::UnknownType);
        QVERIFY(qRegisterMetaType<RynQzEntrustItem>() != QMetaType::UnknownType);
        RynQzTradeItem order;
        order.code = "600105";
        const QVariant value = QVariant::fromValue(order);
        QCOMPARE(value.value<RynQzTradeItem>().id, order.id);
        QCOMPARE(value.value<RynQzTradeItem>().code, QString("600105"));
    }

    // Frozen money: what a buy order still holds back; a sell order holds goods instead.
    void revokeRead_data()
    {
        // The typeID, count and collectionID columns show which JSON kinds each field accepts. The
        // two freeze columns hold the amounts derived from them.
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("typeID");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("alcount");
        QTest::addColumn<int>("collectionID");
        QTest::addColumn<double>("freezeMoney");
        QTest::addColumn<double>("freezePoundage");

        // Sell row: freezePoundage is poundage minus alpoundage, 3 - 1.2 = 1.8. freezeMoney stays
        // 0 because typeID is 2.
        QTest::newRow("sell freezes no money")
            << R"({"typeID":"2","money":1000,"almoney":400,"poundage":3,"alpoundage":1.2,
                   "count":"10","alcount":4,"collectionID":1203})"
            << 2 << 10 << 4 << 1203 << 0.0 << 1.8;
        // Buy row: freezeMoney is money minus almoney, 1000 - 400 = 600. The collectionID string
        // "1203" reads the same as the number 1203 in the row above.
        QTest::newRow("buy freezes the rest")
            << R"({"typeID":"1","money":1000,"almoney":400,"poundage":3,"alpoundage":1.2,
                   "count":"10","alcount":4,"collectionID":"1203"})"
            << 1 << 10 << 4 << 1203 << 600.0 << 1.8;
        // typeID must be a JSON string, so the number 2 reads 0. A typeID of 0 still freezes 1000
        // - 400 = 600, like a buy. With no poundage keys, freezePoundage is 0 - 0.
        QTest::newRow("typeID as number reads 0, frozen as a buy")
            << R"({"typeID":2,"money":1000,"almoney":400})" << 0 << 0 << 0 << 0 << 600.0 << 0.0;
        // count is read only from a string and alcount only from a number, so with the kinds
        // swapped both read 0.
        QTest::newRow("count as number, alcount as text")
            << R"({"count":10,"alcount":"4"})" << 0 << 0 << 0 << 0 << 0.0 << 0.0;
        // A collectionID string that is not a number reads 0.
        QTest::newRow("collection id text abc") << R"({"collectionID":"abc"})"
                                                << 0 << 0 << 0 << 0 << 0.0 << 0.0;
    }
    void revokeRead()
    {
        QFETCH(QString, json);
        RynQzRevokeItem item;
        item.read(parse(json));
        QTEST(item.getTypeID(), "typeID");
        QTEST(item.count, "count");
        QTEST(item.alcount, "alcount");
        QTEST(item.getCollectionID(), "collectionID");
        QTEST(item.freezeMoney, "freezeMoney");
        QTEST(item.freezePoundage, "freezePoundage");
    }

    void revokeCells_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");

        // Cells follow the header order. Index 0 is the empty check cell, followed by
        // collectionID, itemNo, code, name, direction, price, count, alcount, money and almoney.
        // Next come the frozen money 1055 - 422 = 633.00, poundage, alpoundage, the frozen
        // poundage 3.17 - 1.27 = 1.90, createTime and two empty cells. All amounts show two
        // decimals.
        QTest::newRow("open buy order")
            << R"({"code":"600105","name":"青花瓷瓶","itemNo":"E20170623000123",
                   "collectionID":1203,"count":"10","alcount":4,"money":1055,"almoney":422,
                   "poundage":3.17,"alpoundage":1.27,"price":105.5,"typeID":"1",
                   "createTime":"2017-06-23 09:30:05"})"
            << QStringList{"", "1203", "E20170623000123", "600105", "青花瓷瓶", "买入", "105.50",
                           "10", "4", "1055.00", "422.00", "633.00", "3.17", "1.27", "1.90",
                           "2017-06-23 09:30:05", "", ""};
        // A numeric itemNo is shown with all its digits rather than in exponent form. A sell shows
        // 0.00 frozen money but still freezes poundage: 1.15 - 0 = 1.15.
        QTest::newRow("open sell order, order number as number")
            << R"({"code":"600106","name":"铜镜","itemNo":20170623000124,"collectionID":"1204",
                   "count":"5","alcount":0,"money":382,"almoney":0,"poundage":1.15,
                   "alpoundage":0,"price":76.4,"typeID":"2","createTime":"2017-06-23 10:01:00"})"
            << QStringList{"", "1204", "20170623000124", "600106", "铜镜", "卖出", "76.40", "5",
                           "0", "382.00", "0.00", "0.00", "1.15", "0.00", "1.15",
                           "2017-06-23 10:01:00", "", ""};
        // The frozen money is the difference of the server's amounts, taken in double.
        QTest::newRow("large buy keeps frozen cents")
            << R"({"typeID":"1","money":100000.01,"almoney":0.02,"poundage":300.03,
                   "alpoundage":0.01,"price":100000.01,"count":"1"})"
            << QStringList{"", "0", "", "", "", "买入", "100000.01", "1", "0", "100000.01",
                           "0.02", "99999.99", "300.03", "0.01", "300.02", "", "", ""};
        // A float would show 300000.00 and 12345679.00 here.
        QTest::newRow("large price and amount keep their cents")
            << R"({"typeID":"1","money":12345678.91,"almoney":300000.01,"poundage":37037.04,
                   "alpoundage":900,"price":300000.01,"count":"41","alcount":1})"
            << QStringList{"", "0", "", "", "", "买入", "300000.01", "41", "1", "12345678.91",
                           "300000.01", "12045678.90", "37037.04", "900.00", "36137.04", "", "",
                           ""};
        // With no fields at all, collectionID shows 0 and the direction falls back to the buy
        // label. Every amount shows 0.00 and the text cells stay empty.
        QTest::newRow("empty object")
            << "{}" << QStringList{"", "0", "", "", "", "买入", "0.00", "0", "0", "0.00", "0.00",
                                   "0.00", "0.00", "0.00", "0.00", "", "", ""};
    }
    void revokeCells()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        RynQzRevokeItem item;
        item.read(parse(json));
        // 18 is one more than the 17 headers, and the expected lists hold empty strings at indexes
        // 16 and 17.
        QCOMPARE(modelCells(item, 18), expected);
        // A negative index yields an empty string.
        QCOMPARE(item.displayDataForModelUse(-1), QString());
    }

    void revokeHeadersAndCheck()
    {
        // Header 0 is the check column and header 11 the frozen money, the same indexes as those
        // cells in revokeCells. The last header is empty.
        const QStringList headers = RynQzRevokeItem::headerListForModelUse();
        QCOMPARE(headers.size(), 17);
        QCOMPARE(RynQzRevokeItem::dataCountForModelUse(), 17);
        QCOMPARE(headers.first(), QString("选中"));
        QCOMPARE(headers.at(11), QString("冻结资金"));
        QCOMPARE(headers.last(), QString());

        // The user check flag is set before read and is still set after it, so read leaves the
        // flag alone. A copy keeps its own flag when the original is cleared afterwards.
        RynQzRevokeItem item;
        QVERIFY(!item.getUserChecked());
        item.setUserChecked(true);
        item.read(parse(R"({"code":"600105","collectionID":1})"));
        QVERIFY(item.getUserChecked());
        const RynQzRevokeItem copy = item;
        item.setUserChecked(false);
        QVERIFY(copy.getUserChecked());
    }

    void parkedOrderId()
    {
        // before and after bracket the construction to the second. If the second ticks over in
        // between, order.time equals one of the two.
        const QString before = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
        RynQzTradeItem order;
        const QString after = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");

        // The id must be exactly 32 lowercase hex digits, the length of an MD5 digest written in
        // hex.
        QVERIFY2(QRegularExpression("^[0-9a-f]{32}$").match(order.id).hasMatch(),
                 qPrintable(order.id));
        QVERIFY(order.time == before || order.time == after);

        // The id is the MD5 of the creation time with milliseconds, which the shown time
        // matches up to the second.
        bool found = false;
        // Tries each of the 1000 millisecond values and stops at the first match. For example, a
        // time T with 7 ms hashes the text "T 007": a space, then the milliseconds padded to three
        // digits.
        for (int ms = 0; ms < 1000 && !found; ++ms) {
            const QString stamp = order.time + QString(" %1").arg(ms, 3, 10, QChar('0'));
            found = QCryptographicHash::hash(stamp.toUtf8(), QCryptographicHash::Md5).toHex()
                    == order.id.toLatin1();
        }
        QVERIFY(found);

        // Copying keeps the id, so a copy is still the same parked order by id.
        const RynQzTradeItem copy = order;
        QCOMPARE(copy.id, order.id);
    }

    void parkedOrdersOfDifferentMillisecondsDiffer()
    {
        const RynQzTradeItem first;
        const QDateTime created = QDateTime::currentDateTime();
        // Polls until the clock passes a moment taken after the first order was built. The second
        // order is then created in a later millisecond, its hashed time text differs, and so does
        // its id.
        QTRY_VERIFY(QDateTime::currentDateTime() > created);
        const RynQzTradeItem second;
        QVERIFY(first.id != second.id);
    }

    void parkedOrderCells_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<QString>("priceText");

        // -1 in the type, status or price column leaves that field at its default. The defaults
        // show the buy label, the unsent status text and a price of 0.00.
        QTest::newRow("new order") << -1 << -1 << -1.0 << "买入" << "未发送" << "0.00";
        // Status 1 is unsent, 2 sending and 3 failed; other statuses, 0 and 4 here, show the
        // unknown text. Of the types tried, only 2 shows as a sell.
        QTest::newRow("sell, sending") << 2 << 2 << 105.5 << "卖出" << "发送中" << "105.50";
        QTest::newRow("failed") << 1 << 3 << 76.4 << "买入" << "失败" << "76.40";
        QTest::newRow("type 0, status 0") << 0 << 0 << 1.0 << "买入" << "未知" << "1.00";
        QTest::newRow("type 3, status 4") << 3 << 4 << 1.0 << "买入" << "未知" << "1.00";
        // The parked price is sent as it was typed: a float would make it 300000.00.
        QTest::newRow("price keeps its cents") << 1 << 1 << 300000.01 << "买入" << "未发送"
                                               << "300000.01";
    }
    void parkedOrderCells()
    {
        QFETCH(int, type);
        QFETCH(int, status);
        QFETCH(double, price);
        QFETCH(QString, direction);
        QFETCH(QString, statusText);
        QFETCH(QString, priceText);

        // Only fields given a non-negative value are set, so the first row sees the constructor's
        // values.
        RynQzTradeItem order;
        if (type >= 0)
            order.type = type;
        if (status >= 0)
            order.status = status;
        if (price >= 0) {
            order.price = price;
            // The stored price equals the double given, so 300000.01 keeps its cents.
            QCOMPARE(order.price, price);
        }
        QVERIFY(!order.checked);
        // The default code is 000000, with the default name and remark texts and a count of 0. The
        // time cell is this order's own creation time.
        const QStringList expected{"", "000000", "未知藏品", direction, priceText, "0",
                                   statusText, order.time, "系统默认", "", ""};
        // Asks for 11 cells against 10 headers, and the last two are empty.
        QCOMPARE(modelCells(order, 11), expected);
        QCOMPARE(order.displayDataForModelUse(-1), QString());
    }

    void parkedOrderTableAndJson()
    {
        // Nine titled headers plus an empty one, matching the count of 10.
        const QStringList headers = RynQzTradeItem::headerListForModelUse();
        QCOMPARE(headers, (QStringList{"选中", "藏品代码", "藏品名称", "买/卖", "价格", "数量",
                                       "状态", "时间", "备注", ""}));
        QCOMPARE(RynQzTradeItem::dataCountForModelUse(), 10);

        RynQzTradeItem order;
        order.code = "600105";
        // The order is read from JSON and then written back to the same object. It keeps its own
        // code, id and price, and the JSON is left as it was. So read takes none of these fields
        // from JSON and write adds nothing to it.
        const RynQzTradeItem before = order;
        QJsonObject json = parse(R"({"code":"600106","price":1})");
        const QJsonObject jsonBefore = json;
        order.read(json);
        order.write(json);
        QCOMPARE(json, jsonBefore);
        QCOMPARE(order.code, before.code);
        QCOMPARE(order.id, before.id);
        QCOMPARE(order.price, before.price);
    }

    void entrustRead_data()
    {
        // Each item is first read from JSON with other values. A row passes only if the second
        // read replaces every checked field, even when the key is missing or of the wrong kind.
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("typeID");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("collectionID");
        QTest::addColumn<double>("freezeMoney");

        // typeID must be a string, so the number reads 0, which still freezes as a buy: 100 - 40 =
        // 60. The earlier money of 9 is gone.
        QTest::newRow("typeID as number reads 0")
            << R"({"typeID":2,"money":100,"almoney":40})" << 0 << 0 << 0 << 0 << 60.0;
        // status must be a number, so "1" reads 0. A count of 3.0 is a whole number and reads 3.
        QTest::newRow("status as string reads 0")
            << R"({"status":"1","count":3.0})" << 0 << 0 << 3 << 0 << 0.0;
        // A fractional count reads 0, and so does a count written as a string in the next row.
        QTest::newRow("count fraction") << R"({"count":2.5})" << 0 << 0 << 0 << 0 << 0.0;
        QTest::newRow("count as string reads 0") << R"({"count":"3"})" << 0 << 0 << 0 << 0 << 0.0;
        // collectionID is read from a numeric string and from a number alike.
        QTest::newRow("collection id string") << R"({"collectionID":"1024"})"
                                              << 0 << 0 << 0 << 1024 << 0.0;
        QTest::newRow("collection id number") << R"({"collectionID":1024,"status":3})"
                                              << 0 << 3 << 0 << 1024 << 0.0;
        // freezeMoney is not clamped: 100 - 110 = -10 when more was dealt than ordered.
        QTest::newRow("dealt more than ordered")
            << R"({"typeID":"1","money":100,"almoney":110})" << 1 << 0 << 0 << 0 << -10.0;
    }
    void entrustRead()
    {
        QFETCH(QString, json);
        RynQzEntrustItem item;
        item.read(parse(R"({"typeID":"2","status":2,"count":9,"collectionID":9,"money":9})"));
        item.read(parse(json));
        QTEST(item.typeID, "typeID");
        QTEST(item.status, "status");
        QTEST(item.count, "count");
        QTEST(item.collectionID, "collectionID");
        QTEST(item.freezeMoney, "freezeMoney");
    }

    void entrustCells_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");

        // Entrust cells have no check column and start at collectionID, followed by itemNo, code,
        // name, direction, status text, price, count, alcount, money and almoney. Then come the
        // frozen money, poundage, alpoundage, the frozen poundage 0.5 - 0.2 = 0.30, createTime and
        // two empty cells. A sell freezes no money.
        QTest::newRow("sell, partly dealt")
            << R"({"code":"600105","name":"青花瓷瓶","itemNo":"E123","collectionID":"1021",
                   "alcount":4,"almoney":40,"alpoundage":0.2,"count":10,"money":100,
                   "poundage":0.5,"price":10,"typeID":"2","createTime":"2017-06-23 09:30:05",
                   "status":2})"
            << QStringList{"1021", "E123", "600105", "青花瓷瓶", "卖出", "部分交易", "10.00",
                           "10", "4", "100.00", "40.00", "0.00", "0.50", "0.20", "0.30",
                           "2017-06-23 09:30:05", "", ""};
        // Frozen money comes from the amounts, not the counts. With all 10 dealt it still shows
        // 100 - 40 = 60.00.
        QTest::newRow("buy, fully dealt, order number as number")
            << R"({"code":"600105","name":"青花瓷瓶","itemNo":9001,"collectionID":1021,
                   "alcount":10,"almoney":40,"alpoundage":0.2,"count":10,"money":100,
                   "poundage":0.5,"price":10,"typeID":"1","createTime":"2017-06-23 09:31:00",
                   "status":1})"
            << QStringList{"1021", "9001", "600105", "青花瓷瓶", "买入", "完全交易", "10.00",
                           "10", "10", "100.00", "40.00", "60.00", "0.50", "0.20", "0.30",
                           "2017-06-23 09:31:00", "", ""};
        // The negative frozen money is shown with its sign as -10.00.
        QTest::newRow("buy overdealt shows minus")
            << R"({"typeID":"1","money":100,"almoney":110,"status":3})"
            << QStringList{"0", "", "", "", "买入", "未交易", "0.00", "0", "0", "100.00",
                           "110.00", "-10.00", "0.00", "0.00", "0.00", "", "", ""};
        QTest::newRow("large buy keeps frozen cents")
            << R"({"typeID":"1","money":100000.01,"almoney":0.02,"poundage":300.03,
                   "alpoundage":0.01,"price":100000.01,"count":1,"status":3})"
            << QStringList{"0", "", "", "", "买入", "未交易", "100000.01", "1", "0", "100000.01",
                           "0.02", "99999.99", "300.03", "0.01", "300.02", "", "", ""};
        QTest::newRow("large price and amount keep their cents")
            << R"({"typeID":"1","money":12345678.91,"almoney":300000.01,"poundage":37037.04,
                   "alpoundage":900,"price":300000.01,"count":41,"alcount":1,"status":2})"
            << QStringList{"0", "", "", "", "买入", "部分交易", "300000.01", "41", "1",
                           "12345678.91", "300000.01", "12045678.90", "37037.04", "900.00",
                           "36137.04", "", "", ""};
        // An empty object reads status 0, shown as cancelled, and collectionID 0.
        QTest::newRow("empty object")
            << "{}" << QStringList{"0", "", "", "", "买入", "已撤单", "0.00", "0", "0", "0.00",
                                   "0.00", "0.00", "0.00", "0.00", "0.00", "", "", ""};
        // A collectionID string that is not a number shows 0.
        QTest::newRow("collection id abc") << R"({"collectionID":"abc","status":0})"
                                           << QStringList{"0", "", "", "", "买入", "已撤单",
                                                          "0.00", "0", "0", "0.00", "0.00",
                                                          "0.00", "0.00", "0.00", "0.00", "",
                                                          "", ""};
    }
    void entrustCells()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        RynQzEntrustItem item;
        item.read(parse(json));
        // displayCells is compared with 18 entries against 17 headers, and displayData(-1) must be
        // empty.
        QCOMPARE(displayCells(item, 18), expected);
        QCOMPARE(item.displayData(-1), QString());
    }

    void entrustStatusTexts_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        // Status texts are 0 cancelled, 1 fully dealt, 2 partly dealt and 3 not dealt; the rows
        // for 4 and -1 show "--".
        QTest::newRow("0") << R"({"status":0})" << "已撤单";
        QTest::newRow("1") << R"({"status":1})" << "完全交易";
        QTest::newRow("2") << R"({"status":2})" << "部分交易";
        QTest::newRow("3") << R"({"status":3})" << "未交易";
        QTest::newRow("4") << R"({"status":4})" << "--";
        QTest::newRow("-1") << R"({"status":-1})" << "--";
        // A status written as a string, or a missing status, reads 0 and so shows cancelled.
        QTest::newRow("string 1") << R"({"status":"1"})" << "已撤单";
        QTest::newRow("missing") << R"({})" << "已撤单";
    }
    void entrustStatusTexts()
    {
        QFETCH(QString, json);
        RynQzEntrustItem item;
        item.read(parse(json));
        QTEST(item.displayData(5), "text");
    }

    void entrustHeaders()
    {
        // Header 0 is the internal id, 5 the status and 15 the time, the same indexes as those
        // cells in entrustCells.
        const QStringList headers = RynQzEntrustItem::headerList();
        QCOMPARE(headers.size(), 17);
        QCOMPARE(headers.first(), QString("内部id"));
        QCOMPARE(headers.at(5), QString("状态"));
        QCOMPARE(headers.at(15), QString("委托时间"));
        QCOMPARE(headers.last(), QString());
    }
};

// Builds main around a QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TestOrders)
#include "tst_orders.moc"
