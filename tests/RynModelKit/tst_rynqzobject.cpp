/*
 * Checks RynQzObject, one row of the market list, by reading JSON fixtures and asserting on its
 * fields, its text per column, its sort and colour values and its static column lists. Most tests
 * build a row with rowFrom, which reads once into a default row. marketRowWith derives variants of
 * one full server row by overwriting keys or, for null, dropping them. The data-driven pairs
 * (cells, legality, directions, sortValuesKeepTheirCents) feed rows through QFETCH into one shared
 * assertion. Several tests read into the same row twice to show which fields a second read keeps
 * and which it resets.
 */
#include "jsonfixture.h"
#include "rynqzobject.h"

#include <QtTest>

namespace {

// One element of a "market/list.html" reply's "list", as the server sends it. Slashes are
// escaped as the server's encoder does (moc also misreads "//" inside a raw string).
const QByteArray MarketRow = R"({
    "collectionID": "1024", "code": "A01", "name": "青花瓷瓶", "fristDay": "2016-03-01",
    "url": "http:\/\/127.0.0.1\/collection\/1024", "frist": 12.3, "price": 12.5, "chg": 0.2,
    "rate": 1.63, "max": 12.8, "min": 12.1, "last": 12.3, "avg": 12.45, "buyPrice": 12.48,
    "buyQty": "30", "sellPrice": 12.5, "sellQty": "12", "qty": 1500, "cap": 15000,
    "amount": 9876.5, "turnover": 0.35})";

// Every price of the row at 300000.01 and both money columns at 12345678.91: a float
// holds neither (300000.0 and 12345679.0).
const QByteArray DearRow = R"({"frist": 300000.01, "price": 300000.01, "chg": 300000.01,
    "max": 300000.01, "min": 300000.01, "last": 300000.01, "avg": 300000.01,
    "buyPrice": 300000.01, "sellPrice": 300000.01, "cap": 12345678.91, "amount": 12345678.91})";

// Reads into a default row, so chg and rate start at NoData and stay there when the JSON lacks
// them.
RynQzObject rowFrom(const QByteArray &json)
{
    RynQzObject row;
    row.read(jsonFixture(json));
    return row;
}

// The market row fixture with some keys replaced or removed (null removes).
QByteArray marketRowWith(const QByteArray &changes)
{
    QJsonObject row = jsonFixture(MarketRow);
    const QJsonObject change = jsonFixture(changes);
    // A null value deletes the key instead of storing JSON null, so the reader sees the key as
    // absent; {"chg": null} yields a row with no chg key at all.
    for (auto it = change.constBegin(); it != change.constEnd(); ++it) {
        if (it.value().isNull())
            row.remove(it.key());
        else
            row.insert(it.key(), it.value());
    }
    return QJsonDocument(row).toJson(QJsonDocument::Compact);
}

} // namespace

class TestRynQzObject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A default row shows "--" in columns 1 to 21 except turnover (18), which shows "0.00%";
    // column 0 is empty, and chg and rate start at the NoData sentinel, not 0.
    void defaultRowShowsNoData()
    {
        const RynQzObject row;
        QCOMPARE(row.chg, RynQzObject::NoData);
        QCOMPARE(row.rate, RynQzObject::NoData);
        QCOMPARE(row.displayDataForModelUse(0), QString());
        for (int column = 1; column < 22; ++column) {
            const QString expected = column == 18 ? "0.00%" : "--";
            QCOMPARE(row.displayDataForModelUse(column), expected);
        }
    }

    void cells_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");

        // Expected text for columns 0 to 21 of MarketRow: prices to two decimals, rate with a sign
        // and %, cap 15000 scaled to 1.50万 (15000 / 10000), amount 9876.5 left unscaled because it
        // is below 10000, turnover as a plain percentage, and the URL with its escaped slashes
        // undone.
        const QStringList full = {"", "A01", "青花瓷瓶", "12.30", "12.50", "0.20", "+1.63%",
                                  "12.80", "12.10", "12.30", "12.45", "12.48", "30", "12.50",
                                  "12", "1500", "1.50万", "9876.50", "0.35%", "2016-03-01",
                                  "http://127.0.0.1/collection/1024", "1024"};
        for (int column = 0; column < full.size(); ++column)
            QTest::addRow("full row, column %d", column) << MarketRow << column << full.at(column);
        // Columns outside 0..21 give "--" rather than failing.
        QTest::newRow("column 22") << MarketRow << 22 << "--";
        QTest::newRow("column -1") << MarketRow << -1 << "--";

        // A real zero change is printed, unlike NoData, so a zero and a missing value must stay
        // distinct.
        const QByteArray flat = marketRowWith(R"({"chg": 0, "rate": 0})");
        QTest::newRow("real zero change stays") << flat << 5 << "0.00";
        QTest::newRow("real zero rate stays") << flat << 6 << "0.00%";
        const QByteArray falling = marketRowWith(R"({"chg": -0.5, "rate": -1.234})");
        // The change column prints only the magnitude (-0.5 shows 0.50), while the rate keeps its
        // sign; colour carries the direction, see directions().
        QTest::newRow("change shows no sign") << falling << 5 << "0.50";
        QTest::newRow("falling rate") << falling << 6 << "-1.23%";
        QTest::newRow("rising rate") << marketRowWith(R"({"rate": 2.5})") << 6 << "+2.50%";
        const QByteArray noChange = marketRowWith(R"({"chg": null, "rate": null})");
        QTest::newRow("missing change") << noChange << 5 << "--";
        QTest::newRow("missing rate") << noChange << 6 << "--";

        // A zero cap, price or volume reads as no data and shows "--", but a zero turnover prints
        // 0.00%.
        QTest::newRow("market value 0") << marketRowWith(R"({"cap": 0})") << 16 << "--";
        QTest::newRow("zero price") << marketRowWith(R"({"price": 0})") << 4 << "--";
        QTest::newRow("zero turnover stays") << marketRowWith(R"({"turnover": 0})") << 18 << "0.00%";
        QTest::newRow("zero volume") << marketRowWith(R"({"qty": 0})") << 15 << "--";
        // qty 99.9 is cut toward zero, not rounded.
        QTest::newRow("volume 99.9 truncated") << marketRowWith(R"({"qty": 99.9})") << 15 << "99";
        // buyQty is read only from a string; a bare number gives 0, which shows "--".
        QTest::newRow("bid count as number") << marketRowWith(R"({"buyQty": 5})") << 12 << "--";
        QTest::newRow("bid count as string") << marketRowWith(R"({"buyQty": "5"})") << 12 << "5";
        // Scaling to 万 starts at exactly 10000: 9999.99 stays as it is and 10000 becomes 1.00万.
        QTest::newRow("amount below 万") << marketRowWith(R"({"amount": 9999.99})") << 17 << "9999.99";
        QTest::newRow("amount at 万") << marketRowWith(R"({"amount": 10000})") << 17 << "1.00万";
        // Through single precision 123456.7851 would come out as 123456.78.
        QTest::newRow("market value keeps its cents") << marketRowWith(R"({"cap": 1234567851})")
                                                      << 16 << "123456.79万";
        // 1234567890123 / 10000 = 123456789.0123, printed as 123456789.01万.
        QTest::newRow("amount keeps its cents") << marketRowWith(R"({"amount": 1234567890123})")
                                                << 17 << "123456789.01万";
        // Every price column of DearRow must print 300000.01, which needs double storage all the
        // way to the text.
        for (int column : {3, 4, 5, 7, 8, 9, 10, 11, 13})
            QTest::addRow("price keeps its cents, column %d", column) << DearRow << column
                                                                       << "300000.01";
        // 12345678.91 / 10000 = 1234.567891, rounded to 1234.57万.
        QTest::newRow("market value in 万") << DearRow << 16 << "1234.57万";
        QTest::newRow("amount in 万") << DearRow << 17 << "1234.57万";
        // A whole-number id becomes its text; a fractional id is rejected and the column shows
        // "--".
        QTest::newRow("id as number") << marketRowWith(R"({"collectionID": 1024})") << 21 << "1024";
        QTest::newRow("id as fraction") << marketRowWith(R"({"collectionID": 10.5})") << 21 << "--";
        QTest::newRow("missing id") << marketRowWith(R"({"collectionID": null})") << 21 << "--";
        QTest::newRow("missing code") << marketRowWith(R"({"code": null})") << 1 << "--";
        QTest::newRow("missing listing date") << marketRowWith(R"({"fristDay": null})") << 19 << "--";
    }

    // Each case reads a fresh row, so no state passes from one data row to the next.
    void cells()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, column);
        QFETCH(QString, text);
        QCOMPARE(rowFrom(json).displayDataForModelUse(column), text);
    }

    // price is a float, compared with 12.5f, while max, amount, cap, chg and rate are doubles;
    // buyQty and sellQty come from digit strings.
    void members()
    {
        const RynQzObject row = rowFrom(MarketRow);
        QCOMPARE(row.collectionID, QString("1024"));
        QCOMPARE(row.price, 12.5f);
        QCOMPARE(row.max, 12.8);
        QCOMPARE(row.amount, 9876.5);
        QCOMPARE(row.cap, 15000.0);
        QCOMPARE(row.qty, 1500);
        QCOMPARE(row.buyQty, 30);
        QCOMPARE(row.sellQty, 12);
        QCOMPARE(row.chg, 0.2);
        QCOMPARE(row.rate, 1.63);

        // A numeric collectionID ends up as the same text as its string form.
        const RynQzObject numericId = rowFrom(marketRowWith(R"({"collectionID": 1024})"));
        QCOMPARE(numericId.collectionID, row.collectionID);
        QCOMPARE(rowFrom(marketRowWith(R"({"buyQty": 5})")).buyQty, 0);
    }

    // On a fresh row a missing chg or rate leaves NoData. On a row that already holds values, a
    // later read without them keeps the old ones while other fields are still replaced: here price
    // becomes 13 and chg stays 0.2.
    void changeIsKeptWhenMissing()
    {
        RynQzObject row = rowFrom(marketRowWith(R"({"chg": null, "rate": null})"));
        QCOMPARE(row.chg, RynQzObject::NoData);
        QCOMPARE(row.rate, RynQzObject::NoData);

        row.read(jsonFixture(MarketRow));
        row.read(jsonFixture(marketRowWith(R"({"chg": null, "rate": null, "price": 13})")));
        QCOMPARE(row.price, 13.0f);
        QCOMPARE(row.chg, 0.2);
        QCOMPARE(row.rate, 1.63);
    }

    // Reading an empty object zeroes prices and counts and clears text, but collectionID becomes
    // the text "0" and chg keeps the 0.2 from the earlier read.
    void emptyObjectResetsEverythingElse()
    {
        RynQzObject row = rowFrom(MarketRow);
        row.read(QJsonObject());
        QCOMPARE(row.price, 0.0f);
        QCOMPARE(row.buyQty, 0);
        QCOMPARE(row.code, QString());
        QCOMPARE(row.collectionID, QString("0"));
        QCOMPARE(row.chg, 0.2);
    }

    // readOnlyName takes only collectionID, code, name, url and last. price, chg, rate, buyPrice
    // and sellQty keep what the full read set, even though the object carries new values for some
    // of them.
    void readOnlyNameLeavesTheQuote()
    {
        RynQzObject row = rowFrom(MarketRow);
        row.readOnlyName(jsonFixture(R"({"collectionID": 7, "code": "B02", "name": "乙",
                                          "url": "http:\/\/127.0.0.1\/collection\/7", "last": 9.9,
                                          "price": 1, "chg": 1, "rate": 1, "buyPrice": 1})"));
        QCOMPARE(row.collectionID, QString("7"));
        QCOMPARE(row.code, QString("B02"));
        QCOMPARE(row.name, QString("乙"));
        QCOMPARE(row.url, QString("http://127.0.0.1/collection/7"));
        QCOMPARE(row.last, 9.9);
        QCOMPARE(row.price, 12.5f);
        QCOMPARE(row.chg, 0.2);
        QCOMPARE(row.rate, 1.63);
        QCOMPARE(row.buyPrice, 12.48);
        QCOMPARE(row.sellQty, 12);
    }

    // Changing the original after copying leaves the copy's code and price unchanged.
    void copyIsIndependent()
    {
        RynQzObject row = rowFrom(MarketRow);
        const RynQzObject copy = row;
        row.read(jsonFixture(marketRowWith(R"({"code": "Z99", "price": 1})")));
        QCOMPARE(copy.code, QString("A01"));
        QCOMPARE(copy.price, 12.5f);
    }

    // setChg and setRate are ignored while price is 0, as on a fresh row; they take effect only
    // after setPrice gives a nonzero price.
    void setters()
    {
        RynQzObject row;
        row.setChg(1.5f);
        row.setRate(2.0f);
        QCOMPARE(row.chg, RynQzObject::NoData);
        QCOMPARE(row.rate, RynQzObject::NoData);
        row.setPrice(10);
        row.setChg(1.5f);
        row.setRate(2.0f);
        QCOMPARE(row.chg, 1.5f);
        QCOMPARE(row.rate, 2.0f);

        // A positive count stores the price and the count together.
        row.setBuyPriceCount(9.8f, 3);
        row.setSellPriceCount(9.9f, 4);
        QCOMPARE(row.buyPrice, 9.8f);
        QCOMPARE(row.buyQty, 3);
        QCOMPARE(row.sellQty, 4);
        // A count of 0 or below clears both the price and the count, so a side with no orders
        // keeps no stale price.
        row.setBuyPriceCount(9.8f, 0);
        row.setSellPriceCount(9.9f, -1);
        QCOMPARE(row.buyPrice, 0.0f);
        QCOMPARE(row.buyQty, 0);
        QCOMPARE(row.sellPrice, 0.0f);
        QCOMPARE(row.sellQty, 0);
    }

    // A row is illegal when the bid reaches or passes the ask; an ask below a cent, such as 0.004,
    // counts as no ask, so the 10.0 bid against it is legal.
    void legality_data()
    {
        QTest::addColumn<float>("bid");
        QTest::addColumn<float>("ask");
        QTest::addColumn<bool>("legal");

        QTest::newRow("crossed") << 10.0f << 9.5f << false;
        QTest::newRow("bid at ask") << 10.0f << 10.0f << false;
        QTest::newRow("no ask") << 10.0f << 0.0f << true;
        QTest::newRow("ask below a cent shows no ask") << 10.0f << 0.004f << true;
        QTest::newRow("neither") << 0.0f << 0.0f << true;
        QTest::newRow("normal") << 9.5f << 10.0f << true;
    }

    // isIllegal must be the negation of isLegal in every case.
    void legality()
    {
        QFETCH(float, bid);
        QFETCH(float, ask);
        QFETCH(bool, legal);
        RynQzObject row = rowFrom(MarketRow);
        row.buyPrice = bid;
        row.sellPrice = ask;
        QCOMPARE(row.isLegal(), legal);
        QCOMPARE(row.isIllegal(), !legal);
        // After removeUnLegal the row is legal and columns 11 (bid price) and 14 (ask count) show
        // "--", for legal rows as well as crossed ones.
        row.removeUnLegal();
        QVERIFY(row.isLegal());
        QCOMPARE(row.displayDataForModelUse(11), QString("--"));
        QCOMPARE(row.displayDataForModelUse(14), QString("--"));
    }

    // Directions are 1 for rising, 2 for falling and 0 for flat or not applicable.
    void directions_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");

        QTest::newRow("rising change") << MarketRow << 5 << 1;
        QTest::newRow("rising rate") << MarketRow << 6 << 1;
        QTest::newRow("falling change") << marketRowWith(R"({"chg": -0.5})") << 5 << 2;
        QTest::newRow("flat change") << marketRowWith(R"({"chg": 0})") << 5 << 0;
        // A change within a cent of zero counts as flat: -0.009 gives 0.
        QTest::newRow("change within 0.009") << marketRowWith(R"({"chg": -0.009})") << 5 << 0;
        // A missing chg leaves NoData (-100000), which compares as falling.
        QTest::newRow("no-data change reads falling") << marketRowWith(R"({"chg": null})") << 5 << 2;

        const QByteArray atTen = marketRowWith(R"({"last": 10})");
        // Price columns compare against last: with last at 10, a price of 10.005 is within a cent
        // and flat, 10.02 rises and 9.9 falls.
        QTest::newRow("price within a cent of close")
            << marketRowWith(R"({"last": 10, "price": 10.005})") << 4 << 0;
        QTest::newRow("price above close") << marketRowWith(R"({"last": 10, "price": 10.02})") << 4 << 1;
        QTest::newRow("price below close") << marketRowWith(R"({"last": 10, "price": 9.9})") << 4 << 2;
        // A price below a cent counts as no price and is flat, not falling.
        QTest::newRow("no price") << marketRowWith(R"({"last": 10, "price": 0.004})") << 4 << 0;
        QTest::newRow("open above close") << marketRowWith(R"({"last": 10, "frist": 10.5})") << 3 << 1;
        QTest::newRow("ask below close") << marketRowWith(R"({"last": 10, "sellPrice": 9.5})") << 13 << 2;
        // A zero bid is no price and flat.
        QTest::newRow("no bid") << marketRowWith(R"({"last": 10, "buyPrice": 0})") << 11 << 0;
        // Volume is not a price column, so comparing it with the close gives 0.
        QTest::newRow("volume column is no price") << atTen << 15 << 0;
    }

    void directions()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, column);
        QFETCH(int, direction);
        const RynQzObject row = rowFrom(json);
        // The change columns are coloured against zero, the price columns against the close.
        const bool changeColumn = RynQzObject::columnIdsForZhengFuColor().contains(column);
        QCOMPARE(changeColumn ? row.resultCompareFloatWithZero(column) : row.resultCompareFloatWithLast(column),
                 direction);
    }

    void notAChangeColumnIsFlat()
    {
        // Asking a non-change column for its direction against zero gives flat, even though price
        // 12.5 is positive.
        QCOMPARE(rowFrom(MarketRow).resultCompareFloatWithZero(4), 0);
    }

    // resultCompareIntWithZero is true when the column's integer is zero. Price (4) has no
    // integer, reads as 0 through intDataInSpecialColumn, and so also gives true.
    void quantitiesAgainstZero()
    {
        const RynQzObject row = rowFrom(marketRowWith(R"({"buyQty": "0", "sellQty": "4", "qty": 0})"));
        QVERIFY(row.resultCompareIntWithZero(12));
        QVERIFY(!row.resultCompareIntWithZero(14));
        QVERIFY(row.resultCompareIntWithZero(15));
        QVERIFY(row.resultCompareIntWithZero(4));
        QCOMPARE(row.intDataInSpecialColumn(14), 4);
        QCOMPARE(row.intDataInSpecialColumn(4), 0);
    }

    // editDataForModelUse gives the numeric sort value: 0 for text columns such as name (2) and
    // listing date (19), and the count 30 for buyQty (12). floatDataInSpecialColumn gives 0 for
    // rate (6), and zhengFuDataInSpecialColumn gives 1.63 for rate but 0 for price (4).
    void sortValues()
    {
        const RynQzObject row = rowFrom(MarketRow);
        QCOMPARE(row.editDataForModelUse(2), 0.0f);
        QCOMPARE(row.editDataForModelUse(4), 12.5f);
        QCOMPARE(row.editDataForModelUse(12), 30.0f);
        QCOMPARE(row.editDataForModelUse(16), 15000.0f);
        QCOMPARE(row.editDataForModelUse(19), 0.0f);
        QCOMPARE(row.floatDataInSpecialColumn(6), 0.0f);
        QCOMPARE(row.floatDataInSpecialColumn(13), 12.5f);
        QCOMPARE(row.zhengFuDataInSpecialColumn(6), 1.63);
        QCOMPARE(row.zhengFuDataInSpecialColumn(4), 0.0f);
    }

    // Sorting and colouring see the amounts as read, not their nearest float.
    void sortValuesKeepTheirCents_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("value");
        for (int column : {3, 4, 5, 7, 8, 9, 10, 11, 13})
            QTest::addRow("price column %d", column) << column << 300000.01;
        QTest::newRow("market value") << 16 << 12345678.91;
        QTest::newRow("amount") << 17 << 12345678.91;
    }

    void sortValuesKeepTheirCents()
    {
        QFETCH(int, column);
        QFETCH(double, value);
        const RynQzObject row = rowFrom(DearRow);
        QCOMPARE(row.editDataForModelUse(column), value);
        // floatDataInSpecialColumn is checked only for the price columns below 16 other than last
        // (9).
        if (column != 9 && column < 16)
            QCOMPARE(row.floatDataInSpecialColumn(column), value);
    }

    // setPrice first gives a nonzero price so that setChg and setRate store their values. Each
    // value is one a float would round, so the text shows double storage; the rate prints with +
    // and %.
    void settersKeepTheirCents()
    {
        RynQzObject row;
        row.setPrice(300000.01);
        row.setChg(12345678.91);
        row.setRate(300000.01);
        row.setBuyPriceCount(300000.01, 1);
        row.setSellPriceCount(300000.02, 1);
        QCOMPARE(row.displayDataForModelUse(4), QString("300000.01"));
        QCOMPARE(row.displayDataForModelUse(5), QString("12345678.91"));
        QCOMPARE(row.displayDataForModelUse(6), QString("+300000.01%"));
        QCOMPARE(row.displayDataForModelUse(11), QString("300000.01"));
        QCOMPARE(row.displayDataForModelUse(13), QString("300000.02"));
        QCOMPARE(row.zhengFuDataInSpecialColumn(5), 12345678.91);
        // A cent apart is not crossed; as floats both would be 300000.0.
        QVERIFY(row.isLegal());
    }

    // NoData is the double -100000.0; -100000 is exact in single precision, so a float copy
    // widened back still compares equal.
    void noDataSurvivesTheWidening()
    {
        QCOMPARE(RynQzObject::NoData, -100000.0);
        // A caller still holding the sentinel as a float compares equal.
        QVERIFY(double(-100000.0f) == RynQzObject::NoData);
        // A server value of exactly -100000 cannot be told apart from NoData and shows "--".
        const RynQzObject row = rowFrom(marketRowWith(R"({"chg": -100000, "rate": -100000})"));
        QCOMPARE(row.displayDataForModelUse(5), QString("--"));
        QCOMPARE(row.displayDataForModelUse(6), QString("--"));
        // On a fresh row setChg is ignored because price is 0, so chg stays NoData.
        RynQzObject fresh;
        fresh.setChg(1);
        QVERIFY(fresh.chg == RynQzObject::NoData);
    }

    // There are 22 columns, with an empty header for column 0 and collectionID last.
    // displayColumnIDList is avgWidthColumnIDList with name (2) appended at the end, and
    // columnIdsForZhengFuColor names the change columns 5 and 6 that directions() compares with
    // zero.
    void columnListsAndHeaders()
    {
        QCOMPARE(RynQzObject::dataCountForModelUse(), 22);
        const QStringList headers = RynQzObject::headerListForModelUse();
        QCOMPARE(headers.size(), 22);
        QCOMPARE(headers.first(), QString());
        QCOMPARE(headers.at(5), QString("涨跌"));
        QCOMPARE(headers.at(16), QString("市值"));
        QCOMPARE(headers.last(), QString("collectionID"));

        QCOMPARE(RynQzObject::avgWidthColumnIDList(),
                 (QList<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
        QCOMPARE(RynQzObject::displayColumnIDList(),
                 (QList<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 2}));
        QCOMPARE(RynQzObject::ColumnIdsForFloatSort(),
                 (QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
        QCOMPARE(RynQzObject::columnIdsForTriangleDecorate(), QList<int>{5});
        QCOMPARE(RynQzObject::columnIdsForPlusMinusDecorate(), QList<int>{6});
        QCOMPARE(RynQzObject::columnIdsForWhiteColor(), (QList<int>{9, 16, 17, 18}));
        QCOMPARE(RynQzObject::columnIdsForYellowColor(), (QList<int>{12, 14, 15}));
        QCOMPARE(RynQzObject::columnIdsForZhengFuColor(), (QList<int>{5, 6}));
        QCOMPARE(RynQzObject::columnIdsForAdjustColor(), (QList<int>{3, 4, 7, 8, 10, 11, 13}));
    }

    // The row must be a registered metatype so it can travel in a QVariant and come back with the
    // same fields.
    void travelsAsMetaType()
    {
        const QVariant value = QVariant::fromValue(rowFrom(MarketRow));
        QCOMPARE(value.value<RynQzObject>().code, QString("A01"));
    }
};

QTEST_GUILESS_MAIN(TestRynQzObject)
#include "tst_rynqzobject.moc"
