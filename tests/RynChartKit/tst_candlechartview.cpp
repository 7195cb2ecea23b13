// The K-line view: layout and style, a series split over the plottables, the axis ranges
// and labels of the three panes, the legends and the indicator choice.
#include "candlechartcandles.h"
#include "candlechartinfo.h"
#include "candlechartview.h"
#include "candlechartvolumebars.h"
#include "lumoaxisrect.h"
#include "lumoglobalfunction.h"
#include "lumoitemtext.h"
#include "standinkline.h"

#include <QMenu>
#include <QtTest>

// Qt Test suite for CandleChartView: each slot builds its own view, loads a StandInKLine series or
// a hand-made RynQzKLineInfo, and then reads back layout, plottable data, axis ranges, ticker
// labels and legend texts. The helpers in the anonymous namespace turn tickers and plottables into
// lists and counts, so that checks can compare plain values. ShownView gives a mapped window,
// because pixel-dependent results such as pane heights, tick spacing and merged columns only hold
// once the layout has real geometry. The indicator choice is static and shared by all views, so
// slots that switch to KDJ switch back with showMACD before they end.
Q_DECLARE_METATYPE(QCPRange)

namespace {

// Reads the text ticker's labels in ascending key order, since the ticks are a map keyed by
// coordinate; any other ticker type gives an empty list, so a label check then fails instead of
// crashing.
QStringList tickLabels(QCPAxis *axis)
{
    auto ticker = axis->ticker().dynamicCast<QCPAxisTickerText>();
    return ticker ? QStringList(ticker->ticks().values()) : QStringList();
}

// Companion to tickLabels: the tick coordinates in ascending order, or empty when the axis has no
// text ticker.
QList<double> tickKeys(QCPAxis *axis)
{
    auto ticker = axis->ticker().dynamicCast<QCPAxisTickerText>();
    return ticker ? ticker->ticks().keys() : QList<double>();
}

// Counts data points for the three plottable kinds used by the view and returns -1 for any other
// kind. A non-zero comparison catches such a plottable, but the "<= 40" check does not.
int pointsOf(QCPAbstractPlottable *plottable)
{
    if (auto *graph = qobject_cast<QCPGraph *>(plottable))
        return graph->data()->size();
    if (auto *bars = qobject_cast<QCPBars *>(plottable))
        return bars->data()->size();
    if (auto *financial = qobject_cast<QCPFinancial *>(plottable))
        return financial->data()->size();
    return -1;
}

// The found flag is ignored, so an empty plottable still returns a range; callers only use this
// after checking that there are points.
double lastKeyOf(QCPAbstractPlottable *plottable)
{
    bool found = false;
    return plottable->getKeyRange(found).upper;
}

// The extremes of a whole series.
struct IndexMapCheck
{
    // The seeds 0 and 1e9 assume prices are positive and below 1e9; with an empty map the struct
    // keeps these seeds.
    double high = 0;
    double low = 1e9;
    int qty = 0;
    // One pass over every candle, keeping the highest max, the lowest min and the largest qty.
    explicit IndexMapCheck(const QMap<int, RynQzKLineItem> &candles)
    {
        for (const RynQzKLineItem &c : candles) {
            high = qMax(high, c.max);
            low = qMin(low, c.min);
            qty = qMax(qty, c.qty);
        }
    }
};

// A click on a candle: the crosshair with its line and picture there.
void clickCandle(CandleChartView &view, int key)
{
    // The pixel of the candle's close at its integer key, so the click lands on the candle body
    // and turns the crosshair on.
    const QPoint at(qRound(view.dateAxis()->coordToPixel(key)),
                    qRound(view.priceAxis()->coordToPixel(view.candleMap().value(key).end)));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(view.isCrossLineVisible());
}

// A shown view of the given size.
struct ShownView
{
    CandleChartView view;
    // Waiting for exposure makes axis-rect sizes and coordToPixel results reflect the requested
    // size rather than the size of an unlaid widget.
    explicit ShownView(const QSize &size = QSize(1000, 700))
    {
        view.resize(size);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
};

} // namespace

// Qt runs the private slots in declaration order, and each slot makes its own view; only the
// static indicator choice carries over between slots.
class TestCandleChartView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutAndStyle()
    {
        CandleChartView view;
        // Title and pane rects alternate, top to bottom: price, volume, indicator.
        const QList<LumoAxisRect *> rows = {view.priceTitleAxisRect(),  view.priceAxisRect(),
                                            view.volumeTitleAxisRect(), view.volumeAxisRect(),
                                            view.indicatorTitleAxisRect(), view.indicatorAxisRect()};
        QCOMPARE(view.plotLayout()->rowCount(), 6);
        for (int row = 0; row < rows.size(); ++row)
            QCOMPARE(view.plotLayout()->element(row, 0), rows.at(row));
        // The stretch factors sum to 14, so the price pane gets 6/14 of the height, the indicator
        // pane 3/14, the volume pane 2/14 and each title row 1/14.
        QCOMPARE(view.plotLayout()->rowStretchFactors(), QList<double>({1, 6, 1, 2, 1, 3}));
        QCOMPARE(view.plotLayout()->rowSpacing(), 0);
        // Of the 17 plottables, 14 are graphs; the candle plottable must be first, at index 0.
        QCOMPARE(view.graphCount(), 14);
        QCOMPARE(view.plottableCount(), 17);
        QCOMPARE(view.plottable(0), view.candlePlottable());
        QCOMPARE(view.candlePlottable()->chartStyle(), QCPFinancial::csCandlestick);
        QCOMPARE(view.candlePlottable()->width(), 0.75);
        QCOMPARE(view.candlePlottable()->brushPositive().color(), QColor(Qt::black));
        QCOMPARE(view.candlePlottable()->brushNegative().color(), QColor(Qt::cyan));
        QCOMPARE(view.risingVolume()->pen().color(), QColor(255, 0, 0));
        QCOMPARE(view.fallingVolume()->pen().style(), Qt::NoPen);
        // The order of the five average graphs is fixed by this colour list and by index 4 being
        // MA60 in a later slot.
        const QList<QColor> averageColours = {Qt::yellow, QColor("#FF00FF"), Qt::green, Qt::blue, Qt::gray};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(view.averageGraphs().at(i)->pen().color(), averageColours.at(i));
            QCOMPARE(view.averageGraphs().at(i)->valueAxis(), view.priceAxis());
        }
        // Both indicator sets share the date axis, so switching between MACD and KDJ needs no
        // re-keying.
        for (QCPGraph *graph : view.macdGraphs() + view.kdjGraphs())
            QCOMPARE(graph->keyAxis(), view.dateAxis());
        QCOMPARE(view.macdGraphs().at(0)->lineStyle(), QCPGraph::lsImpulse);
        // Margins: only the bottom of the indicator pane is automatic; the panes line up.
        QCOMPARE(view.priceTitleAxisRect()->margins(), QMargins(85, 20, 6, 0));
        QCOMPARE(view.volumeAxisRect()->margins(), QMargins(85, 0, 6, 0));
        QCOMPARE(view.priceAxisRect()->autoMargins(), QCP::MarginSides(QCP::msNone));
        QCOMPARE(view.indicatorAxisRect()->autoMargins(), QCP::MarginSides(QCP::msBottom));
        QCOMPARE(view.priceTitleAxisRect()->maximumSize().height(), 40);
        QCOMPARE(view.indicatorTitleAxisRect()->minimumSize().height(), 20);
        QVERIFY(view.priceTitleAxisRect()->marginGroup(QCP::msLeft));
        // One margin group serves the left side of the top title and the right side of the bottom
        // pane, which keeps the panes' edges aligned on both sides.
        QCOMPARE(view.priceTitleAxisRect()->marginGroup(QCP::msLeft), view.indicatorAxisRect()->marginGroup(QCP::msRight));
        QVERIFY(view.priceTitleAxisRect()->axis(QCPAxis::atTop)->visible());
        QCOMPARE(view.indicatorTitleAxisRect()->axis(QCPAxis::atBottom)->basePen().style(), Qt::DashLine);
        QVERIFY(!view.priceAxisRect()->axis(QCPAxis::atBottom)->tickLabels());
        QCOMPARE(view.dateAxis()->tickLabelPadding(), -3);
        QCOMPARE(view.priceAxis()->grid()->pen().color(), QColor(168, 0, 0));
        QCOMPARE(view.priceAxis()->layer()->name(), QString("background"));
        // The info box: a hidden child, 83 x 311.
        QCOMPARE(view.info()->parentWidget(), &view);
        QCOMPARE(view.info()->size(), QSize(83, 311));
        QVERIFY(view.info()->isHidden());
        QVERIFY(view.testAttribute(Qt::WA_MouseTracking));
    }

    void startState()
    {
        CandleChartView view;
        // A range of -0.5 to 135.5 holds keys 0 to 135, which is 136 candle slots, each with half
        // a slot of margin.
        for (QCPAxis *key : {view.dateAxis(), view.priceAxisRect()->axis(QCPAxis::atBottom),
                             view.volumeAxisRect()->axis(QCPAxis::atBottom)})
            QCOMPARE(key->range(), QCPRange(-0.5, 135.5));
        // Static, so this only holds if no earlier slot left the choice on KDJ.
        QCOMPARE(CandleChartView::indicator(), 0);
        for (QCPGraph *graph : view.macdGraphs())
            QVERIFY(graph->visible());
        for (QCPGraph *graph : view.kdjGraphs())
            QVERIFY(!graph->visible());
        QCOMPARE(view.indicatorAxis()->grid()->zeroLinePen().color(), QColor(Qt::green));
        // With nothing loaded, the MA legend is built from -1 for all five averages, and the MACD
        // legend from zeros.
        QCOMPARE(view.maLegendItem()->text(), CandleChartMath::maLegend(-1, -1, -1, -1, -1));
        QCOMPARE(view.indicatorLegendItem()->text(), CandleChartMath::macdLegend(0, 0));
        QVERIFY(!view.isCrossLineVisible());
        QVERIFY(view.isCrossXTimeStrVisible());
        // Only the indicator pane shows the crosshair's time string, and no pane shows a value
        // string at the start.
        QVERIFY(view.indicatorAxisRect()->crossXTimeStrVisible());
        QVERIFY(!view.priceAxisRect()->crossXTimeStrVisible());
        for (LumoAxisRect *rect : view.lumoAxisRects())
            QVERIFY(!rect->crossYValueStrVisible());
    }

    // The date window follows the indicator key axis on every pane.
    void keyAxesLinked()
    {
        CandleChartView view;
        // Only the date axis is set; the price and volume bottom axes must follow it through a
        // link.
        view.dateAxis()->setRange(9.5, 26.5);
        QCOMPARE(view.priceAxisRect()->axis(QCPAxis::atBottom)->range(), QCPRange(9.5, 26.5));
        QCOMPARE(view.volumeAxisRect()->axis(QCPAxis::atBottom)->range(), QCPRange(9.5, 26.5));
    }

    void shorterSeriesReplacesLonger()
    {
        ShownView shown;
        CandleChartView &view = shown.view;
        // 300 candles; the MA60 graph starts at the 60th candle, so it holds 300 - 59 = 241
        // points.
        view.setKLineInfo(StandInKLine::series(300));
        QCOMPARE(view.candleMap().size(), 300);
        QCOMPARE(pointsOf(view.averageGraphs().at(4)), 300 - 59);
        view.setKLineInfo(StandInKLine::series(40, 5));
        QCOMPARE(view.candleMap().size(), 40);
        // After a shorter series, no plottable may keep points or keys from the longer one.
        for (int i = 0; i < view.plottableCount(); ++i) {
            QCPAbstractPlottable *plottable = view.plottable(i);
            QVERIFY(pointsOf(plottable) <= 40);
            if (pointsOf(plottable) > 0)
                QVERIFY(lastKeyOf(plottable) <= 39.5); // bars and candles reach half a width out
        }
        QCOMPARE(pointsOf(view.averageGraphs().at(4)), 0); // no MA60 within 40 candles
        // Every candle goes to exactly one of the two volume bar sets.
        QCOMPARE(pointsOf(view.risingVolume()) + pointsOf(view.fallingVolume()), 40);
        // Nothing loaded: every plottable empty.
        view.setKLineInfo(RynQzKLineInfo());
        QVERIFY(view.candleMap().isEmpty());
        // All 17 must be graphs, bars or financial for this to pass, since pointsOf gives -1
        // otherwise.
        for (int i = 0; i < view.plottableCount(); ++i)
            QCOMPARE(pointsOf(view.plottable(i)), 0);
        // The window stays where it was: a new series does not move it.
        QCOMPARE(view.dateAxis()->range(), QCPRange(-0.5, 135.5));
    }

    void axisRanges_data()
    {
        QTest::addColumn<int>("candles");
        QTest::addColumn<QCPRange>("volume");
        QTest::addColumn<QStringList>("volumeLabels");
        QTest::addColumn<QCPRange>("indicator");

        // The empty view still shows a volume scale in thirds and a non-zero indicator range.
        QTest::newRow("empty") << 0 << QCPRange(0, 9) << QStringList{"3", "6", "9"} << QCPRange(-0.1, 6.1);
        // A single candle with qty 10: 10 / 3 * 3 + 3 = 12 in integer arithmetic, labelled at
        // thirds 4, 8, 12. MACD values -1, -2 and -3 give a lower bound of -3 - 0.1 = -3.1. The
        // upper bound is 0.1 although every value is negative, so zero stays inside the range.
        QTest::newRow("one candle") << 1 << QCPRange(0, 12) << QStringList{"4", "8", "12"} << QCPRange(-3.1, 0.1);
    }

    void axisRanges()
    {
        QFETCH(int, candles);
        QFETCH(QCPRange, volume);
        QFETCH(QStringList, volumeLabels);
        QFETCH(QCPRange, indicator);
        ShownView shown;
        CandleChartView &view = shown.view;
        RynQzKLineInfo info;
        if (candles == 1) {
            // Every field is 10, so the candle is flat and the price range must be widened to have
            // any height.
            RynQzKLineItem c = StandInKLine::candle("2020-01-02", 10, 10, 10, 10, 10, 10);
            c.DIFF = -1;
            c.DEA = -2;
            c.BAR = -3;
            // The info list is keyed by the readable date string.
            info.list.insert(c.readableDate, c);
        }
        view.setKLineInfo(info);
        QCOMPARE(view.volumeAxis()->range(), volume);
        QCOMPARE(tickLabels(view.volumeAxis()), volumeLabels);
        // A tolerance is needed because -3 - 0.1 is not exact in binary floating point.
        QVERIFY(qAbs(view.indicatorAxis()->range().lower - indicator.lower) < 1e-9);
        QVERIFY(qAbs(view.indicatorAxis()->range().upper - indicator.upper) < 1e-9);
        // The price axis always has a width and four labels.
        QVERIFY(view.priceAxis()->range().size() > 0);
        QCOMPARE(tickLabels(view.priceAxis()).size(), 4);
        if (candles == 1) {
            // A flat candle at 10 is padded by 0.1 on both sides.
            QCOMPARE(view.priceAxis()->range(), QCPRange(9.9, 10.1));
            QCOMPARE(tickLabels(view.dateAxis()), QStringList{"2020-01-02"});
        }
    }

    // Many candles: the panes fit the candles inside the window, not the whole series.
    void windowFitsVisibleCandles()
    {
        ShownView shown;
        CandleChartView &view = shown.view;
        const RynQzKLineInfo info = StandInKLine::series(400);
        view.setKLineInfo(info);
        // The window from 199.5 to 335.5 covers keys 200 to 335, which is 136 candles; adjustAxes
        // is called explicitly after moving it.
        view.dateAxis()->setRange(199.5, 335.5);
        view.adjustAxes();
        // maxMacd starts at 0, matching the view keeping zero inside the indicator range when all
        // MACD values are negative.
        double low = 1e9, high = 0, minMacd = 1e9, maxMacd = 0;
        int maxQty = 0;
        for (int i = 200; i <= 335; ++i) {
            const RynQzKLineItem &c = view.candleMap().value(i);
            low = qMin(low, c.min);
            high = qMax(high, c.max);
            maxQty = qMax(maxQty, c.qty);
            minMacd = qMin(minMacd, c.minMACD());
            maxMacd = qMax(maxMacd, c.maxMACD());
        }
        // With many candles the price range is exactly the visible low to high, with no padding,
        // and the top label is the high itself.
        QCOMPARE(view.priceAxis()->range(), QCPRange(low, high));
        QCOMPARE(tickKeys(view.priceAxis()).size(), 4);
        QCOMPARE(tickLabels(view.priceAxis()).last(), LumoGlobalFunction::float2Decimal(high));
        // The volume top is the visible max qty rounded down to a multiple of 3, plus 3: for
        // example, 1000 gives 999 + 3 = 1002.
        QCOMPARE(view.volumeAxis()->range().upper, double(maxQty / 3 * 3 + 3));
        QVERIFY(qAbs(view.indicatorAxis()->range().lower - (minMacd - 0.1)) < 1e-9);
        QVERIFY(qAbs(view.indicatorAxis()->range().upper - (maxMacd + 0.1)) < 1e-9);
        // Date ticks start at the first visible candle and carry its date text.
        QCOMPARE(tickKeys(view.dateAxis()).first(), 200.0);
        QCOMPARE(tickLabels(view.dateAxis()).first(), view.candleMap().value(200).readableDate);
    }

    void indicatorLabelsByHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("small") << 300;
        QTest::newRow("medium") << 600;
        QTest::newRow("tall") << 1000;
    }

    void indicatorLabelsByHeight()
    {
        QFETCH(int, height);
        ShownView shown(QSize(900, height));
        CandleChartView &view = shown.view;
        view.setKLineInfo(StandInKLine::series(200));
        // The replot lays out the axis rects, so height() is the real pane height before the tick
        // count is checked.
        view.replot();
        const int inner = view.indicatorAxisRect()->height();
        QVERIFY(inner > 0);
        const QStringList labels = tickLabels(view.indicatorAxis());
        // Ticks with empty text are present but not counted; only labelled ticks must follow the
        // height.
        const int texts = labels.size() - labels.count(QString());
        // One labelled tick per full 45 pixels, plus one: a pane of 135 pixels gets 4.
        QCOMPARE(texts, inner / 45 + 1);
    }

    // A narrow pane spaces the dates by several candles; a wide one with few candles labels
    // every candle.
    void dateStepByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("everyCandle");
        QTest::newRow("narrow, 136 candles") << 500 << 136 << false;
        QTest::newRow("wide, 8 candles") << 1800 << 8 << true;
    }

    void dateStepByWidth()
    {
        QFETCH(int, width);
        QFETCH(int, window);
        QFETCH(bool, everyCandle);
        ShownView shown(QSize(width, 600));
        CandleChartView &view = shown.view;
        view.setKLineInfo(StandInKLine::series(300));
        // The window holds window candles, starting at key 100.
        view.dateAxis()->setRange(99.5, 99.5 + window);
        view.adjustAxes();
        const QList<double> keys = tickKeys(view.dateAxis());
        QVERIFY(keys.size() >= 2);
        // The step between the first two date ticks, in candles; it must be 1 only when the pane
        // is wide enough for every date.
        const double step = keys.at(1) - keys.at(0);
        QCOMPARE(step == 1.0, everyCandle);
        // Labels never overlap: a step's pixels hold a date.
        const double pixels = view.dateAxis()->coordToPixel(keys.at(1)) - view.dateAxis()->coordToPixel(keys.at(0));
        // The tick spacing in pixels must exceed the width of a date string in the application
        // font.
        QVERIFY(pixels > QFontMetrics(QApplication::font()).horizontalAdvance("2020-01-01"));
    }

    // Where candles crowd a pixel column, one candle per column keeps the column's first
    // open, last close and extremes; with room, every candle is drawn.
    void crowdedColumnsMerged()
    {
        ShownView shown(QSize(800, 600));
        CandleChartView &view = shown.view;
        view.setKLineInfo(StandInKLine::series(5000));
        // 136 candles across an 800-wide window leave room, so no merging happens and no volume
        // column is crowded.
        view.dateAxis()->setRange(4863.5, 4999.5);
        const int roomy = view.candlePlottable()->drawnCandles().size();
        QVERIFY(roomy >= 136 && roomy <= 138); // the library adds a neighbour beyond the range
        QVERIFY(view.risingVolume()->crowdedColumns().isEmpty());

        // A window far wider than the pane puts many candles in each pixel column, so drawn
        // candles are capped near the pane width.
        view.dateAxis()->setRange(-0.5, 34815.5);
        const QVector<QCPFinancialData> drawn = view.candlePlottable()->drawnCandles();
        QVERIFY(drawn.size() <= view.priceAxisRect()->width() + 1);
        QVERIFY(drawn.size() > 100);
        const IndexMapCheck check(view.candleMap());
        // Merging keeps the open of a column's first candle and the close of its last, so the ends
        // of the series match the first and last candles.
        QCOMPARE(drawn.first().open, view.candleMap().first().frist);
        QCOMPARE(drawn.last().close, view.candleMap().last().end);
        double high = 0, low = 1e9;
        // Each merged column must still be a valid candle, with its high and low enclosing its
        // open and close.
        for (const QCPFinancialData &column : drawn) {
            high = qMax(high, column.high);
            low = qMin(low, column.low);
            QVERIFY(column.high >= qMax(column.open, column.close));
            QVERIFY(column.low <= qMin(column.open, column.close));
        }
        // Across all columns, the extremes equal those of the whole series, so merging loses no
        // high or low.
        QCOMPARE(high, check.high);
        QCOMPARE(low, check.low);
        double tallest = 0;
        // A crowded volume column's height is its second value; the tallest must equal the series'
        // max qty.
        for (const auto &column : view.risingVolume()->crowdedColumns() + view.fallingVolume()->crowdedColumns())
            tallest = qMax(tallest, column.second);
        QCOMPARE(tallest, double(check.qty));
        view.replot(); // draws through the merged path
    }

    void legendsFollowTheMode()
    {
        CandleChartView view;
        // The last argument is the qty that the volume legend shows as 1234.
        RynQzKLineItem c = StandInKLine::candle("2020-01-02", 10, 10, 11, 9, 10.5, 1234);
        c.MA5 = 10.25;
        c.VOL5 = 1.9;
        c.VOL10 = 0.9;
        c.DIFF = 0.5;
        c.DEA = 0.25;
        c.KDJ_K = 80;
        c.KDJ_D = 70;
        c.KDJ_J = 100;
        view.setLegends(c);
        QCOMPARE(view.maLegendItem()->text(), CandleChartMath::maLegend(10.25, 0, 0, 0, 0));
        // VOL5 1.9 shows as 1 and VOL10 0.9 as 0, so the volume averages are truncated toward
        // zero, not rounded.
        QCOMPARE(view.volumeLegendItem()->text(), CandleChartMath::volumeLegend(1234, 1, 0));
        QCOMPARE(view.indicatorLegendItem()->text(), CandleChartMath::macdLegend(0.5, 0.25));
        // Switching mode resets the indicator legend until the next setLegends call.
        view.showKDJ();
        QCOMPARE(view.indicatorLegendItem()->text(), CandleChartMath::kdjResetLegend());
        view.setLegends(c);
        QCOMPARE(view.indicatorLegendItem()->text(), CandleChartMath::kdjLegend(80, 70, 100));
        // Returns the static choice to MACD, with its legend reset to zeros.
        view.showMACD();
        QCOMPARE(view.indicatorLegendItem()->text(), CandleChartMath::macdLegend(0, 0));
        QVERIFY(view.maLegendItem()->isRichText());
    }

    void contextMenuOnlyOnIndicatorTitle_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("menu");
        QTest::newRow("price title") << 0 << false;
        QTest::newRow("price pane") << 1 << false;
        QTest::newRow("volume title") << 2 << false;
        QTest::newRow("volume pane") << 3 << false;
        QTest::newRow("indicator title") << 4 << true;
        QTest::newRow("indicator pane") << 5 << false;
    }

    void contextMenuOnlyOnIndicatorTitle()
    {
        QFETCH(int, row);
        QFETCH(bool, menu);
        ShownView shown;
        CandleChartView &view = shown.view;
        view.setKLineInfo(StandInKLine::series(200));
        // Row 4 is the indicator title; every row holds an axis rect, so the cast succeeds.
        auto *rect = qobject_cast<QCPAxisRect *>(view.plotLayout()->element(row, 0));
        const QPoint at = rect->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.mapToGlobal(at));
        QApplication::sendEvent(&view, &event);
        // The menu is found as a child of the view; no menu means the event was ignored for that
        // row.
        QMenu *popup = view.findChild<QMenu *>();
        QCOMPARE(popup != nullptr, menu);
        if (!popup)
            return;
        // Closing the popup frees it, so later lookups do not find a stale menu.
        QVERIFY(popup->testAttribute(Qt::WA_DeleteOnClose));
        const QList<QAction *> actions = popup->actions();
        QCOMPARE(actions.size(), 4);
        // The first action is a disabled heading, followed by a separator and then the two
        // indicator choices.
        QCOMPARE(actions.at(0)->text(), QString("分析指标"));
        QVERIFY(!actions.at(0)->isEnabled());
        QVERIFY(actions.at(1)->isSeparator());
        QCOMPARE(actions.at(2)->text(), QString("MACD"));
        QCOMPARE(actions.at(3)->text(), QString("KDJ"));

        // KDJ: the MACD graphs hidden, K, D, J shown, the KDJ bounds, the zero line black.
        actions.at(3)->trigger();
        popup->close();
        // Triggering KDJ sets the static choice to 1 for every view, not just this one.
        QCOMPARE(CandleChartView::indicator(), 1);
        for (QCPGraph *graph : view.macdGraphs())
            QVERIFY(!graph->visible());
        for (QCPGraph *graph : view.kdjGraphs())
            QVERIFY(graph->visible());
        QCOMPARE(view.indicatorAxis()->grid()->zeroLinePen().color(), QColor(Qt::black));
        int first = -1, last = -1;
        // The expected KDJ bounds come from the same visible range that the candle plottable
        // reports.
        view.candlePlottable()->getVisibleXRange(first, last);
        double min = 0, max = 0;
        CandleChartMath::indicatorBounds(view.candleMap(), CandleChartMath::KDJ, first, last, min, max);
        QCOMPARE(view.indicatorAxis()->range().upper, max + 0.1);
        QCOMPARE(view.indicatorLegendItem()->text(), CandleChartMath::kdjResetLegend());
        // Switching back restores the green zero line and hides K, D and J, and it leaves the
        // static choice as MACD for later slots.
        view.showMACD();
        QCOMPARE(view.indicatorAxis()->grid()->zeroLinePen().color(), QColor(Qt::green));
        for (QCPGraph *graph : view.kdjGraphs())
            QVERIFY(!graph->visible());
    }

    // A resize draws the labels and the crosshair of the new size at once: the view looks
    // as one made at that size.
    void resizeDrawsTheNewSize_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("narrower") << QSize(1200, 700) << QSize(600, 700);
        QTest::newRow("wider") << QSize(600, 700) << QSize(1300, 700);
        QTest::newRow("lower") << QSize(900, 900) << QSize(900, 420);
        QTest::newRow("taller and narrower") << QSize(1000, 400) << QSize(700, 900);
    }
    // Both views run the same calls on the same series; only the resized one changes size after
    // its crosshair is shown.
    void resizeDrawsTheNewSize()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        const RynQzKLineInfo series = StandInKLine::series(300);
        ShownView resized(from);
        resized.view.setKLineInfo(series);
        resized.view.adjust_axis_date_range();
        clickCandle(resized.view, 230);
        resized.view.resize(to);
        // Flushes the pending resize and layout events before the view is checked and grabbed.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(resized.view.size(), to);

        ShownView fresh(to);
        fresh.view.setKLineInfo(series);
        fresh.view.adjust_axis_date_range();
        clickCandle(fresh.view, 230);
        const QImage drawn = resized.view.grab().toImage();
        // The two images must match pixel for pixel, so labels, tick spacing and crosshair must
        // all be recomputed on resize.
        QCOMPARE(drawn, fresh.view.grab().toImage());
    }
};

// Creates the application and runs every private slot, with each data row as its own run.
QTEST_MAIN(TestCandleChartView)
#include "tst_candlechartview.moc"
