// The time-share chart: layout and style, redraw from the cache,
// the crosshair under the mouse and its modes.
#include "lumoaxis.h"
#include "lumoaxisrect.h"
#include "lumocrosshair.h"
#include "rynservercache.h"
#include "standinday.h"
#include "timechartinfo.h"
#include "timechartview.h"
#include "timechartwidget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

namespace {

const QDate tradeDate(2026, 12, 14);

void setServerTime(const QTime &t)
{
    // The cache is a process-wide singleton, so the trade date and server time set here carry over
    // into every later test until one sets them again.
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    cache->tradeTime.tradeDate = tradeDate;
    // The same conversion as serverTimeAt in the arithmetic tests: epoch seconds of t on the trade
    // date at the exchange.
    cache->tradeTime.globalTime =
        uint(QDateTime(tradeDate, t, QTimeZone("Asia/Shanghai")).toSecsSinceEpoch());
}

QStringList tickLabels(QCPAxis *axis)
{
    // Only text tickers carry labels, so any other ticker yields an empty list.
    auto ticker = axis->ticker().dynamicCast<QCPAxisTickerText>();
    // ticks() is keyed by coordinate, so values() lists the labels from the lowest coordinate up.
    return ticker ? QStringList(ticker->ticks().values()) : QStringList();
}

int countColor(const QImage &image, const QRect &area, const QColor &color)
{
    // The area is clipped to the image so the loops never read pixels outside it.
    const QRect box = area.intersected(image.rect());
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (color.rgb() & 0xFFFFFF);
    return n;
}

// A shown chart, 900 x 600, with the stand-in day up to 10:05 and the server at 10:15.
struct ShownChart
{
    TimeChartWidget widget;
    TimeChartView *view;

    // Members are initialised in declaration order, so widget exists before its chartView() is
    // read.
    ShownChart() : view(widget.chartView())
    {
        // The server time is set before the data arrives, so the cut falls at 10:15, index 45.
        setServerTime(QTime(10, 15, 5));
        widget.resize(900, 600);
        widget.show();
        // Mouse moves and grabs need real geometry, which the widget only has once it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        view->repaintWhenReceiveNewData(StandInDay::make(QTime(10, 5)));
    }

    QPoint at(int minuteIndex, double price) const
    {
        // x comes from the view's minute-to-pixel mapping and y from the price axis, truncated to
        // int.
        return QPoint(view->pixelOfMinuteIndex(minuteIndex),
                      int(view->priceAxisRect()->axis(QCPAxis::atLeft)->coordToPixel(price)));
    }
};

} // namespace

class TestTimeChartView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        setServerTime(QTime(10, 15, 5));
    }

    void layoutAndStyle()
    {
        TimeChartView view;
        // Price sits above volume, and the 2:1 stretch gives the price area two thirds of the
        // height.
        QCOMPARE(view.plotLayout()->rowCount(), 2);
        QCOMPARE(view.plotLayout()->element(0, 0), view.priceAxisRect());
        QCOMPARE(view.plotLayout()->element(1, 0), view.volumeAxisRect());
        QCOMPARE(view.plotLayout()->rowStretchFactors(), QList<double>({2, 1}));
        QCOMPARE(view.plotLayout()->rowSpacing(), 0);
        // The average line is graph 0 and drawn first; the price line comes after it, and the
        // volume bars last.
        QCOMPARE(view.graphCount(), 3);
        QCOMPARE(view.graph(0), view.averageLine());
        QCOMPARE(view.graph(1), view.priceLine());
        QCOMPARE(view.graph(2), view.volumeBars());
        QCOMPARE(view.priceLine()->pen().color(), QColor("#FFFFFF"));
        QCOMPARE(view.averageLine()->pen().color(), QColor(Qt::yellow));
        QCOMPARE(view.volumeBars()->lineStyle(), QCPGraph::lsImpulse);
        QCOMPARE(view.volumeBars()->pen().widthF(), 1.5);
        // Fixed margins on the price rect, with no auto margins; the volume rect computes only its
        // bottom margin, where the time labels sit.
        QCOMPARE(view.priceAxisRect()->margins(), QMargins(85, 20, 70, 0));
        QCOMPARE(view.priceAxisRect()->autoMargins(), QCP::MarginSides(QCP::msNone));
        QCOMPARE(view.volumeAxisRect()->autoMargins(), QCP::MarginSides(QCP::msBottom));
        QVERIFY(view.priceAxisRect()->axis(QCPAxis::atRight)->visible());
        QVERIFY(!view.priceAxisRect()->axis(QCPAxis::atBottom)->tickLabels());
        QVERIFY(!view.volumeAxisRect()->axis(QCPAxis::atRight)->visible());
        QCOMPARE(view.volumeAxisRect()->axis(QCPAxis::atLeft)->tickLabelColor(), QColor(Qt::yellow));
        QCOMPARE(view.priceAxisRect()->axis(QCPAxis::atLeft)->grid()->pen().color(), QColor(168, 0, 0));
        // Layers.
        QCOMPARE(view.priceAxisRect()->axis(QCPAxis::atLeft)->layer()->name(), QString("background"));
        QCOMPARE(view.volumeAxisRect()->axis(QCPAxis::atBottom)->grid()->layer()->name(), QString("background"));
        QCOMPARE(view.priceAxisRect()->axis(QCPAxis::atLeft)->grid()->layer()->name(), QString("grid"));
        QCOMPARE(view.priceAxisRect()->axis(QCPAxis::atTop)->layer()->name(), QString("axes"));
        // The info box: a hidden child, 83 x 275.
        QCOMPARE(view.info()->parentWidget(), &view);
        QCOMPARE(view.info()->size(), QSize(83, 275));
        QVERIFY(view.info()->isHidden());
        // The crosshair switches at start.
        QVERIFY(!view.isCrossLineVisible());
        QVERIFY(view.isCrossYValueStrVisible());
        QVERIFY(view.isCrossXTimeStrVisible());
        QVERIFY(!view.isCrossInfoImageVisible());
        QVERIFY(!view.priceAxisRect()->crossXTimeStrVisible());
        QVERIFY(view.volumeAxisRect()->crossXTimeStrVisible());
    }

    void placeholderAxesAndTimeAxis()
    {
        TimeChartView view;
        QCOMPARE(view.priceAxisRect()->axis(QCPAxis::atLeft)->range().lower, 90.0);
        // The upper end sits 0.0001 above the axis value; 1.1001 and 10.5501 below follow the same
        // pattern.
        QCOMPARE(view.priceAxisRect()->axis(QCPAxis::atLeft)->range().upper, 110.0001);
        // 20 matches the volume rule's "placeholder 20 over 5" row.
        QCOMPARE(view.volumeAxisRect()->axis(QCPAxis::atLeft)->range().upper, 20.0);
        for (LumoAxisRect *rect : {view.priceAxisRect(), view.volumeAxisRect()}) {
            QCPAxis *bottom = rect->axis(QCPAxis::atBottom);
            QCOMPARE(bottom->range().lower, 0.0);
            // 240.1 leaves a tenth past the 15:00 index of 240.
            QCOMPARE(bottom->range().upper, 240.1);
        }
        auto ticker = view.volumeAxisRect()->axis(QCPAxis::atBottom)->ticker()
                          .dynamicCast<QCPAxisTickerText>();
        QVERIFY(ticker);
        // Both bottom axes use one shared ticker object, so both rects always show the same time
        // labels.
        QCOMPARE(ticker, view.priceAxisRect()->axis(QCPAxis::atBottom)->ticker()
                             .dynamicCast<QCPAxisTickerText>());
        QMap<double, QString> expected{{0, "09:30"}, {30, "10:00"}, {60, "10:30"},
                                       {90, "11:00"}, {120, "11:30"}, {150, "13:30"},
                                       {180, "14:00"}, {210, "14:30"}, {240, "15:00"}};
        // These are the texts of timeAxisTexts, keyed by minute index.
        QCOMPARE(ticker->ticks(), expected);
    }

    // Switching to a collection whose time-share data has not arrived: the cache's
    // default record draws a flat line at 1.00 up to the cut time.
    void redrawFromTheCacheSignal()
    {
        setServerTime(QTime(10, 15, 5));
        TimeChartWidget widget;
        TimeChartView *view = widget.chartView();
        // afterReplot fires once for each full replot.
        QSignalSpy replots(view, &QCustomPlot::afterReplot);
        // For an unknown collection the cache supplies its default record, with a close of 1.0.
        emit RynServerCache::getRynServerCacheInstance()->signal_cache_Market_Jit_changed(
            "no-such-collection");
        QCOMPARE(replots.count(), 1);
        // Close 1.0 leads to a 10% range, 0.9 to 1.1, plus the 0.0001 on top.
        QCOMPARE(view->priceAxisRect()->axis(QCPAxis::atLeft)->range().lower, 0.9);
        QVERIFY(qAbs(view->priceAxisRect()->axis(QCPAxis::atLeft)->range().upper - 1.1001) < 1e-9);
        // 7 is the volume rule's top for zero volume with a count of 7.
        QCOMPARE(view->volumeAxisRect()->axis(QCPAxis::atLeft)->range().upper, 7.0);
        // The server time of 10:15:05 cuts at index 45, so there are points at 0..45.
        QCOMPARE(view->priceLine()->dataCount(), 46);
        QCOMPARE(view->priceLine()->data()->at(0)->key, 0.0);
        QCOMPARE(view->priceLine()->data()->at(45)->key, 45.0);
        for (int i = 0; i < 46; ++i) {
            QCOMPARE(view->priceLine()->data()->at(i)->value, 1.0);
            QCOMPARE(view->volumeBars()->data()->at(i)->value, 0.0);
        }
        // The previous close of the default record becomes the info box's reference.
        QCOMPARE(view->info()->getReferencePrice(), 1.0);
    }

    void redrawAxesLabelsAndColours()
    {
        // A server time after the close draws the whole day.
        setServerTime(QTime(15, 30));
        TimeChartView view;
        RynQzJitInfo day;
        day.close = 10;
        day.list.insert("10:00", RynQzJitItem("10:00", 0, 10.5, 10.2, 100, 0, 0));
        day.list.insert("13:30", RynQzJitItem("13:30", 0, 9.8, 10.1, 30, 0, 0));
        day.highest = 10.5;
        day.lowest = 9.8;
        day.maxQty = 100;
        view.repaintWhenReceiveNewData(day);
        QCPAxis *left = view.priceAxisRect()->axis(QCPAxis::atLeft);
        // The same numbers as the first priceAxisRule row: 9.45 to 10.55, plus 0.0001 on the upper
        // end.
        QCOMPARE(left->range().lower, 9.45);
        QVERIFY(qAbs(left->range().upper - 10.5501) < 1e-9);
        const QStringList prices = tickLabels(left);
        QCOMPARE(prices.size(), 15);
        QCOMPARE(prices.first(), QString("9.45"));
        QCOMPARE(prices.at(7), QString("10.00"));
        QCOMPARE(prices.last(), QString("10.55"));
        const QStringList percents = tickLabels(view.priceAxisRect()->axis(QCPAxis::atRight));
        QCOMPARE(percents.at(7), QString("0.00%"));
        QCOMPARE(percents.first(), QString("5.50%"));
        // The right axis runs over tick positions 0..14, not prices.
        QCOMPARE(view.priceAxisRect()->axis(QCPAxis::atRight)->range().upper, 14.0);
        for (QCPAxis::AxisType type : {QCPAxis::atLeft, QCPAxis::atRight}) {
            // Both price axes colour each tick label separately.
            LumoAxis *axis = view.priceAxisRect()->lumoAxis(type);
            QVERIFY(axis->userExtendLabelColor());
            QCOMPARE(axis->tickVectorLabelColors().size(), 15);
            QCOMPARE(axis->tickLabelColorAt(0), QColor(Qt::green));
            QCOMPARE(axis->tickLabelColorAt(7), QColor(Qt::white));
            QCOMPARE(axis->tickLabelColorAt(14), QColor(Qt::red));
        }
        QCPAxis *volume = view.volumeAxisRect()->axis(QCPAxis::atLeft);
        // maxQty 100 over 7 gives a top of 105, as in the volume rule.
        QCOMPARE(volume->range().upper, 105.0);
        QCOMPARE(tickLabels(volume), QStringList({"15", "30", "45", "60", "75", "90"}));
        // The whole day, lunch collapsed: 241 points, the 13:30 item at 150.
        QCOMPARE(view.priceLine()->dataCount(), 241);
        // 13:30 is 120 + 30 = 150.
        QCOMPARE(view.minutes().value(150).price, 9.8);
        QCOMPARE(view.volumeBars()->data()->at(150)->value, 30.0);
        QCOMPARE(view.averageLine()->data()->at(150)->value, 10.1);
    }

    void pricesAtTheAxisFloorAreLifted()
    {
        setServerTime(QTime(9, 35));
        TimeChartView view;
        RynQzJitInfo day;
        day.close = 10;
        // Highest 11.2: K/ref 0.12 stays, so the axis starts at 8.8 exactly.
        day.list.insert("09:31", RynQzJitItem("09:31", 0, 8.8, 8.8, 1, 0, 0));
        day.list.insert("09:32", RynQzJitItem("09:32", 0, 11.2, 10, 1, 0, 0));
        day.highest = 11.2;
        day.lowest = 8.8;
        view.repaintWhenReceiveNewData(day);
        // Highest 11.2 against a close of 10 gives K/ref 0.12, so the floor is exactly 10 - 1.2 =
        // 8.8.
        QCOMPARE(view.priceAxisRect()->axis(QCPAxis::atLeft)->range().lower, 8.8);
        // A value on the axis floor is drawn at 8.80009, lifted 0.00009 above it; the average line
        // is lifted the same way.
        QVERIFY(qAbs(view.priceLine()->data()->at(1)->value - 8.80009) < 1e-9);
        QVERIFY(qAbs(view.averageLine()->data()->at(1)->value - 8.80009) < 1e-9);
        // Values above the floor are drawn unchanged.
        QCOMPARE(view.priceLine()->data()->at(2)->value, 11.2);
    }

    void marketIndexHidesTheAverage()
    {
        setServerTime(QTime(10, 15, 5));
        TimeChartView view;
        // With these arguments the view hides the average in the info box.
        view.repaintWhenReceiveNewData(StandInDay::make(QTime(10, 5), 3000, -1));
        QVERIFY(view.info()->isAverageHidden());
        // Indexes 1 to 35 (09:31 to 10:05): the average line repeats the price line point for
        // point.
        for (int i = 1; i <= 35; ++i)
            QCOMPARE(view.averageLine()->data()->at(i)->value, view.priceLine()->data()->at(i)->value);
        // The crosshair update is what carries the hidden state into the box's labels.
        view.updateCrosshair(QPoint(view.pixelOfMinuteIndex(10), 100));
        QVERIFY(view.info()->labelAverage->isHidden());
        QVERIFY(view.info()->labelAverageTitle->isHidden());
    }

    void previousCloseZeroIsGuarded()
    {
        setServerTime(QTime(10, 15, 5));
        TimeChartView view;
        RynQzJitInfo day;
        day.close = 0;
        day.highest = 0;
        day.lowest = 0;
        view.repaintWhenReceiveNewData(day);
        const QCPRange range = view.priceAxisRect()->axis(QCPAxis::atLeft)->range();
        QVERIFY(qIsFinite(range.lower) && qIsFinite(range.upper));
        // All zeros still give a finite range of positive width, 0 to 2 by the price-axis rule.
        QVERIFY(range.size() > 0);
        for (const QString &label : tickLabels(view.priceAxisRect()->axis(QCPAxis::atRight)))
            QVERIFY2(!label.contains("nan") && !label.contains("inf"), qPrintable(label));
        view.updateCrosshair(QPoint(300, 100));
        // The box keeps its default text, as in noReferenceChangesNothing with a previous close of
        // 0.
        QCOMPARE(view.info()->labelPrice->text(), QString("0.0")); // box untouched
    }

    // The crosshair snaps to the nearest drawn minute, and stays at the ends.
    void crosshairSnapsAtBothEnds()
    {
        ShownChart chart;
        TimeChartView *view = chart.view;
        QTest::mouseMove(&chart.widget, QPoint(450, 300));
        // Beyond the last drawn minute (10:15, index 45).
        QTest::mouseMove(view, chart.at(200, 10.0));
        QCOMPARE(view->priceAxisRect()->crossLinePoint().x(), double(view->pixelOfMinuteIndex(45)));
        QCOMPARE(view->volumeAxisRect()->crossLinePoint().x(), double(view->pixelOfMinuteIndex(45)));
        QCOMPARE(view->volumeAxisRect()->crossXTimeStr(), QString("10:15"));
        QCOMPARE(view->info()->labelTime->text(), QString("10:15"));
        // The 10:15 item is a filler, so its qty is 0.
        QCOMPARE(view->info()->labelVolume->text(), QString("0"));
        // Left of the first minute: on 09:30.
        QTest::mouseMove(view, QPoint(20, 200));
        QCOMPARE(view->priceAxisRect()->crossLinePoint().x(), double(view->pixelOfMinuteIndex(0)));
        QCOMPARE(view->volumeAxisRect()->crossXTimeStr(), QString("09:30"));
        QCOMPARE(view->info()->labelTime->text(), QString("09:30"));
        // The opening item at 09:30 carries the previous close of 10.
        QCOMPARE(view->info()->labelPrice->text(), QString("10.00"));
        // In between: the nearest minute.
        const int x = (view->pixelOfMinuteIndex(12) + view->pixelOfMinuteIndex(13)) / 2 + 1;
        QTest::mouseMove(view, QPoint(x, 200));
        QCOMPARE(view->priceAxisRect()->crossLinePoint().x(), double(view->pixelOfMinuteIndex(13)));
        QCOMPARE(view->volumeAxisRect()->crossXTimeStr(), QString("09:43"));
        // Only x snaps; y stays at the mouse.
        QCOMPARE(view->priceAxisRect()->crossLinePoint().y(), 200.0);
    }

    void valueTexts()
    {
        ShownChart chart;
        TimeChartView *view = chart.view;
        const QRect price = view->priceAxisRect()->rect();
        const QRect volume = view->volumeAxisRect()->rect();
        const int x = view->pixelOfMinuteIndex(20);
        // Top margin of the price area, and the time-label band below the volume area.
        QCOMPARE(view->valueTextAtPixelY(QPointF(x, price.top() - 5)), QString());
        QCOMPARE(view->valueTextAtPixelY(QPointF(x, volume.bottom() + 5)), QString());
        // Both edges of the price area are in.
        QCPAxis *left = view->priceAxisRect()->axis(QCPAxis::atLeft);
        QCOMPARE(view->valueTextAtPixelY(QPointF(x, price.top())),
                 QString::number(left->pixelToCoord(price.top()), 'f', 2));
        QCOMPARE(view->valueTextAtPixelY(QPointF(x, price.bottom())),
                 QString::number(left->pixelToCoord(price.bottom()), 'f', 2));
        // The volume area gives a whole number, cut towards zero.
        QCPAxis *qty = view->volumeAxisRect()->axis(QCPAxis::atLeft);
        const int y = volume.center().y();
        // The qint64 cast cuts the volume coordinate towards zero.
        QCOMPARE(view->valueTextAtPixelY(QPointF(x, y)),
                 QString::number(qint64(qty->pixelToCoord(y))));
        // Through the mouse.
        QTest::mouseMove(view, QPoint(x, price.top() - 5));
        QCOMPARE(view->priceAxisRect()->crossYValueStr(), QString());
        QTest::mouseMove(view, QPoint(x, y));
        QCOMPARE(view->volumeAxisRect()->crossYValueStr(), QString::number(qint64(qty->pixelToCoord(y))));
    }

    void timeOfPixel()
    {
        ShownChart chart;
        TimeChartView *view = chart.view;
        QCOMPARE(view->timeOfPixel(view->pixelOfMinuteIndex(0)), QTime(9, 30));
        QCOMPARE(view->timeOfPixel(view->pixelOfMinuteIndex(120)), QTime(11, 30));
        // Index 120 reads back as 11:30, and 121 jumps past lunch to 13:01.
        QCOMPARE(view->timeOfPixel(view->pixelOfMinuteIndex(121)), QTime(13, 1));
        QCOMPARE(view->timeOfPixel(view->pixelOfMinuteIndex(240)), QTime(15, 0));
        // Pixel 0, left of the first minute, gives QTime(0, 0).
        QCOMPARE(view->timeOfPixel(0), QTime(0, 0));
    }

    void clicksAndLeavingSwitchTheParts()
    {
        ShownChart chart;
        TimeChartView *view = chart.view;
        const QPoint p = chart.at(20, 10.0);
        QTest::mouseMove(view, p);
        // Moving alone shows the texts but not the lines.
        QVERIFY(!view->isCrossLineVisible());
        QVERIFY(view->isCrossYValueStrVisible());
        QVERIFY(view->isCrossXTimeStrVisible());
        QVERIFY(!view->isCrossInfoImageVisible());

        // A click turns on the lines and the picture; only the price rect carries the picture.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, p);
        QVERIFY(view->isCrossLineVisible());
        QVERIFY(view->isCrossInfoImageVisible());
        QVERIFY(view->priceAxisRect()->crossInfoImageVisible());
        QVERIFY(!view->volumeAxisRect()->crossInfoImageVisible());
        QVERIFY(!view->priceAxisRect()->crossInfoImage().isNull());
        QCOMPARE(view->priceAxisRect()->crossInfoImage().size(), QSize(83, 275));

        // Leaving hides everything; entering brings back what was shown.
        view->pushAndClearChartViewMode();
        for (LumoAxisRect *rect : view->lumoAxisRects()) {
            QVERIFY(!rect->crossLineVisible());
            QVERIFY(!rect->crossYValueStrVisible());
            QVERIFY(!rect->crossXTimeStrVisible());
            QVERIFY(!rect->crossInfoImageVisible());
        }
        view->popChartViewMode();
        QVERIFY(view->isCrossLineVisible());
        QVERIFY(view->isCrossInfoImageVisible());
        QVERIFY(view->volumeAxisRect()->crossXTimeStrVisible());

        // A second click turns the lines and picture off again and leaves the texts on.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, p);
        QVERIFY(!view->isCrossLineVisible());
        QVERIFY(!view->isCrossInfoImageVisible());
        QVERIFY(view->isCrossYValueStrVisible());
    }

    void widgetEnterAndLeave()
    {
        ShownChart chart;
        TimeChartView *view = chart.view;
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&chart.widget, &leave);
        // Leave on the widget hides the texts.
        QVERIFY(!view->isCrossYValueStrVisible());
        QVERIFY(!view->isCrossXTimeStrVisible());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&chart.widget, &enter);
        QVERIFY(view->isCrossYValueStrVisible());
        QVERIFY(view->isCrossXTimeStrVisible());
        // Enter brings the texts back, and the lines stay off because they were never on.
        QVERIFY(!view->isCrossLineVisible());
    }

    // A crosshair move replots its own layer only: no full replot.
    void mouseMovesDoNotReplotTheSeries()
    {
        ShownChart chart;
        TimeChartView *view = chart.view;
        QSignalSpy replots(view, &QCustomPlot::afterReplot);
        // Ten moves, at minutes 0, 5, …, 45.
        for (int minute = 0; minute < 50; minute += 5)
            QTest::mouseMove(view, chart.at(minute, 10.0));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, chart.at(10, 10.0));
        QTest::mouseMove(view, chart.at(20, 10.0));
        QCOMPARE(replots.count(), 0);
        // The last move went to minute 20, which is 09:50.
        QCOMPARE(view->volumeAxisRect()->crossXTimeStr(), QString("09:50"));
    }

    // Pixel samples of a grab: only the switched-on parts are drawn.
    void onlySwitchedOnPartsAreDrawn()
    {
        ShownChart chart;
        TimeChartView *view = chart.view;
        for (LumoAxisRect *rect : view->lumoAxisRects()) {
            // Colours that appear nowhere else in the chart, so countColor can find each crosshair
            // part; cyan comes from the info box's titles.
            rect->crosshair()->setLinePen(QPen(QColor(255, 0, 255), 1));
            rect->crosshair()->setTextBoxBrush(QColor(0, 0, 255));
            rect->crosshair()->setTextBoxPen(QPen(QColor(0, 0, 255)));
        }
        const QRect price = view->priceAxisRect()->rect();
        const QRect volume = view->volumeAxisRect()->rect();
        const QPoint p(view->pixelOfMinuteIndex(30), price.center().y());
        const QColor magenta(255, 0, 255), blue(0, 0, 255), cyan(0, 255, 255);
        // The value text sits left of the price rect, the time text below the volume rect, and the
        // picture at the top right of the price rect.
        const QRect priceTextBand(price.left() - 80, p.y() - 6, 80, 12);
        const QRect timeTextBand(p.x() - 25, volume.bottom() + 2, 50, 14);
        const QRect pictureArea(price.right() - 90, price.top(), 90, 280);

        // Entering: value and time texts, no lines, no picture.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&chart.widget, &enter);
        QTest::mouseMove(view, p);
        QImage image = view->grab().toImage();
        QVERIFY(countColor(image, priceTextBand, blue) > 30);
        QVERIFY(countColor(image, timeTextBand, blue) > 30);
        // With the lines off, no magenta pixel may appear anywhere.
        QCOMPARE(countColor(image, image.rect(), magenta), 0);
        QCOMPARE(countColor(image, pictureArea, cyan), 0);
        // The time text only under the volume rect, not under the price rect.
        QCOMPARE(countColor(image, QRect(p.x() - 25, price.bottom() - 14, 50, 14), blue), 0);

        // A click adds the lines and the picture (its cyan titles).
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, p);
        image = view->grab().toImage();
        // The vertical line crosses the price rect near its top and the volume rect; the
        // horizontal line runs along p.y from the price rect's left edge.
        QCOMPARE(image.pixelColor(p.x(), price.top() + 5), magenta);
        QCOMPARE(image.pixelColor(p.x(), volume.center().y() - 3), magenta);
        QCOMPARE(image.pixelColor(price.left() + 3, p.y()), magenta);
        QVERIFY(countColor(image, pictureArea, cyan) > 30);
        QVERIFY(countColor(image, priceTextBand, blue) > 30);

        // Leaving clears all.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&chart.widget, &leave);
        image = view->grab().toImage();
        // After leaving, no line or text pixel remains anywhere in the image.
        QCOMPARE(countColor(image, image.rect(), magenta), 0);
        QCOMPARE(countColor(image, image.rect(), blue), 0);
        QCOMPARE(countColor(image, pictureArea, cyan), 0);
        // The series are still drawn: the white price line.
        QVERIFY(countColor(image, price, Qt::white) > 30);
    }

    // In a short chart the picture reaches down over the volume area: it is drawn whole,
    // above the volume rect's cross lines.
    void pictureDrawnWholeInAShortChart()
    {
        // 14:15 cuts at index 285 - 90 = 195 minutes past 09:30 less lunch, and the 330-pixel
        // height makes the chart short.
        setServerTime(QTime(14, 15, 5));
        TimeChartWidget widget;
        TimeChartView *view = widget.chartView();
        widget.resize(700, 330);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        view->repaintWhenReceiveNewData(StandInDay::make(QTime(14, 5)));
        const QRect volume = view->volumeAxisRect()->rect();
        // The click lands in the volume rect, below the price rect that owns the picture.
        const QPoint p(view->pixelOfMinuteIndex(200), volume.center().y());
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, p);
        const QRect box = view->priceAxisRect()->crosshair()->infoImageRect();
        // The picture's box reaches down past the click's y, into the volume area.
        QVERIFY(box.contains(box.center().x(), p.y()));
        const QImage drawn = view->grab().toImage();
        const QImage picture = view->priceAxisRect()->crossInfoImage().toImage().convertToFormat(drawn.format());
        // A pixel-for-pixel match means nothing, such as the volume rect's cross lines, is drawn
        // over the picture.
        QCOMPARE(drawn.copy(box), picture);
    }

    // Another collection's day drawn under a resting pointer (the cache's signal on a change
    // of collection, its day not here yet): the crosshair's texts and picture read the new
    // day, as on a chart that showed that day when the pointer came.
    void newDayUnderTheCrosshairReadsTheNewAxes()
    {
        QImage drawn;
        {
            // The first chart lives in its own block, so only one chart exists while the second is
            // built.
            ShownChart changed;
            // Minute 30, 25 pixels below the 10.0 price.
            const QPoint p = changed.at(30, 10.0) + QPoint(0, 25);
            QTest::mouseMove(changed.view, p);
            QTest::mouseClick(changed.view, Qt::LeftButton, Qt::NoModifier, p);
            const QString before = changed.view->priceAxisRect()->crossYValueStr();
            QVERIFY(!before.isEmpty());
            emit RynServerCache::getRynServerCacheInstance()->signal_cache_Market_Jit_changed("no-such-collection");
            // The new day brings new axes, so the value text changes without any mouse move.
            QVERIFY(changed.view->priceAxisRect()->crossYValueStr() != before);
            drawn = changed.view->grab().toImage();
        }
        ShownChart fresh;
        const QPoint p = fresh.at(30, 10.0) + QPoint(0, 25);
        emit RynServerCache::getRynServerCacheInstance()->signal_cache_Market_Jit_changed("no-such-collection");
        QTest::mouseMove(fresh.view, p);
        QTest::mouseClick(fresh.view, Qt::LeftButton, Qt::NoModifier, p);
        // Both paths must draw identical images.
        QCOMPARE(drawn, fresh.view->grab().toImage());
    }

    void doubleClickWritesTheRanges()
    {
        ShownChart chart;
        TimeChartView *view = chart.view;
        const QCPRange prices = view->priceAxisRect()->axis(QCPAxis::atLeft)->range();
        // The double-click must print exactly these two qDebug lines: the price range and the time
        // range 0 to 240.1.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("QCPRange(%1, %2)")
                                                        .arg(prices.lower).arg(prices.upper)));
        QTest::ignoreMessage(QtDebugMsg, "QCPRange(0, 240.1)");
        QSignalSpy replots(view, &QCustomPlot::afterReplot);
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        // Printing the ranges triggers no replot.
        QCOMPARE(replots.count(), 0);
    }
};

QTEST_MAIN(TestTimeChartView)
#include "tst_timechartview.moc"
