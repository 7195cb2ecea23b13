// The K-line widget and the chart container: which series reaches the view from the cache,
// when the date window is re-anchored, and the container's pages.
#include "candlechartcandles.h"
#include "candlechartview.h"
#include "candlechartwidget.h"
#include "ryn_collectioncharts.h"
#include "rynserverconfig.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "standinkline.h"
#include "timechartwidget.h"

#include <QStackedWidget>
#include <QtTest>

namespace {

// Day, week and month series of two collections in the cache, of different lengths so
// their anchored windows differ; "799" has none.
const QString longer = QStringLiteral("701");
// The three collection ids share one naming rule: `longer` and `shorter` are filled by fillCache,
// while `missing` is never put in the cache, so any lookup of it finds no series.
const QString shorter = QStringLiteral("702");
const QString missing = QStringLiteral("799");
const QStringList paths = {"market/day.html", "market/week.html", "market/month.html"};

// Every series of a collection has this many candles: 300 for `longer`, 200 for `shorter` and 0
// for any other id, so the last index is 299 or 199.
int lengthOf(const QString &id)
{
    return id == longer ? 300 : id == shorter ? 200 : 0;
}

// Each of the two loaded collections gets the same series under all three paths, so its day, week
// and month series have equal length; `missing` is left out on purpose.
void fillCache()
{
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    for (const QString &id : {longer, shorter}) {
        for (const QString &path : paths)
            cache->receivedJson(path, StandInKLine::replyText(StandInKLine::series(lengthOf(id), id.toUInt()), id));
    }
}

// Page numbers map 0 to day and 1 to week; any other value falls through to the month signal.
void emitChanged(int page, const QString &id)
{
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    if (page == 0)
        emit cache->signal_cache_Market_KLine_day_changed(id);
    else if (page == 1)
        emit cache->signal_cache_Market_KLine_week_changed(id);
    else
        emit cache->signal_cache_Market_KLine_month_changed(id);
}

// Uses the same page mapping as emitChanged, so a test row's page drives both the switch and the
// signal.
void changeTo(CandleChartWidget &widget, int page)
{
    if (page == 0)
        widget.changeToPage_kline_day();
    else if (page == 1)
        widget.changeToPage_kline_week();
    else
        widget.changeToPage_kline_month();
}

// Reads the date axis bounds as a pair so they compare directly with what anchoredWindow returns.
QPair<double, double> windowOf(const CandleChartWidget &widget)
{
    const QCPRange range = widget.chartView()->dateAxis()->range();
    return {range.lower, range.upper};
}

// The expected window for a collection is anchored on its last candle index (299 for `longer`, 199
// for `shorter`), using the view's own count of visible candles.
QPair<double, double> anchoredFor(const QString &id)
{
    return CandleChartNavigation::anchoredWindow(lengthOf(id) - 1, CandleChartView::visibleCandles());
}

// A hand-set window. If the date axis still holds it after an event, the widget did not re-anchor.
const QPair<double, double> moved(3.5, 139.5);

} // namespace

class TestCandleChartWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
        fillCache();
        QCOMPARE(RynServerCache::getRynServerCacheInstance()->getKLineInfo_week(shorter).list.size(), 200);
    }

    // page: the current page, anchored on `before`; then a series of `id` is announced.
    void reanchorDecision_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("id");
        // Whether the window should jump to the announced collection's anchored window; if not, it
        // must stay at `moved`.
        QTest::addColumn<bool>("anchored");
        QTest::addColumn<int>("shown"); // candles in the view afterwards

        const QStringList names = {"day", "week", "month"};
        // Three rows per page, nine in all, covering a repeated id, a loaded id and an unloaded
        // id.
        for (int page = 0; page < 3; ++page) {
            const QByteArray name = names.at(page).toLatin1();
            // The same id again keeps the hand-set window and the 300 candles already shown.
            QTest::newRow(name + ": same collection again") << page << longer << longer << false << 300;
            // A loaded other collection replaces the series and re-anchors on its last index, 199.
            QTest::newRow(name + ": another collection, loaded") << page << longer << shorter << true << 200;
            // An unloaded id leaves the window alone but still clears the panes to 0 candles.
            QTest::newRow(name + ": another collection, not loaded") << page << longer << missing << false << 0;
        }
    }

    void reanchorDecision()
    {
        QFETCH(int, page);
        QFETCH(QString, before);
        QFETCH(QString, id);
        QFETCH(bool, anchored);
        QFETCH(int, shown);

        // The global id is set before the widget is built, so the first page shows `before`'s
        // series.
        RynServerEngine::getRynServerEngineInstance()->setGlobalCollectionID(before);
        CandleChartWidget widget;
        widget.resize(1000, 700);
        changeTo(widget, page);
        // currentPage is static and shared by every widget, so this check confirms the switch
        // really landed on the row's page.
        QCOMPARE(CandleChartWidget::currentPage(), page);
        QCOMPARE(windowOf(widget), anchoredFor(before));

        // Moving the window by hand lets the following check tell a re-anchor apart from no
        // change.
        widget.chartView()->dateAxis()->setRange(moved.first, moved.second);
        emitChanged(page, id);
        QCOMPARE(windowOf(widget), anchored ? anchoredFor(id) : moved);
        // A series not loaded empties the panes on every page, the week page too: no
        // other collection's candles stay.
        QCOMPARE(widget.chartView()->candleMap().size(), shown);
        // The candle map and the plottable's data are both counted, so the two stores must agree.
        QCOMPARE(widget.chartView()->candlePlottable()->data()->size(), shown);
    }

    // Each row pairs the current page with the signal of a different page.
    void otherPagesSignalsIgnored_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("other");
        QTest::newRow("day page, week signal") << 0 << 1;
        QTest::newRow("day page, month signal") << 0 << 2;
        QTest::newRow("week page, day signal") << 1 << 0;
        QTest::newRow("month page, week signal") << 2 << 1;
    }

    void otherPagesSignalsIgnored()
    {
        QFETCH(int, page);
        QFETCH(int, other);
        RynServerEngine::getRynServerEngineInstance()->setGlobalCollectionID(longer);
        CandleChartWidget widget;
        widget.resize(1000, 700);
        changeTo(widget, page);
        widget.chartView()->dateAxis()->setRange(moved.first, moved.second);
        // Both a loaded and an unloaded series are announced on the other page's signal; neither
        // may replace or clear the view.
        emitChanged(other, shorter);
        emitChanged(other, missing);
        // Still `longer`'s 300 candles, and the hand-set window is kept as well.
        QCOMPARE(widget.chartView()->candleMap().size(), 300);
        QCOMPARE(windowOf(widget), moved);
    }

    // Every change of page re-anchors; the same page again does not.
    void pageChangesReanchor()
    {
        RynServerEngine::getRynServerEngineInstance()->setGlobalCollectionID(longer);
        CandleChartWidget widget;
        widget.resize(1000, 700);
        // Each entry after the first differs from the one before it, and the window is moved by
        // hand before every switch, so each switch must re-anchor it.
        for (int page : {0, 1, 0, 2, 0}) {
            widget.chartView()->dateAxis()->setRange(moved.first, moved.second);
            changeTo(widget, page);
            QCOMPARE(windowOf(widget), anchoredFor(longer));
        }
        widget.chartView()->dateAxis()->setRange(moved.first, moved.second);
        // The loop ended on page 0, so this is the same page again and must leave the moved window
        // in place.
        widget.changeToPage_kline_day();
        QCOMPARE(windowOf(widget), moved);
    }

    // At start with the month page first: anchored when the month series arrives loaded.
    void monthFirstAnchorsOnItsSeries()
    {
        // Starts on a collection with no series, so the month page opens empty.
        RynServerEngine::getRynServerEngineInstance()->setGlobalCollectionID(missing);
        CandleChartWidget widget;
        widget.resize(1000, 700);
        widget.changeToPage_kline_month();
        QVERIFY(widget.chartView()->candleMap().isEmpty());
        widget.chartView()->dateAxis()->setRange(moved.first, moved.second);
        // The month signal for `shorter` brings a loaded series, and the window anchors on its
        // index 199 even though the global id is still `missing`.
        emitChanged(2, shorter);
        QCOMPARE(windowOf(widget), anchoredFor(shorter));
    }

    // The crosshair leaves with the mouse and comes back as it was.
    void enterAndLeave()
    {
        RynServerEngine::getRynServerEngineInstance()->setGlobalCollectionID(longer);
        CandleChartWidget widget;
        widget.resize(1000, 700);
        widget.changeToPage_kline_day();
        CandleChartView *view = widget.chartView();
        // The crosshair is switched on first, so the Leave event has something to hide.
        view->showCrosshair();
        QEvent leave(QEvent::Leave);
        // The event is sent straight to the widget, with no real mouse movement.
        QApplication::sendEvent(&widget, &leave);
        QVERIFY(!view->isCrossLineVisible());
        QVERIFY(!view->isCrossXTimeStrVisible());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&widget, &enter);
        // After Enter, the line and the info picture are visible again.
        QVERIFY(view->isCrossLineVisible());
        QVERIFY(view->isCrossInfoImageVisible());
    }

    void containerPages()
    {
        RynServerEngine::getRynServerEngineInstance()->setGlobalCollectionID(longer);
        Ryn_CollectionCharts charts(nullptr);
        // The stack holds the time chart at index 0 and the candle chart at index 1, starts on the
        // time chart, and has no layout margins.
        QCOMPARE(charts.stack()->count(), 2);
        QCOMPARE(charts.stack()->widget(0), charts.timeChart());
        QCOMPARE(charts.stack()->widget(1), charts.candleChart());
        QCOMPARE(charts.stack()->currentIndex(), 0);
        QCOMPARE(charts.layout()->contentsMargins(), QMargins());

        // Each entry holds the switch to call, the expected stack index and the expected static
        // candle page. Switching to the time chart leaves the candle page where it was: week (1)
        // after the first switch and day (0) at the end.
        const QList<QPair<void (Ryn_CollectionCharts::*)(), QPair<int, int>>> switches = {
            {&Ryn_CollectionCharts::changeToPage_kline_week, {1, 1}},
            {&Ryn_CollectionCharts::changeToPage_timeChart, {0, 1}},
            {&Ryn_CollectionCharts::changeToPage_kline_month, {1, 2}},
            {&Ryn_CollectionCharts::changeToPage_kline_day, {1, 0}},
            {&Ryn_CollectionCharts::changeToPage_timeChart, {0, 0}},
        };
        for (const auto &entry : switches) {
            (charts.*(entry.first))();
            QCOMPARE(charts.stack()->currentIndex(), entry.second.first);
            QCOMPARE(CandleChartWidget::currentPage(), entry.second.second);
        }
        // After all the switches, the candle chart still shows `longer`'s 300 candles.
        QCOMPARE(charts.candleChart()->chartView()->candleMap().size(), 300);
    }
};

QTEST_MAIN(TestCandleChartWidget)
#include "tst_candlechartwidget.moc"
