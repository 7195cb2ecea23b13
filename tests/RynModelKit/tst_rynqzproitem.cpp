/*
 * Checks RynQzProItem, the detail panel of one collection. It reads an item reply and checks the
 * text getPropertyString gives for indexes 0 to 9, how volume is parsed, and the stored fields.
 * propertiesWith lays changed keys over PropertyReply, and propertiesFrom reads into a fresh item.
 */
#include "jsonfixture.h"
#include "rynqzproitem.h"

#include <QtTest>

namespace {

// A "collection/item.html" reply; this server sends the id as a number.
const QByteArray PropertyReply = R"({
    "status": 1, "collectionID": 1024, "amount": 15000, "avg": 10.12, "entrustRate": -12.5,
    "frist": 10.0, "max": 10.3, "min": 9.95, "turnover": 0, "qty": "120", "outvol": 70,
    "invol": 50, "serverPrefix": "http:\/\/127.0.0.1:8080\/", "FromSellBuy": false})";

QByteArray propertiesWith(const QByteArray &changes)
{
    return jsonFixtureWith(PropertyReply, changes);
}

// Reads into a default item, so the fields of one case never carry over into the next.
RynQzProItem propertiesFrom(const QByteArray &json)
{
    RynQzProItem item;
    item.read(jsonFixture(json));
    return item;
}

} // namespace

class TestRynQzProItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panel_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");

        // Index order is average, turnover, opening, volume, highest, order ratio, lowest, amount,
        // outer volume and inner volume. A turnover of 0 shows "--", and amount 15000 becomes
        // 1.50万.
        const QStringList full = {"10.12", "--", "10.00", "120", "10.30", "-12.50%", "9.95",
                                  "1.50万", "70", "50"};
        for (int index = 0; index < full.size(); ++index)
            QTest::addRow("properties, index %d", index) << PropertyReply << index << full.at(index);
        QTest::newRow("index 10") << PropertyReply << 10 << "--";
        QTest::newRow("index -1") << PropertyReply << -1 << "--";
        QTest::newRow("turnover") << propertiesWith(R"({"turnover": 0.35})") << 1 << "0.35%";
        // A zero order ratio, a zero amount and an outer volume sent as a string all show "--".
        QTest::newRow("order ratio 0") << propertiesWith(R"({"entrustRate": 0})") << 5 << "--";
        QTest::newRow("no amount") << propertiesWith(R"({"amount": 0})") << 7 << "--";
        QTest::newRow("small amount") << propertiesWith(R"({"amount": 9876.5})") << 7 << "9876.50";
        QTest::newRow("outer volume as string") << propertiesWith(R"({"outvol": "70"})") << 8 << "--";
        // Through single precision these would lose their last cent.
        QTest::newRow("average keeps its cents") << propertiesWith(R"({"avg": 300000.01})") << 0 << "300000.01";
        // 1234567851 / 10000 = 123456.7851, printed as 123456.79万.
        QTest::newRow("amount keeps its cents") << propertiesWith(R"({"amount": 1234567851})") << 7
                                                << "123456.79万";
        const QByteArray dear = propertiesWith(R"({"avg": 300000.01, "frist": 300000.01,
            "max": 12345678.91, "min": 300000.01, "amount": 12345678.91})");
        QTest::newRow("dear: average") << dear << 0 << "300000.01";
        QTest::newRow("dear: opening") << dear << 2 << "300000.01";
        QTest::newRow("dear: highest") << dear << 4 << "12345678.91";
        QTest::newRow("dear: lowest") << dear << 6 << "300000.01";
        QTest::newRow("dear: amount in 万") << dear << 7 << "1234.57万";
    }

    void panel()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, index);
        QFETCH(QString, text);
        QCOMPARE(propertiesFrom(json).getPropertyString(index), text);
    }

    // qty takes a digit string or a whole number; a fraction in either form gives 0.
    void volume_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("qty");

        QTest::newRow("string") << propertiesWith(R"({"qty": "120"})") << 120;
        QTest::newRow("number") << propertiesWith(R"({"qty": 120})") << 120;
        QTest::newRow("fraction") << propertiesWith(R"({"qty": 12.5})") << 0;
        QTest::newRow("decimal string") << propertiesWith(R"({"qty": "12.5"})") << 0;
        // A null, bool or array leaves the preset 77, but an absent key resets qty to 0, so the
        // reader tells a missing key from one that is present but unusable.
        QTest::newRow("null keeps the old volume") << propertiesWith(R"({"qty": null})") << 77;
        QTest::newRow("bool keeps the old volume") << propertiesWith(R"({"qty": true})") << 77;
        QTest::newRow("array keeps the old volume") << propertiesWith(R"({"qty": [1]})") << 77;
        // The key is removed by hand because passing null through propertiesWith would store a
        // JSON null, which the null case above covers.
        QJsonObject withoutVolume = jsonFixture(PropertyReply);
        withoutVolume.remove("qty");
        QTest::newRow("missing") << QJsonDocument(withoutVolume).toJson() << 0;
    }

    void volume()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, qty);
        RynQzProItem item;
        // The preset 77 makes a kept value visible after read.
        item.qty = 77;
        item.read(jsonFixture(json));
        QCOMPARE(item.qty, qty);
    }

    void members()
    {
        const RynQzProItem item = propertiesFrom(PropertyReply);
        QCOMPARE(item.collectionID, QString("1024"));
        QCOMPARE(item.amount, 15000.0);
        QCOMPARE(item.min, 9.95);
        QCOMPARE(item.outvol, 70);
        QCOMPARE(item.invol, 50);
        QCOMPARE(propertiesFrom(propertiesWith(R"({"collectionID": "1024"})")).collectionID, QString("1024"));

        // An empty object gives collectionID "0", zero numbers and "--" at every panel index.
        const RynQzProItem empty = propertiesFrom("{}");
        QCOMPARE(empty.collectionID, QString("0"));
        QCOMPARE(empty.avg, 0.0);
        QCOMPARE(empty.qty, 0);
        for (int index = 0; index < 10; ++index)
            QCOMPARE(empty.getPropertyString(index), QString("--"));
    }

    void travelsAsMetaType()
    {
        // A round trip through QVariant keeps the parsed volume.
        const QVariant value = QVariant::fromValue(propertiesFrom(PropertyReply));
        QCOMPARE(value.value<RynQzProItem>().qty, 120);
    }
};

QTEST_GUILESS_MAIN(TestRynQzProItem)
#include "tst_rynqzproitem.moc"
