// The info box of the K-line crosshair: texts and colours against the previous close.
#include "candlechartinfo.h"
#include "standinkline.h"

#include <QLabel>
#include <QLayout>
#include <QtTest>

namespace {

// Reads the text colour out of a label's style sheet. The search starts 17 characters (the length
// of "background-color:") past that key, so the "color:" inside it is not matched. The result is
// the text from after the next "color:" up to its ';'. For example,
// "QLabel{background-color:black;color:cyan;}" gives "cyan".
QString colourOf(const QLabel *label)
{
    const QString sheet = label->styleSheet();
    const int at = sheet.indexOf("color:", sheet.indexOf("background-color:") + 17);
    // The start is at + 6 to skip "color:". The length is the distance to the ';' less those same
    // 6 characters.
    return sheet.mid(at + 6, sheet.indexOf(';', at) - at - 6);
}

} // namespace

// Builds a CandleChartInfo box and checks its labels' texts, colours, alignment and layout order:
// first as constructed, then after one candle per data row is set.
class TestCandleChartInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startTextsAndOrder()
    {
        CandleChartInfo box;
        // The 18 labels go in layout order as caption, value pairs: the even indices are captions
        // and the odd ones their values.
        const QList<QLabel *> order = {box.labelTimeTitle,    box.labelTime,     box.labelOpenTitle,
                                       box.labelOpen,         box.labelHighTitle, box.labelHigh,
                                       box.labelLowTitle,     box.labelLow,       box.labelCloseTitle,
                                       box.labelClose,        box.labelVolumeTitle, box.labelVolume,
                                       box.labelAmountTitle,  box.labelAmount,    box.labelPercentTitle,
                                       box.labelPercent,      box.labelTurnoverTitle, box.labelTurnover};
        // These are the texts of a box no candle has been set on. The value of the time label is
        // 19700101, and every other value is 0.0.
        const QStringList texts = {"时  间", "19700101", "开  盘", "0.0", "最  高", "0.0", "最  低", "0.0",
                                   "收  盘", "0.0", "成交量", "0.0", "成交额", "0.0", "涨跌幅度", "0.0",
                                   "换手率", "0.0"};
        QLayout *layout = box.layout();
        // The layout holds the 18 labels and one trailing spacer, which is checked at index 18
        // after the loop.
        QCOMPARE(layout->count(), 19);
        for (int i = 0; i < order.size(); ++i) {
            QCOMPARE(layout->itemAt(i)->widget(), order.at(i));
            QCOMPARE(order.at(i)->text(), texts.at(i));
            // Captions are cyan and centred. Values only need a right alignment bit, so any
            // vertical alignment flag may be combined with it.
            if (i % 2 == 0) {
                QCOMPARE(colourOf(order.at(i)), QString("cyan"));
                QCOMPARE(order.at(i)->alignment(), Qt::AlignCenter);
            } else {
                QVERIFY(order.at(i)->alignment() & Qt::AlignRight);
            }
        }
        QVERIFY(layout->itemAt(18)->spacerItem());
        // Among the values, the time is white and volume, amount and turnover are yellow. The
        // price values are left to the candle tests, where their colour follows the previous
        // close.
        QCOMPARE(colourOf(box.labelTime), QString("white"));
        for (QLabel *yellow : {box.labelVolume, box.labelAmount, box.labelTurnover})
            QCOMPARE(colourOf(yellow), QString("yellow"));
        QCOMPARE(box.styleSheet(),
                 QString("QFrame{background-color:black;border-color:white;border-width:1px;border-style:solid;}"));
    }

    // Each row gives a candle, the nine expected value texts and the colours of the five labels
    // coloured against the previous close. The arguments of StandInKLine::candle are read here as
    // date, previous close, open, high, low, close and quantity.
    void texts_data()
    {
        QTest::addColumn<RynQzKLineItem>("candle");
        QTest::addColumn<QStringList>("texts"); // time, open, high, low, close, volume, amount, percent, turnover
        QTest::addColumn<QStringList>("colours"); // open, high, low, close, percent

        // The open equals the previous close of 10, so it is white. The high of 10.5 is above it
        // (red), and the low and close are below it (green). The percent is (9.8 - 10) / 10 =
        // -2.00%. The amount 9999.994 shows two decimals as 9999.99, and the turnover 1.234 shows
        // as 1.23%.
        RynQzKLineItem down = StandInKLine::candle("2020-01-02", 10, 10, 10.5, 9.5, 9.8, 0);
        down.amount = 9999.994;
        down.turnover = 1.234;
        QTest::newRow("open at previous close, close below")
            << down << QStringList{"20200102", "10.00", "10.50", "9.50", "9.80", "0", "9999.99", "-2.00%", "1.23%"}
            << QStringList{"white", "red", "green", "green", "green"};

        // Every price is above 10, so all five are red. The amount 1234567.89 / 10000 = 123.456789
        // shows as 123.46万. The rise (11 - 10) / 10 carries a plus sign as +10.00%.
        RynQzKLineItem up = StandInKLine::candle("2021-12-31", 10, 10.2, 11, 10.1, 11, 1500);
        up.amount = 1234567.89;
        up.turnover = 0;
        QTest::newRow("rising, amount in 万")
            << up << QStringList{"20211231", "10.20", "11.00", "10.10", "11.00", "1500", "123.46万", "+10.00%", "0.00%"}
            << QStringList{"red", "red", "red", "red", "red"};

        // Nothing moves from the previous close, so all five are white and the percent is 0.00%
        // with no sign. A zero turnover still shows as 0.00%.
        RynQzKLineItem flat = StandInKLine::candle("2022-06-01", 10, 10, 10, 10, 10, 7);
        flat.amount = 70;
        QTest::newRow("unchanged")
            << flat << QStringList{"20220601", "10.00", "10.00", "10.00", "10.00", "7", "70.00", "0.00%", "0.00%"}
            << QStringList{"white", "white", "white", "white", "white"};

        // A cent that a float would lose.
        RynQzKLineItem big = StandInKLine::candle("2022-06-02", 123456.78, 123456.79, 123456.79, 123456.77, 123456.78, 1);
        // The open and high are a cent above the previous close and the low a cent below. That
        // cent must still decide red or green. The change of 0.00 over 123456.78 rounds to 0.00%,
        // so the percent is white.
        big.amount = 9999.99;
        QTest::newRow("cents of a large price")
            << big << QStringList{"20220602", "123456.79", "123456.79", "123456.77", "123456.78", "1", "9999.99", "0.00%", "0.00%"}
            << QStringList{"red", "red", "green", "white", "white"};

        // A previous close of 0 gives "--" for the percent, in white. The other prices are all
        // above 0 and so red.
        RynQzKLineItem first = StandInKLine::candle("2010-01-04", 0, 10, 10.5, 9.5, 10.2, 5);
        first.amount = 51;
        QTest::newRow("no previous close")
            << first << QStringList{"20100104", "10.00", "10.50", "9.50", "10.20", "5", "51.00", "--", "0.00%"}
            << QStringList{"red", "red", "red", "red", "white"};
    }

    void texts()
    {
        QFETCH(RynQzKLineItem, candle);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, colours);
        CandleChartInfo box;
        // Setting the candle refills the value texts and recolours the price labels. The captions
        // are not checked again.
        box.setKLineItem(candle);
        QCOMPARE(QStringList({box.labelTime->text(), box.labelOpen->text(), box.labelHigh->text(),
                              box.labelLow->text(), box.labelClose->text(), box.labelVolume->text(),
                              box.labelAmount->text(), box.labelPercent->text(), box.labelTurnover->text()}),
                 texts);
        QCOMPARE(QStringList({colourOf(box.labelOpen), colourOf(box.labelHigh), colourOf(box.labelLow),
                              colourOf(box.labelClose), colourOf(box.labelPercent)}),
                 colours);
        // Volume, amount and turnover keep yellow whatever the candle's direction.
        for (QLabel *yellow : {box.labelVolume, box.labelAmount, box.labelTurnover})
            QCOMPARE(colourOf(yellow), QString("yellow"));
        // The crosshair's picture shows what a grab of the box shows (after the picture, which
        // grows the box where the platform's font needs more room).
        box.setFixedSize(83, 311);
        const QImage picture = box.picture().toImage();
        QCOMPARE(picture, box.grab().toImage());
    }
};

// QTEST_MAIN supplies main() with an application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCandleChartInfo)
#include "tst_candlechartinfo.moc"
