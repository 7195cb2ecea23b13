/*
 * Checks the rows of the paged account queries (deliveries, deals, subscriptions and money flow)
 * as they read server JSON and turn it into cell texts. Read tests first fill an item from other
 * JSON and then read the row. Each checked field must therefore be replaced, even when the key is
 * missing or of the wrong kind. Cell tests compare the cells, plus empty ones past the last
 * header, with expected strings, and index -1 must be empty. Registration by class name and copies
 * held in lists are checked too.
 */
#include "rynqzapplyitem.h"
#include "rynqzdealrecorditem.h"
#include "rynqzdeliveryrecorditem.h"
#include "rynqzmoneyflowitem.h"

#include "jsonfixture.h"
#include "recordcells.h"

#include <QList>
#include <QVariant>
#include <QtTest>

// Rows of the paged account queries: deliveries (myaccount/take-list.html), deals
// (myaccount/trade.html), subscriptions (myaccount/hold.html), money flow (pay/list.html).
class TestQueryRecords : public QObject
{
    Q_OBJECT

private:
    // Converts the fixture text to UTF-8 bytes before jsonFixture, so the non-ASCII names are
    // passed as UTF-8.
    static QJsonObject parse(const QString &json)
    {
        return jsonFixture(json.toUtf8());
    }

private Q_SLOTS:
    void metaTypes()
    {
        // The first type is registered without a name. The other three are registered under their
        // class names, and looking those names up must give back the same ids.
        QVERIFY(qRegisterMetaType<RynQzDeliveryRecordItem>() != QMetaType::UnknownType);
        // The cache registers these three under their class names.
        const int deal = qRegisterMetaType<RynQzDealRecordItem>("RynQzDealRecordItem");
        const int apply = qRegisterMetaType<RynQzApplyItem>("RynQzApplyItem");
        const int flow = qRegisterMetaType<RynQzMoneyFlowItem>("RynQzMoneyFlowItem");
        QCOMPARE(QMetaType::type("RynQzDealRecordItem"), deal);
        QCOMPARE(QMetaType::type("RynQzApplyItem"), apply);
        QCOMPARE(QMetaType::type("RynQzMoneyFlowItem"), flow);
    }

    void deliveryRead_data()
    {
        // collectionID, qyt, takeID and order are held as strings, read from either a JSON number
        // or a string. status is an int that also accepts a numeric string.
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("collectionID");
        QTest::addColumn<QString>("qyt");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("takeID");
        QTest::addColumn<QString>("order");

        // Whole numbers become their digits as text.
        QTest::newRow("numbers")
            << R"({"collectionID":1005,"qyt":3,"status":2,"takeID":88001,"order":20170623})"
            << "1005" << "3" << 2 << "88001" << "20170623";
        // Strings are kept as given, letters included, and "2" becomes status 2.
        QTest::newRow("strings")
            << R"({"collectionID":"1005","qyt":"3","status":"2","takeID":"T88001",
                   "order":"D20170623"})"
            << "1005" << "3" << 2 << "T88001" << "D20170623";
        // Fractional numbers are rejected: qyt shows "0" and takeID is empty, the same values a
        // missing key gives.
        QTest::newRow("fractions") << R"({"qyt":2.5,"takeID":1.5})" << "0" << "0" << 0 << "" << "";
        // A fraction inside a string is kept as the text 2.5.
        QTest::newRow("fraction in a string kept") << R"({"qyt":"2.5"})"
                                                   << "0" << "2.5" << 0 << "" << "";
        QTest::newRow("status x") << R"({"status":"x"})" << "0" << "0" << 0 << "" << "";
        // A take id beyond 2^53, where doubles no longer hold every integer, reads empty rather
        // than as a rounded number.
        QTest::newRow("take id beyond exact doubles")
            << R"({"takeID":9007199254740993000})" << "0" << "0" << 0 << "" << "";
        // 2017062300000123 is below 2^53 and comes back with all 16 digits.
        QTest::newRow("long take id") << R"({"takeID":2017062300000123})"
                                      << "0" << "0" << 0 << "2017062300000123" << "";
        QTest::newRow("missing") << "{}" << "0" << "0" << 0 << "" << "";
    }
    void deliveryRead()
    {
        QFETCH(QString, json);
        RynQzDeliveryRecordItem item;
        // Pre-filling with 9s and status 3 means a missing key in a row must reset the field, not
        // keep the 9.
        item.read(parse(R"({"collectionID":"9","qyt":"9","status":3,"takeID":"9","order":"9"})"));
        item.read(parse(json));
        QTEST(item.collectionID, "collectionID");
        QTEST(item.qyt, "qyt");
        QTEST(item.status, "status");
        QTEST(item.takeID, "takeID");
        QTEST(item.order, "order");
    }

    void deliveryStatus_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        // Status texts are 0 rejected, 1 success, 2 pending review and 3 cancelled; the rows for 7
        // and -1 show nothing. A non-numeric or missing status reads 0, so it shows rejected.
        QTest::newRow("0") << R"({"status":0})" << "拒绝";
        QTest::newRow("1") << R"({"status":"1"})" << "成功";
        QTest::newRow("2 as number") << R"({"status":2})" << "待审核";
        QTest::newRow("2 as string") << R"({"status":"2"})" << "待审核";
        QTest::newRow("3") << R"({"status":3})" << "已取消";
        QTest::newRow("7") << R"({"status":7})" << "";
        QTest::newRow("-1") << R"({"status":-1})" << "";
        QTest::newRow("x") << R"({"status":"x"})" << "拒绝";
        QTest::newRow("missing") << "{}" << "拒绝";
    }
    void deliveryStatus()
    {
        QFETCH(QString, json);
        RynQzDeliveryRecordItem item;
        item.read(parse(json));
        QTEST(item.displayData(4), "text");
    }

    void deliveryCells()
    {
        RynQzDeliveryRecordItem item;
        // Cell order is collectionID, order, code, name, status text, qyt, tradeDate, recipient,
        // phone, takeID, url, express and no, then two empty cells. The JSON escape \/ in url
        // reads as /.
        item.read(parse(R"({"collectionID":1005,"order":"D0001","code":"600105",
                            "name":"青花瓷瓶","qyt":"3","status":2,"to":"王芳",
                            "phone":"13900000000","tradeDate":"2017-06-23 14:00:00",
                            "express":"顺达快递","no":"SD123456","takeID":"T77",
                            "url":"http:\/\/127.0.0.1\/take\/77"})"));
        QCOMPARE(displayCells(item, 15),
                 (QStringList{"1005", "D0001", "600105", "青花瓷瓶", "待审核", "3",
                              "2017-06-23 14:00:00", "王芳", "13900000000", "T77",
                              "http://127.0.0.1/take/77", "顺达快递", "SD123456", "", ""}));
        QCOMPARE(item.displayData(-1), QString());

        // The copy keeps its own strings after the original is read again. The empty read clears
        // every cell, with collectionID and qyt showing 0 and status 0 shown as rejected.
        const RynQzDeliveryRecordItem copy = item;
        item.read(parse("{}"));
        QCOMPARE(copy.takeID, QString("T77"));
        QCOMPARE(copy.url, QString("http://127.0.0.1/take/77"));
        QCOMPARE(displayCells(item, 15), (QStringList{"0", "", "", "", "拒绝", "0", "", "", "", "",
                                                    "", "", "", "", ""}));

        // Header 9 is the internal number, lining up with the takeID cell. Header 13's cell text
        // is empty.
        const QStringList headers = RynQzDeliveryRecordItem::headerList();
        QCOMPARE(headers.size(), 15);
        QCOMPARE(headers.at(9), QString("内部编号"));
        QCOMPARE(headers.at(13), QString("操作"));
        QCOMPARE(headers.last(), QString());
    }

    void dealRecordRead_data()
    {
        QTest::addColumn<QString>("json");
        // The direction, quantity and time cells are checked after reading over a sell with qyt 9
        // and a valid date. A rejected value must therefore reset its cell.
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("qyt");
        QTest::addColumn<QString>("time");

        // typeID 2 is a sell whether given as a string or a number. qyt accepts a numeric string
        // or a whole number.
        QTest::newRow("sell as string")
            << R"({"typeID":"2","qyt":"15","tradeDate":"2017-06-23 09:30:05"})"
            << "卖出" << "15" << "2017-06-23 09:30:05";
        QTest::newRow("sell as number") << R"({"typeID":2,"qyt":15,"tradeDate":"2017-12-31 23:59:59"})"
                                        << "卖出" << "15" << "2017-12-31 23:59:59";
        // The other typeIDs tried (1, 0 and "x") show buy, and a fractional qyt shows 0.
        QTest::newRow("buy 1") << R"({"typeID":1,"qyt":2.5})" << "买入" << "0" << "";
        QTest::newRow("type 0") << R"({"typeID":0})" << "买入" << "0" << "";
        QTest::newRow("type x") << R"({"typeID":"x"})" << "买入" << "0" << "";
        // Only tradeDate text in the yyyy-MM-dd hh:mm:ss form is accepted. Slashes, a bare date,
        // out-of-range parts or a plain number give an invalid date, which is shown empty.
        QTest::newRow("slashes") << R"({"tradeDate":"2017/06/23 09:30:05"})" << "买入" << "0" << "";
        QTest::newRow("date only") << R"({"tradeDate":"2017-06-23"})" << "买入" << "0" << "";
        QTest::newRow("not a date") << R"({"tradeDate":"2017-13-45 25:61:00"})"
                                    << "买入" << "0" << "";
        QTest::newRow("seconds since 1970") << R"({"tradeDate":1498181405})"
                                            << "买入" << "0" << "";
    }
    void dealRecordRead()
    {
        QFETCH(QString, json);
        RynQzDealRecordItem item;
        item.read(parse(R"({"typeID":"2","qyt":"9","tradeDate":"2000-01-01 00:00:00"})"));
        item.read(parse(json));
        QTEST(item.displayDataForModelUse(2), "direction");
        QTEST(item.displayDataForModelUse(4), "qyt");
        QFETCH(QString, time);
        QCOMPARE(item.displayDataForModelUse(7), time);
        // An empty time text must go with an invalid tradeDate, and a shown time with a valid one.
        QCOMPARE(item.tradeDate.isValid(), !time.isEmpty());
    }

    void dealRecordCells_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QDateTime>("tradeDate");
        QTest::addColumn<QStringList>("expected");

        // Deal cells are code, name, direction, price, qyt, amount, poundage and time, then two
        // empty cells past the nine headers.
        QTest::newRow("buy")
            << R"({"typeID":"1","code":"600105","name":"青花瓷瓶","price":105.5,
                   "qyt":"10","amount":1055,"poundage":3.17,
                   "tradeDate":"2017-06-23 09:30:05"})"
            << QDateTime(QDate(2017, 6, 23), QTime(9, 30, 5))
            << QStringList{"600105", "青花瓷瓶", "买入", "105.50", "10", "1055.00", "3.17",
                           "2017-06-23 09:30:05", "", ""};
        // A float would show 300000.00 and 12345679.00.
        QTest::newRow("large price and amount keep their cents")
            << R"({"typeID":"2","code":"600107","name":"玉璧","price":300000.01,
                   "qyt":"41","amount":12345678.91,"poundage":37037.04,
                   "tradeDate":"2017-06-23 14:59:59"})"
            << QDateTime(QDate(2017, 6, 23), QTime(14, 59, 59))
            << QStringList{"600107", "玉璧", "卖出", "300000.01", "41", "12345678.91", "37037.04",
                           "2017-06-23 14:59:59", "", ""};
    }
    void dealRecordCells()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        RynQzDealRecordItem item;
        // A new item starts with an invalid tradeDate. The read fills it with the local date and
        // time written in the string.
        QVERIFY(!item.tradeDate.isValid());
        item.read(parse(json));
        QTEST(item.tradeDate, "tradeDate");
        QCOMPARE(modelCells(item, 10), expected);
        QCOMPARE(item.displayDataForModelUse(-1), QString());
        QCOMPARE(RynQzDealRecordItem::headerListForModelUse(),
                 (QStringList{"藏品代码", "藏品名称", "买/卖", "成交价格", "成交数量", "成交金额",
                              "手续费", "成交时间", ""}));
    }

    void applyCells_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");

        // Subscription cells are code, name, price, qyt, status text, amount, poundage and time,
        // then two empty cells.
        QTest::newRow("succeeded")
            << R"({"code":"700001","name":"新品铜钱","price":10,"qyt":"100","status":1,
                   "amount":1000,"poundage":3,"time":"2017-06-20 10:00:00"})"
            << QStringList{"700001", "新品铜钱", "10.00", "100", "成功", "1000.00", "3.00",
                           "2017-06-20 10:00:00", "", ""};
        QTest::newRow("large price and amount keep their cents")
            << R"({"code":"700002","name":"新品玉璧","price":300000.01,"qyt":41,"status":1,
                   "amount":12345678.91,"poundage":37037.04,"time":"2017-06-20 10:00:01"})"
            << QStringList{"700002", "新品玉璧", "300000.01", "41", "成功", "12345678.91",
                           "37037.04", "2017-06-20 10:00:01", "", ""};
        // A price given as a string reads 0.00. Status 2 shows in review whether given as a string
        // or a number.
        QTest::newRow("review as string")
            << R"({"code":"700001","qyt":50,"status":"2","price":"10"})"
            << QStringList{"700001", "", "0.00", "50", "审核中", "0.00", "0.00", "", "", ""};
        // A fractional qyt reads 0.
        QTest::newRow("review as number") << R"({"status":2,"qyt":2.5})"
                                          << QStringList{"", "", "0.00", "0", "审核中", "0.00",
                                                         "0.00", "", "", ""};
        // Status 3 shows failed, and so does a missing status in the next row.
        QTest::newRow("status 3 failed") << R"({"status":3})"
                                         << QStringList{"", "", "0.00", "0", "失败", "0.00",
                                                        "0.00", "", "", ""};
        QTest::newRow("missing status failed")
            << "{}" << QStringList{"", "", "0.00", "0", "失败", "0.00", "0.00", "", "", ""};
    }
    void applyCells()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        RynQzApplyItem item;
        item.read(parse(json));
        QCOMPARE(modelCells(item, 10), expected);
        QCOMPARE(item.displayDataForModelUse(-1), QString());
        // Nine headers, with header 4 the subscription status, the same index as the status cell.
        QCOMPARE(RynQzApplyItem::headerListForModelUse().size(), 9);
        QCOMPARE(RynQzApplyItem::headerListForModelUse().at(4), QString("申购状态"));
    }

    void moneyFlowCells_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");

        // Money-flow cells are type, money, poundage, status text and time, then two empty cells.
        // Type "1" is money in, and status "1" shows the done text for that type.
        QTest::newRow("money in carried out")
            << R"({"type":"1","status":"1","poundage":2.5,"money":5000,
                   "tradeDate":"2017-06-23 08:00:00"})"
            << QStringList{"入金", "5000.00", "2.50", "已入金", "2017-06-23 08:00:00", "", ""};
        // For money out, the done text follows the type. A poundage of "2" in a string reads 2.00.
        QTest::newRow("money out carried out")
            << R"({"type":"2","status":"1","poundage":"2","money":300.5,
                   "tradeDate":"2017-06-23 16:00:00"})"
            << QStringList{"出金", "300.50", "2.00", "已出金", "2017-06-23 16:00:00", "", ""};
        QTest::newRow("large amount keeps its cents")
            << R"({"type":"1","status":"1","poundage":300000.01,"money":12345678.91,
                   "tradeDate":"2017-06-23 08:00:01"})"
            << QStringList{"入金", "12345678.91", "300000.01", "已入金", "2017-06-23 08:00:01",
                           "", ""};
        // Status "0" shows failed.
        QTest::newRow("failed")
            << R"({"type":"1","status":"0","poundage":0,"money":100})"
            << QStringList{"入金", "100.00", "0.00", "失败", "", "", ""};
        // type and status are read only from strings. As numbers they read 0, so the type shows
        // money out and the status failed.
        QTest::newRow("type and status as numbers read 0")
            << R"({"type":1,"status":1,"money":100})"
            << QStringList{"出金", "100.00", "0.00", "失败", "", "", ""};
        // A fee string with a fraction reads 0.00.
        QTest::newRow("fee in a string is whole only")
            << R"({"type":"1","status":"1","poundage":"2.5"})"
            << QStringList{"入金", "0.00", "0.00", "已入金", "", "", ""};
        QTest::newRow("empty object")
            << "{}" << QStringList{"出金", "0.00", "0.00", "失败", "", "", ""};
    }
    void moneyFlowCells()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        RynQzMoneyFlowItem item;
        item.read(parse(json));
        QCOMPARE(modelCells(item, 7), expected);
        QCOMPARE(item.displayDataForModelUse(-1), QString());
    }

    void moneyFlowCopiesKeepTime()
    {
        // The item goes through a QList copy and an assignment, and both its time text and its
        // status must survive.
        QList<RynQzMoneyFlowItem> cached;
        RynQzMoneyFlowItem item;
        item.read(parse(R"({"type":"1","status":"1","money":10,"tradeDate":"2017-06-23 08:00:00"})"));
        cached.append(item);
        const QList<RynQzMoneyFlowItem> copied = cached;
        RynQzMoneyFlowItem assigned;
        assigned = copied.first();
        QCOMPARE(assigned.displayDataForModelUse(4), QString("2017-06-23 08:00:00"));
        QCOMPARE(assigned.status, 1);

        // Five titled headers followed by an empty one.
        const QStringList headers = RynQzMoneyFlowItem::headerListForModelUse();
        QCOMPARE(headers, (QStringList{"类型", "金额", "手续费", "状态", "时间", ""}));
    }
};

// Builds main around a QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TestQueryRecords)
#include "tst_queryrecords.moc"
