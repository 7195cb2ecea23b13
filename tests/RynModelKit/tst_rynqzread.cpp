/*
 * Checks each RynQzRead reader against each JSON type a key may hold, using a table of expected
 * results. holding puts one value under key "k", or leaves the object empty for an undefined
 * value, so "missing" means there is no key. readAs picks the reader by name and returns its
 * result as a QVariant. kinds compares the type as well as the value, so a reader that returns an
 * int where a double is expected fails even when the numbers are equal. The remaining tests cover
 * edge values, narrowing to float and case-sensitive keys.
 */
#include "rynqzread.h"

#include <QtTest>

#include <limits>

// Every reading kind against every JSON type the server may put under a key.
class TestRynQzRead : public QObject
{
    Q_OBJECT

    static QJsonObject holding(const QJsonValue &value)
    {
        QJsonObject json;
        if (!value.isUndefined())
            json.insert("k", value);
        return json;
    }

    // An unknown kind falls through to an invalid QVariant, which kinds reports by name instead of
    // comparing.
    static QVariant readAs(const QString &kind, const QJsonObject &json)
    {
        if (kind == "text")
            return RynQzRead::text(json, "k");
        if (kind == "number")
            return RynQzRead::number(json, "k");
        if (kind == "integer")
            return RynQzRead::integer(json, "k");
        if (kind == "integerInString")
            return RynQzRead::integerInString(json, "k");
        if (kind == "numberInString")
            return RynQzRead::numberInString(json, "k");
        if (kind == "integerStringAllowed")
            return RynQzRead::integerStringAllowed(json, "k");
        if (kind == "textNumberAllowed")
            return RynQzRead::textNumberAllowed(json, "k");
        if (kind == "numberTruncated")
            return RynQzRead::numberTruncated(json, "k");
        return QVariant();
    }

private Q_SLOTS:
    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QVariant>("expected");

        const QList<QPair<const char *, QJsonValue>> inputs = {
            {"digit string", QJsonValue("42")},
            {"decimal string", QJsonValue("10.5")},
            {"whole number", QJsonValue(42)},
            {"fraction", QJsonValue(10.5)},
            {"bool", QJsonValue(true)},
            {"null", QJsonValue(QJsonValue::Null)},
            {"missing", QJsonValue(QJsonValue::Undefined)},
        };
        // One expected value per input above, in the same order.
        const QList<QPair<QString, QVariantList>> kinds = {
            {"text", {QString("42"), QString("10.5"), QString(), QString(), QString(), QString(), QString()}},
            {"number", {0.0, 0.0, 42.0, 10.5, 0.0, 0.0, 0.0}},
            {"integer", {0, 0, 42, 0, 0, 0, 0}},
            {"integerInString", {42, 0, 0, 0, 0, 0, 0}},
            {"numberInString", {42.0, 10.5, 0.0, 0.0, 0.0, 0.0, 0.0}},
            {"integerStringAllowed", {42, 0, 42, 0, 0, 0, 0}},
            {"textNumberAllowed", {QString("42"), QString("10.5"), QString("42"), QString("0"),
                                   QString("0"), QString("0"), QString("0")}},
            {"numberTruncated", {0, 0, 42, 10, 0, 0, 0}},
        };
        // The table gives these rules: text takes only strings, number only JSON numbers, integer
        // only whole numbers, integerInString only digit strings, numberInString any numeric
        // string, integerStringAllowed whole numbers in either form, textNumberAllowed strings or
        // numbers with "0" for anything else, and numberTruncated numbers cut toward zero.
        for (const auto &kind : kinds) {
            for (int i = 0; i < inputs.size(); ++i) {
                // Each row is named "kind / input"; for example "integer / fraction" expects 0.
                QTest::addRow("%s / %s", qPrintable(kind.first), inputs.at(i).first)
                    << kind.first << inputs.at(i).second << kind.second.at(i);
            }
        }

        // Values around the edges of a kind.
        QTest::newRow("text / empty string") << "text" << QJsonValue("") << QVariant(QString());
        QTest::newRow("integerInString / negative") << "integerInString" << QJsonValue("-3") << QVariant(-3);
        // A trailing letter makes the whole string invalid, giving 0 rather than the leading 12.
        QTest::newRow("integerInString / letters") << "integerInString" << QJsonValue("12a") << QVariant(0);
        QTest::newRow("numberInString / negative") << "numberInString" << QJsonValue("-0.25") << QVariant(-0.25);
        QTest::newRow("numberInString / cents kept") << "numberInString" << QJsonValue("1234567.89")
                                                     << QVariant(1234567.89);
        QTest::newRow("integer / negative") << "integer" << QJsonValue(-7) << QVariant(-7);
        QTest::newRow("textNumberAllowed / id 1024") << "textNumberAllowed" << QJsonValue(1024)
                                                     << QVariant(QString("1024"));
        // 3000000000 is beyond int, yet textNumberAllowed prints it whole, so the value does not
        // pass through an int on the way to text.
        QTest::newRow("textNumberAllowed / id beyond int") << "textNumberAllowed" << QJsonValue(3000000000.0)
                                                           << QVariant(QString("3000000000"));
        QTest::newRow("textNumberAllowed / negative") << "textNumberAllowed" << QJsonValue(-1)
                                                      << QVariant(QString("-1"));
        QTest::newRow("integerStringAllowed / negative string") << "integerStringAllowed" << QJsonValue("-5")
                                                                << QVariant(-5);
        QTest::newRow("numberTruncated / negative fraction") << "numberTruncated" << QJsonValue(-99.9)
                                                             << QVariant(-99);
        QTest::newRow("numberTruncated / 99.9") << "numberTruncated" << QJsonValue(99.9) << QVariant(99);
        // numberTruncated clamps values outside int to the int limits instead of wrapping.
        QTest::newRow("numberTruncated / beyond int") << "numberTruncated" << QJsonValue(1e12)
                                                      << QVariant(std::numeric_limits<int>::max());
        QTest::newRow("numberTruncated / below int") << "numberTruncated" << QJsonValue(-1e12)
                                                     << QVariant(std::numeric_limits<int>::min());
    }

    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(QJsonValue, value);
        QFETCH(QVariant, expected);

        const QVariant actual = readAs(kind, holding(value));
        QVERIFY2(actual.isValid(), qPrintable("unknown kind " + kind));
        // The type is checked first, so 42 as an int and 42.0 as a double count as different
        // results.
        QCOMPARE(actual.userType(), expected.userType());
        QCOMPARE(actual, expected);
    }

    void numberInFloatMemberIsNearestSingle()
    {
        // The result of number stored in a float is the nearest single, equal to the float
        // literal.
        const float member = RynQzRead::number(holding(123.456), "k");
        QCOMPARE(member, 123.456f);
        QCOMPARE(float(RynQzRead::number(holding(250), "k")), 250.0f);
    }

    void keysAreCaseSensitive()
    {
        // A key that differs only in case counts as missing: text gives an empty string and
        // textNumberAllowed gives "0".
        QJsonObject json;
        json.insert("Code", "A01");
        QCOMPARE(RynQzRead::text(json, "code"), QString());
        QCOMPARE(RynQzRead::textNumberAllowed(json, "code"), QString("0"));
    }
};

QTEST_GUILESS_MAIN(TestRynQzRead)
#include "tst_rynqzread.moc"
