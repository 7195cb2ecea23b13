/*
 * Checks, with Qt Test data-driven slots, how the account, capital/holding and deal-summary
 * records parse server JSON replies and how the holding and summary rows turn into table cells.
 * Each slot builds a record, feeds its read() a reply made by jsonFixture, and compares fields by
 * column name through QFETCH and QTEST. Several slots first read an earlier reply full of nonzero
 * values, so a second read is shown to replace rather than merge. Fee-rule slots drive setBanker,
 * setPoundageRage and getPoundageRage, and header slots pin the column layout that modelCells is
 * compared against.
 */
#include "rynqzcapinfo.h"
#include "rynqzcapitem.h"
#include "rynqzgatherinfo.h"
#include "rynqzgatheritem.h"
#include "rynqzmyacount.h"

#include "jsonfixture.h"
#include "recordcells.h"

#include <QHash>
#include <QVariant>
#include <QtTest>

// Account, capital, holdings and the deal summary, read from replies shaped as the server
// sends them (myaccount.html, cap.html, myaccount/gather.html).
class TestAccount : public QObject
{
    Q_OBJECT

private:
    // Converts the text to UTF-8 bytes before handing it to jsonFixture, so the Chinese names in
    // the rows reach the parser as their encoded bytes.
    static QJsonObject parse(const QString &json)
    {
        return jsonFixture(json.toUtf8());
    }

    // Shared capital reply. "cap" is a string, so capitalRead expects 0.0 for it. The second
    // holding's collectionID is a string. The third holding repeats code 600105, so getCapItem
    // must return the first match. The last element is a bare number, which still becomes an empty
    // fourth holding.
    static const char *capReply()
    {
        return R"({"status":1,"cap":"ignored","profit":-120.5,"remaider":300000.01,
                   "freeze":1500.25,"assets":451234.56,"list":[
            {"code":"600105","name":"青花瓷瓶","qty":"12","sale":"10","aveprice":105.5,
             "latest_price":110.25,"cap":1323,"cost":1266,"profit":57,"profit_rate":4.5,
             "collectionID":1021,"amount":12},
            {"code":"600106","name":"铜镜","qty":"3","sale":"0","aveprice":80,
             "latest_price":76.4,"cap":229.2,"cost":240,"profit":-10.8,"profit_rate":-4.5,
             "collectionID":"1022","amount":3},
            {"code":"600105","name":"青花瓷瓶二号","qty":"1","sale":"1","collectionID":1099},
            42
        ]})";
    }

private Q_SLOTS:
    // A parsed RynQzCapInfo must survive QVariant::fromValue with all four holdings. Registering
    // each record type must give a known id, and looking up RynQzMyAcount by name must return the
    // same id that registration gave.
    void metaTypesRoundTrip()
    {
        RynQzCapInfo info;
        info.read(parse(capReply()));
        const QVariant value = QVariant::fromValue(info);
        QCOMPARE(value.value<RynQzCapInfo>().list.size(), 4);
        const int account = qRegisterMetaType<RynQzMyAcount>();
        QCOMPARE(QMetaType::type("RynQzMyAcount"), account);
        QVERIFY(qRegisterMetaType<RynQzCapItem>() != QMetaType::UnknownType);
        QVERIFY(qRegisterMetaType<RynQzGatherItem>() != QMetaType::UnknownType);
        QVERIFY(qRegisterMetaType<RynQzGatherInfo>() != QMetaType::UnknownType);
    }

    // Each row gives what the fields must hold after json is read on top of an earlier full reply.
    // Rows with a missing or mistyped key expect empty text, 0 or false, so read() resets every
    // field instead of keeping the older value.
    void accountRead_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("remainderMoney");
        QTest::addColumn<bool>("isOpen");
        QTest::addColumn<int>("teamAuth");

        QTest::newRow("full reply")
            << R"({"status":1,"account":"880012","phone":"13800000000","name":"李明",
                   "remainder_money":250,"isOpen":1,"team_auth":3})"
            << "880012" << "13800000000" << "李明" << 250 << true << 3;
        // Across these rows, 1 and 2 read as open, while 0, 1.5 and JSON true do not. Only a whole
        // nonzero number counts as open.
        QTest::newRow("isOpen 2 is open") << R"({"isOpen":2})" << "" << "" << "" << 0 << true << 0;
        QTest::newRow("isOpen 0") << R"({"isOpen":0})" << "" << "" << "" << 0 << false << 0;
        QTest::newRow("isOpen fraction") << R"({"isOpen":1.5})" << "" << "" << "" << 0 << false << 0;
        QTest::newRow("isOpen json true") << R"({"isOpen":true})" << "" << "" << "" << 0 << false << 0;
        // 250.75 reads as 0 rather than 250: a money value with a fraction is rejected, not
        // truncated.
        QTest::newRow("money not whole") << R"({"remainder_money":250.75})"
                                         << "" << "" << "" << 0 << false << 0;
        // account and phone sent as JSON numbers read as empty text; these fields are taken only
        // from strings.
        QTest::newRow("texts sent as numbers")
            << R"({"account":880012,"phone":13800000000})" << "" << "" << "" << 0 << false << 0;
        QTest::newRow("empty object") << "{}" << "" << "" << "" << 0 << false << 0;
    }
    // The first read sets every field to something nonzero, so a 0 or "" afterwards can only come
    // from the second reply.
    void accountRead()
    {
        QFETCH(QString, json);
        RynQzMyAcount account;
        // Left over from an earlier reply: every key read overwrites it.
        account.read(parse(R"({"account":"1","phone":"2","name":"3","remainder_money":9,
                               "isOpen":1,"team_auth":9})"));
        account.read(parse(json));
        QTEST(account.account, "account");
        QTEST(account.phone, "phone");
        QTEST(account.name, "name");
        QTEST(account.remainder_money, "remainderMoney");
        QTEST(account.isOpen, "isOpen");
        QTEST(account.team_auth, "teamAuth");
    }

    // A rate of -1 means setPoundageRage is never called, so the row sees the default, 0.003 for a
    // new account. A collection listed in banker costs 0, and any other collection pays the set
    // rate.
    void feeRule_data()
    {
        QTest::addColumn<QStringList>("banker");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("collectionID");
        QTest::addColumn<double>("expected");

        QTest::newRow("new account") << QStringList() << -1.0 << "1021" << 0.003;
        QTest::newRow("new account, empty id") << QStringList() << -1.0 << "" << 0.003;
        QTest::newRow("banker collection is free")
            << QStringList{"1021", "1022"} << -1.0 << "1021" << 0.0;
        QTest::newRow("second banker entry") << QStringList{"1021", "1022"} << -1.0 << "1022" << 0.0;
        QTest::newRow("other collection pays")
            << QStringList{"1021", "1022"} << 0.0025 << "1023" << 0.0025;
        // "102" is not free even though banker holds "1021": the match is on the whole id, not a
        // prefix.
        QTest::newRow("whole text only") << QStringList{"1021"} << -1.0 << "102" << 0.003;
        QTest::newRow("empty banker list") << QStringList() << 0.002 << "1021" << 0.002;
        // A rate of 1.5 comes back unchanged; the setter does not clamp it to a range.
        QTest::newRow("rate taken unchanged") << QStringList() << 1.5 << "1021" << 1.5;
    }
    void feeRule()
    {
        QFETCH(QStringList, banker);
        QFETCH(double, rate);
        QFETCH(QString, collectionID);
        RynQzMyAcount account;
        account.setBanker(banker);
        // A negative rate in a row marks "keep the default", so the setter is skipped.
        if (rate >= 0)
            account.setPoundageRage(rate);
        QTEST(account.getPoundageRage(collectionID), "expected");
    }

    // read() ignores "banker" and "poundageRate" keys in a reply; the fee rule changes only
    // through the setters. Emptying the banker list afterwards makes collection 1021 pay the set
    // 0.001 again.
    void accountReadKeepsFeeRule()
    {
        RynQzMyAcount account;
        account.setBanker({"1021"});
        account.setPoundageRage(0.001);
        account.read(parse(R"({"account":"880012","banker":["9"],"poundageRate":0.5})"));
        QCOMPARE(account.banker, QStringList{"1021"});
        QCOMPARE(account.poundageRate, 0.001);
        QCOMPARE(account.getPoundageRage("1021"), 0.0);
        account.setBanker({});
        QCOMPARE(account.getPoundageRage("1021"), 0.001);
    }

    // qty and sale are read only from strings holding whole numbers. collectionID takes a string
    // or a whole number and otherwise falls back to "0". amount takes a JSON number truncated
    // toward zero (7.9 gives 7, -7.9 gives -7) but not a string.
    void holdingRead_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("qty");
        QTest::addColumn<int>("sale");
        QTest::addColumn<QString>("collectionID");
        QTest::addColumn<int>("amount");

        QTest::newRow("quantities as strings")
            << R"({"qty":"12","sale":"10","collectionID":"1021","amount":12})"
            << 12 << 10 << "1021" << 12;
        QTest::newRow("quantities as numbers read 0")
            << R"({"qty":12,"sale":10,"collectionID":1021})" << 0 << 0 << "1021" << 0;
        QTest::newRow("quantity not a whole number") << R"({"qty":"1.5"})" << 0 << 0 << "0" << 0;
        QTest::newRow("collection id as number") << R"({"collectionID":305})" << 0 << 0 << "305" << 0;
        QTest::newRow("collection id fraction") << R"({"collectionID":10.5})" << 0 << 0 << "0" << 0;
        QTest::newRow("amount truncated") << R"({"amount":7.9})" << 0 << 0 << "0" << 7;
        QTest::newRow("negative amount truncated") << R"({"amount":-7.9})" << 0 << 0 << "0" << -7;
        QTest::newRow("amount as string") << R"({"amount":"7"})" << 0 << 0 << "0" << 0;
        QTest::newRow("empty object") << "{}" << 0 << 0 << "0" << 0;
    }
    // The holding is preloaded with 99 everywhere, so a row expecting 0 or "0" proves the second
    // read reset that field.
    void holdingRead()
    {
        QFETCH(QString, json);
        RynQzCapItem item;
        item.read(parse(R"({"qty":"99","sale":"99","collectionID":"99","amount":99})"));
        item.read(parse(json));
        QTEST(item.qty, "qty");
        QTEST(item.sale, "sale");
        QTEST(item.collectionID, "collectionID");
        QTEST(item.amount, "amount");
    }

    // Thirteen cells per holding, in order: code, name, qty, sale, five money values with two
    // decimals, profit_rate with "%", collectionID, then two empty cells past the data. amount has
    // no cell.
    void holdingCells_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("gain")
            << R"({"code":"600105","name":"青花瓷瓶","qty":"12","sale":"10","aveprice":105.5,
                   "latest_price":110.25,"cap":1323,"cost":1266,"profit":57,"profit_rate":12.5,
                   "collectionID":1021,"amount":12})"
            << QStringList{"600105", "青花瓷瓶", "12", "10", "105.50", "110.25", "1323.00",
                           "1266.00", "57.00", "12.50%", "1021", "", ""};
        QTest::newRow("loss")
            << R"({"code":"600106","name":"铜镜","qty":"3","sale":"0","aveprice":80,
                   "latest_price":76.4,"cap":229.2,"cost":240,"profit":-10.8,"profit_rate":-3,
                   "collectionID":"1022"})"
            << QStringList{"600106", "铜镜", "3", "0", "80.00", "76.40", "229.20", "240.00",
                           "-10.80", "-3.00%", "1022", "", ""};
        // A float would show 300000.00, 12345679.00 and 12300000.00 here.
        QTest::newRow("large prices and amounts keep their cents")
            << R"({"code":"600107","name":"玉璧","qty":"41","sale":"41","aveprice":300000.01,
                   "latest_price":300000.02,"cap":12345678.91,"cost":12300000.41,
                   "profit":-12345678.91,"profit_rate":-50.01,"collectionID":1023})"
            << QStringList{"600107", "玉璧", "41", "41", "300000.01", "300000.02", "12345678.91",
                           "12300000.41", "-12345678.91", "-50.01%", "1023", "", ""};
        // An empty object gives empty code and name, but "0" for the id and 0.00 for every money
        // cell.
        QTest::newRow("zeros stay zeros")
            << "{}" << QStringList{"", "", "0", "0", "0.00", "0.00", "0.00", "0.00", "0.00",
                                   "0.00%", "0", "", ""};
    }
    // Column -1 yields an empty string. getProfit and getProfit_rate must return exactly the
    // stored profit and profit_rate.
    void holdingCells()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        RynQzCapItem item;
        item.read(parse(json));
        QCOMPARE(modelCells(item, 13), expected);
        QCOMPARE(item.displayDataForModelUse(-1), QString());
        QCOMPARE(item.getProfit(), item.profit);
        QCOMPARE(item.getProfit_rate(), item.profit_rate);
    }

    // There are 12 headers but only 11 data columns. Header 10 is "collectionID" and the last
    // header is empty, matching the trailing empty cells in holdingCells.
    void holdingHeaders()
    {
        const QStringList headers = RynQzCapItem::headerListForModelUse();
        QCOMPARE(headers.size(), 12);
        QCOMPARE(RynQzCapItem::dataCountForModelUse(), 11);
        QCOMPARE(headers.first(), QString("藏品代码"));
        QCOMPARE(headers.at(9), QString("盈亏比例"));
        QCOMPARE(headers.at(10), QString("collectionID"));
        QCOMPARE(headers.last(), QString());
    }

    // A non-object list element becomes a holding with empty code and id "0". A second read
    // replaces everything: the list empties and assets returns to 0 even though the key is absent.
    // The copy taken before that read keeps its four holdings and its money left, so copies do not
    // share state.
    void capitalRead()
    {
        RynQzCapInfo info;
        info.read(parse(capReply()));
        QCOMPARE(info.cap, 0.0);
        QCOMPARE(info.profit, -120.5);
        QCOMPARE(info.remaider, 300000.01);
        QCOMPARE(info.freeze, 1500.25);
        QCOMPARE(info.assets, 451234.56);
        QCOMPARE(info.list.size(), 4);
        QCOMPARE(info.list.at(1).code, QString("600106"));
        QCOMPARE(info.list.at(1).collectionID, QString("1022"));
        // An element that is not an object still makes an (empty) holding.
        QCOMPARE(info.list.at(3).code, QString());
        QCOMPARE(info.list.at(3).collectionID, QString("0"));

        const RynQzCapInfo copy = info;
        info.read(parse(R"({"status":1,"remaider":10})"));
        QVERIFY(info.list.isEmpty());
        QCOMPARE(info.remaider, 10.0);
        QCOMPARE(info.assets, 0.0);
        QCOMPARE(copy.list.size(), 4);
        QCOMPARE(copy.remaider, 300000.01);

        // A "list" that is an object rather than an array yields no holdings.
        info.read(parse(R"({"list":{"code":"600105"}})"));
        QVERIFY(info.list.isEmpty());
    }

    void capitalKeepsItsCents_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("value");
        QTest::newRow("market value") << "cap" << 12345678.91;
        QTest::newRow("loss") << "profit" << -12345678.91;
        QTest::newRow("money left") << "remaider" << 300000.01;
        QTest::newRow("frozen") << "freeze" << 300000.01;
        QTest::newRow("assets") << "assets" << 12345678.91;
    }
    // Each row sets one key; the hash maps key names to member values so one slot can check any
    // field. The comparison is exact, so each member must keep the full double (300000.01,
    // 12345678.91).
    void capitalKeepsItsCents()
    {
        QFETCH(QString, key);
        QFETCH(double, value);
        RynQzCapInfo info;
        info.read(QJsonObject{{key, value}});
        const QHash<QString, double> members{{"cap", info.cap}, {"profit", info.profit},
                                             {"remaider", info.remaider}, {"freeze", info.freeze},
                                             {"assets", info.assets}};
        QCOMPARE(members.value(key), value);
    }

    // Lookup is by exact code: the collection id, a trailing space or an unknown code finds
    // nothing, and the result then reads as name "" with sale and qty 0. An empty code matches the
    // fourth, non-object holding, whose code is empty.
    void getCapItem_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("sale");
        QTest::addColumn<int>("qty");

        QTest::newRow("first of two with that code") << "600105" << "青花瓷瓶" << 10 << 12;
        QTest::newRow("single match") << "600106" << "铜镜" << 0 << 3;
        QTest::newRow("no such code") << "600107" << "" << 0 << 0;
        QTest::newRow("collection id is no code") << "1021" << "" << 0 << 0;
        QTest::newRow("case sensitive") << "600105 " << "" << 0 << 0;
        QTest::newRow("empty code matches the empty holding") << "" << "" << 0 << 0;
    }
    void getCapItem()
    {
        QFETCH(QString, code);
        RynQzCapInfo info;
        info.read(parse(capReply()));
        const RynQzCapItem item = info.getCapItem(code);
        QTEST(item.name, "name");
        QTEST(item.sale, "sale");
        QTEST(item.qty, "qty");
        // The lookup must leave the holding list untouched.
        QCOMPARE(info.list.size(), 4);
    }

    // With no holdings, the result is a default-made holding: collectionID is empty here, unlike
    // the "0" produced by reading an empty object.
    void getCapItemOfNoHoldings()
    {
        const RynQzCapItem item = RynQzCapInfo().getCapItem("600105");
        QCOMPARE(item.code, QString());
        QCOMPARE(item.sale, 0);
        QCOMPARE(item.collectionID, QString());
    }

    // Quantities accept strings or whole numbers. totalQty is buy plus sell, positionChange is buy
    // minus sell, and totalPoundage adds both fees. For the first row: 5+3=8, 5-3=2, and
    // 1.5+0.25=1.75.
    void gatherItemRead_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("buyQty");
        QTest::addColumn<int>("sellQty");
        QTest::addColumn<int>("totalQty");
        QTest::addColumn<int>("positionChange");
        QTest::addColumn<double>("totalPoundage");
        QTest::addColumn<QString>("collectionID");

        QTest::newRow("string and number quantities")
            << R"({"collectionID":1021,"buyQty":"5","sellQty":3,"buyPoundage":1.5,
                   "sellPoundage":0.25})"
            << 5 << 3 << 8 << 2 << 1.75 << "1021";
        QTest::newRow("sold more than bought")
            << R"({"collectionID":"1022","buyQty":2,"sellQty":"9"})" << 2 << 9 << 11 << -7 << 0.0
            << "1022";
        QTest::newRow("text abc") << R"({"buyQty":"abc"})" << 0 << 0 << 0 << 0 << 0.0 << "0";
        QTest::newRow("fraction") << R"({"buyQty":2.5})" << 0 << 0 << 0 << 0 << 0.0 << "0";
        QTest::newRow("json true") << R"({"buyQty":true})" << 0 << 0 << 0 << 0 << 0.0 << "0";
        // A fee sent as a string reads as 0, so only sellPoundage 2 counts toward the total.
        QTest::newRow("fee as string reads 0")
            << R"({"buyPoundage":"1.5","sellPoundage":2})" << 0 << 0 << 0 << 0 << 2.0 << "0";
        // 2147483647 + 1 is held at 2147483647 instead of wrapping, while the change 2147483647 -
        // 1 = 2147483646 fits.
        QTest::newRow("quantities at the int limit: total held at the limit")
            << R"({"buyQty":2147483647,"sellQty":"1"})" << 2147483647 << 1 << 2147483647
            << 2147483646 << 0.0 << "0";
        // The total 2147483647 + (-2147483648) = -1 fits. The change 2147483647 - (-2147483648)
        // would be 4294967295 and is held at 2147483647.
        QTest::newRow("quantities at the int limit: change held at the limit")
            << R"({"buyQty":"2147483647","sellQty":"-2147483648"})" << 2147483647 << -2147483647 - 1
            << -1 << 2147483647 << 0.0 << "0";
    }
    void gatherItemRead()
    {
        QFETCH(QString, json);
        RynQzGatherItem item;
        item.read(parse(json));
        QTEST(item.buyQty, "buyQty");
        QTEST(item.sellQty, "sellQty");
        QTEST(item.totalQty, "totalQty");
        QTEST(item.positionChange, "positionChange");
        QTEST(item.totalPoundage, "totalPoundage");
        QTEST(item.collectionID, "collectionID");
    }

    // Fees, prices and profits are doubles and keep their cents in the cells; through a
    // float 300000.01 would show 300000.00 and 1234567.89 would show 1234567.88.
    void gatherItemCells_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");

        // Fifteen cells in order: code, name, buyQty, buyPoundage, buyAvg, sellQty, sellPoundage,
        // sellAvg, totalQty, totalPoundage, positionChange, profit, collectionID, then two empty
        // cells. Here 1234.5678 shows as 1234.57, 1234.5678+0.4 shows as 1234.97, 12+4=16 and
        // 12-4=8.
        QTest::newRow("summary row")
            << R"({"collectionID":1021,"code":"600105","name":"青花瓷瓶","buyQty":"12",
                   "buyPoundage":1234.5678,"buyAvg":105.5,"sellQty":"4","sellPoundage":0.4,
                   "sellAvg":110.25,"profit":-19.5})"
            << QStringList{"600105", "青花瓷瓶", "12", "1234.57", "105.50", "4", "0.40", "110.25",
                           "16", "1234.97", "8", "-19.50", "1021", "", ""};
        QTest::newRow("large amounts keep cents")
            << R"({"collectionID":"1022","code":"600106","name":"铜镜","buyQty":"1",
                   "buyPoundage":300000.01,"buyAvg":1234567.89,"sellQty":"0","sellPoundage":0,
                   "sellAvg":0,"profit":9876543.21})"
            << QStringList{"600106", "铜镜", "1", "300000.01", "1234567.89", "0", "0.00", "0.00",
                           "1", "300000.01", "1", "9876543.21", "1022", "", ""};
        QTest::newRow("dear prices and a large profit keep their cents")
            << R"({"collectionID":"1023","code":"600107","name":"玉璧","buyQty":"41",
                   "buyPoundage":37037.04,"buyAvg":300000.01,"sellQty":"41","sellPoundage":37037.04,
                   "sellAvg":300000.02,"profit":12345678.91})"
            << QStringList{"600107", "玉璧", "41", "37037.04", "300000.01", "41", "37037.04",
                           "300000.02", "82", "74074.08", "0", "12345678.91", "1023", "", ""};
        QTest::newRow("empty object")
            << "{}" << QStringList{"", "", "0", "0.00", "0.00", "0", "0.00", "0.00", "0", "0.00",
                                   "0", "0.00", "0", "", ""};
    }
    void gatherItemCells()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        RynQzGatherItem item;
        item.read(parse(json));
        QCOMPARE(modelCells(item, 15), expected);
        QCOMPARE(item.displayDataForModelUse(-1), QString());
    }

    // Unlike holdings, the header count and the data count are both 14. Header 10 names the
    // position-change column, header 12 is "collectionID", and the last header is empty.
    void gatherItemHeaders()
    {
        const QStringList headers = RynQzGatherItem::headerListForModelUse();
        QCOMPARE(headers.size(), 14);
        QCOMPARE(RynQzGatherItem::dataCountForModelUse(), 14);
        QCOMPARE(headers.at(10), QString("增减仓"));
        QCOMPARE(headers.at(12), QString("collectionID"));
        QCOMPARE(headers.last(), QString());
    }

    // The info totals are sums over the items. For the first row: buy 5+7=12, sell 2+9=11, total
    // 23, change 1; fees 0.75+1.25=2.0 and 0.5+2=2.5, together 4.5; profit 10.5-4=6.5.
    void gatherTotals_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("buyQty");
        QTest::addColumn<int>("sellQty");
        QTest::addColumn<int>("totalQty");
        QTest::addColumn<int>("positionChange");
        QTest::addColumn<double>("buyPoundage");
        QTest::addColumn<double>("sellPoundage");
        QTest::addColumn<double>("totalPoundage");
        QTest::addColumn<double>("profit");

        QTest::newRow("gains and losses")
            << R"({"status":1,"list":[
                   {"collectionID":1021,"buyQty":5,"sellQty":"2","buyPoundage":0.75,
                    "sellPoundage":0.5,"buyAvg":100,"sellAvg":120,"profit":10.5},
                   {"collectionID":1022,"buyQty":"7","sellQty":9,"buyPoundage":1.25,
                    "sellPoundage":2,"buyAvg":50,"sellAvg":40,"profit":-4}]})"
            << 2 << 12 << 11 << 23 << 1 << 2.0 << 2.5 << 4.5 << 6.5;
        QTest::newRow("large sums keep cents")
            << R"({"list":[{"buyQty":"1","buyPoundage":300000.01,"profit":1234567.89},
                            {"buyQty":"1","buyPoundage":0.02,"profit":0.01}]})"
            << 2 << 2 << 0 << 2 << 2 << 300000.03 << 0.0 << 300000.03 << 1234567.9;
        // Two buys at the int limit sum to a value held at 2147483647, not a wrapped negative.
        QTest::newRow("sums held at the int limit")
            << R"({"list":[{"buyQty":2147483647},{"buyQty":"2147483647"}]})"
            << 2 << 2147483647 << 0 << 2147483647 << 2147483647 << 0.0 << 0.0 << 0.0 << 0.0;
        // A non-object element still counts as an entry, contributing zeros to every sum.
        QTest::newRow("element not an object is counted")
            << R"({"list":[{"buyQty":"3"},"junk"]})"
            << 2 << 3 << 0 << 3 << 3 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("empty list") << R"({"status":1,"list":[]})"
                                    << 0 << 0 << 0 << 0 << 0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("no list") << R"({"status":1})"
                                 << 0 << 0 << 0 << 0 << 0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    // The earlier reply leaves nonzero sums, so each expected total shows that the second read
    // started again from zero. count must also equal the list size.
    void gatherTotals()
    {
        QFETCH(QString, json);
        RynQzGatherInfo info;
        // An earlier reply with entries: nothing of it may survive.
        info.read(parse(R"({"list":[{"buyQty":"100","sellQty":"50","profit":99,
                                     "buyPoundage":9,"sellPoundage":9}]})"));
        info.read(parse(json));
        QTEST(info.count, "count");
        QCOMPARE(info.list.size(), info.count);
        QTEST(info.buyQty, "buyQty");
        QTEST(info.sellQty, "sellQty");
        QTEST(info.totalQty, "totalQty");
        QTEST(info.positionChange, "positionChange");
        QFETCH(double, buyPoundage);
        QFETCH(double, sellPoundage);
        QFETCH(double, totalPoundage);
        QFETCH(double, profit);
        // Sums such as 300000.01+0.02 need not be exact in double, so the check is fuzzy. Adding 1
        // to both sides keeps qFuzzyCompare usable when the expected value is 0.
        QVERIFY(qFuzzyCompare(1 + info.buyPoundage, 1 + buyPoundage));
        QVERIFY(qFuzzyCompare(1 + info.sellPoundage, 1 + sellPoundage));
        QVERIFY(qFuzzyCompare(1 + info.totalPoundage, 1 + totalPoundage));
        QVERIFY(qFuzzyCompare(1 + info.profit, 1 + profit));
    }

    // The averages are not summed: with buyAvg and sellAvg present, totalPoundage and profit stay
    // 0. The copy keeps its two entries after info rereads an empty reply.
    void gatherTotalsIgnoreAverages()
    {
        RynQzGatherInfo info;
        info.read(parse(R"({"list":[{"buyQty":"1","buyAvg":100,"sellAvg":200},
                                     {"buyQty":"1","buyAvg":300,"sellAvg":400}]})"));
        QCOMPARE(info.totalPoundage, 0.0);
        QCOMPARE(info.profit, 0.0);
        QCOMPARE(info.buyQty, 2);
        const RynQzGatherInfo copy = info;
        info.read(parse("{}"));
        QCOMPARE(copy.count, 2);
        QCOMPARE(copy.list.at(1).buyAvg, 300.0);
    }
};

// The records need no GUI, so a core application runs the tests. The moc output is included here
// because TestAccount, a Q_OBJECT, is declared in this source file.
QTEST_GUILESS_MAIN(TestAccount)
#include "tst_account.moc"
