// The info box of the time-share crosshair.
#include "timechartinfo.h"

#include <QLabel>
#include <QLayout>
#include <QtTest>

class TestTimeChartInfo : public QObject
{
    Q_OBJECT

    static QStringList texts(const TimeChartInfo &box)
    {
        // Collects the six value labels in display order (time, price, change, percent, volume,
        // average), so one QStringList comparison checks every value text at once.
        return {box.labelTime->text(), box.labelPrice->text(), box.labelChange->text(),
                box.labelPercent->text(), box.labelVolume->text(), box.labelAverage->text()};
    }

private Q_SLOTS:
    void startTexts()
    {
        // A fresh box, before any reference price or item has been set.
        TimeChartInfo box;
        QCOMPARE(box.labelTimeTitle->text(), QString("时  间"));
        QCOMPARE(box.labelPriceTitle->text(), QString("成交价"));
        QCOMPARE(box.labelChangeTitle->text(), QString("涨  跌"));
        QCOMPARE(box.labelPercentTitle->text(), QString("幅  度"));
        QCOMPARE(box.labelVolumeTitle->text(), QString("成交量"));
        QCOMPARE(box.labelAverageTitle->text(), QString("均  价"));
        // The defaults use one decimal and a bare "0" for the volume, while texts written from an
        // item use two decimals, so these strings show that nothing has been written yet.
        QCOMPARE(texts(box), QStringList({"09:30", "0.0", "0.0", "0.0", "0", "0.0"}));
        QVERIFY(!box.isAverageHidden());
        // -1 is the reference price before the first reply, the same value
        // noReferenceChangesNothing uses to leave the texts as they are.
        QCOMPARE(box.getReferencePrice(), -1.0);
    }

    void labelsStandInOrder()
    {
        TimeChartInfo box;
        // Title and value alternate for each of the six rows, and the layout must hold them in
        // exactly this order.
        const QList<QLabel *> order = {box.labelTimeTitle, box.labelTime, box.labelPriceTitle,
                                       box.labelPrice, box.labelChangeTitle, box.labelChange,
                                       box.labelPercentTitle, box.labelPercent,
                                       box.labelVolumeTitle, box.labelVolume,
                                       box.labelAverageTitle, box.labelAverage};
        QLayout *layout = box.layout();
        // Index 12 is the stretch spacer after the twelve labels, so the layout holds 13 items.
        QCOMPARE(layout->count(), 13); // twelve labels and the stretch
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(layout->itemAt(i)->widget(), order.at(i));
        QVERIFY(layout->itemAt(12)->spacerItem());
        QCOMPARE(layout->spacing(), 0);
        QVERIFY(box.labelTimeTitle->styleSheet().contains("color:cyan"));
        QVERIFY(box.labelTime->styleSheet().contains("color:white"));
        QVERIFY(box.labelPrice->styleSheet().contains("color:yellow"));
        QVERIFY(box.labelAverage->styleSheet().contains("color:white"));
        QVERIFY(box.styleSheet().contains("background-color:black"));
        // Value texts are right aligned and titles are centred horizontally.
        QVERIFY(box.labelTime->alignment() & Qt::AlignRight);
        QVERIFY(box.labelTimeTitle->alignment() & Qt::AlignHCenter);
    }

    // Before the first reply (reference -1) and with a previous close of 0 the texts stay.
    void noReferenceChangesNothing_data()
    {
        QTest::addColumn<double>("reference");
        QTest::newRow("start") << -1.0;
        QTest::newRow("previous close 0") << 0.0;
    }
    void noReferenceChangesNothing()
    {
        QFETCH(double, reference);
        TimeChartInfo box;
        box.setReferencePrice(reference);
        // Price 9.75 would give a change against any usable reference, so unchanged texts prove
        // setJitItem wrote nothing.
        box.setJitItem(RynQzJitItem("10:15", 0, 9.75, 9.8, 120, 0, 0));
        QCOMPARE(texts(box), QStringList({"09:30", "0.0", "0.0", "0.0", "0", "0.0"}));
    }

    void texts_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("average");
        QTest::addColumn<int>("volume");
        QTest::addColumn<QStringList>("expected");
        // Reference 10.0 and price 9.75 give a change of 9.75 - 10 = -0.25 and a percent of -0.25
        // / 10 * 100 = -2.50%, and the average 9.8 is written with two decimals as 9.80.
        QTest::newRow("down") << 9.75 << 9.8 << 120
                              << QStringList({"10:15", "9.75", "-0.25", "-2.50%", "120", "9.80"});
        // 10.5 - 10 = 0.50 and 0.5 / 10 gives 5.00%, with no "+" in front; the average 10.123 is
        // rounded to 10.12.
        QTest::newRow("up: no plus sign") << 10.5 << 10.123 << 7
                                          << QStringList({"10:15", "10.50", "0.50", "5.00%", "7", "10.12"});
        // A price equal to the reference gives 0.00 and 0.00% with no sign.
        QTest::newRow("unchanged: no minus zero") << 10.0 << 10.0 << 0
                                                  << QStringList({"10:15", "10.00", "0.00", "0.00%", "0", "10.00"});
    }
    void texts()
    {
        QFETCH(double, price);
        QFETCH(double, average);
        QFETCH(int, volume);
        QFETCH(QStringList, expected);
        TimeChartInfo box;
        // Change and percent in every row are computed against this reference of 10.0.
        box.setReferencePrice(10.0);
        box.setJitItem(RynQzJitItem("10:15", 0, price, average, volume, 0, 0));
        QCOMPARE(texts(box), expected);
        QVERIFY(!box.labelAverage->isHidden());
        // The value labels keep their fixed colours whatever the direction.
        QVERIFY(box.labelChange->styleSheet().contains("color:yellow"));
    }

    void averageRowsHiddenForAnIndex()
    {
        TimeChartInfo box;
        box.setReferencePrice(10.0);
        // Both states are checked after a setJitItem call.
        box.setAverageHidden(true);
        box.setJitItem(RynQzJitItem("10:15", 0, 9.75, 9.75, 1, 0, 0));
        QVERIFY(box.labelAverageTitle->isHidden());
        QVERIFY(box.labelAverage->isHidden());
        box.setAverageHidden(false);
        // A new item arriving with hiding switched off must show both average labels again.
        box.setJitItem(RynQzJitItem("10:16", 0, 9.75, 9.75, 1, 0, 0));
        QVERIFY(!box.labelAverageTitle->isHidden());
        QVERIFY(!box.labelAverage->isHidden());
    }
};

QTEST_MAIN(TestTimeChartInfo)
#include "tst_timechartinfo.moc"
