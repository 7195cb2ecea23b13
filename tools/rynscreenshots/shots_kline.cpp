/*
 * Shoots the K-line charts: the candle view alone, the chart container on its day, week and month
 * pages zoomed in and out, and the main window at two sizes with a crosshair near either end of
 * the date window. Each shot first has the engine poll a collection's series into the cache and
 * waits for it, since the views draw what the cache holds.
 */
#include "shotregistry.h"

#include "candlechartview.h"
#include "candlechartwidget.h"
#include "lumoaxisrect.h"
#include "oskelmainwindow.h"
#include "ryn_collectioncharts.h"
#include "rynservercache.h"
#include "rynserverengine.h"

#include <QDebug>
#include <QPushButton>
#include <QTest>

namespace {

// The first collection of the stand-in's list, shown on the day K-line page until the
// engine has polled its series into the cache.
QString showDayKLineOfFirstCollection(ShotContext &ctx)
{
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    const QStringList all = cache->getCurrentBriefInfo().getIDList();
    // An empty brief list falls back to the id 1001, so the later lookups still get a key.
    const QString id = all.isEmpty() ? QStringLiteral("1001") : all.first();
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    engine->setGlobalCollectionID(id);
    engine->changedToDayKLine();
    // Waits at most 20 times 250 ms, five seconds, stopping once the day series has any entry; on
    // timeout the id is still returned, with an empty series.
    for (int i = 0; i < 20 && cache->getKLineInfo_day(id).list.isEmpty(); ++i)
        ctx.settle(250);
    return id;
}

} // namespace

RYN_SHOT(klineview)
{
    const QString id = showDayKLineOfFirstCollection(ctx);
    auto *view = new CandleChartView;
    view->resize(1280, 800);
    view->setKLineInfo(RynServerCache::getRynServerCacheInstance()->getKLineInfo_day(id));
    const int last = view->candleMap().isEmpty() ? 0 : view->candleMap().lastKey();
    // Shows the last visibleCandles() slots ending half a slot past the newest key, so that candle
    // sits whole at the right edge; with last 300 and 136 visible the range is 164.5 to 300.5.
    view->dateAxis()->setRange(last + 0.5 - CandleChartView::visibleCandles(), last + 0.5);
    view->show();
    view->adjustAxes();
    view->replot();
    ctx.save(view, "day_macd");
    view->showKDJ();
    view->adjustAxes();
    ctx.save(view, "day_kdj");
}

// The chart container on each K-line page, zoomed in and fully out, with the crosshair
// switched on by a click on the newest candle.
RYN_SHOT(klinecharts)
{
    const QString id = showDayKLineOfFirstCollection(ctx);
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    auto *charts = new Ryn_CollectionCharts(nullptr);
    charts->resize(1280, 800);
    charts->show();
    if (!QTest::qWaitForWindowExposed(charts))
        qWarning().noquote() << "klinecharts: not shown";
    CandleChartView *view = charts->candleChart()->chartView();

    // Ties each page's name to the engine call that polls its series, the container slot that
    // shows it and the cache getter that holds it, so one loop drives all three pages.
    struct Page
    {
        const char *name;
        void (RynServerEngine::*poll)();
        void (Ryn_CollectionCharts::*show)();
        RynQzKLineInfo (RynServerCache::*series)(QString);
    };
    const QList<Page> pages = {
        {"day", &RynServerEngine::changedToDayKLine, &Ryn_CollectionCharts::changeToPage_kline_day, &RynServerCache::getKLineInfo_day},
        {"week", &RynServerEngine::changedToWeekKLine, &Ryn_CollectionCharts::changeToPage_kline_week, &RynServerCache::getKLineInfo_week},
        {"month", &RynServerEngine::changedToMonthKLine, &Ryn_CollectionCharts::changeToPage_kline_month, &RynServerCache::getKLineInfo_month}};
    // Only the first page gets the click on the newest candle.
    bool clicked = false;
    for (const Page &page : pages) {
        (engine->*page.poll)();
        for (int i = 0; i < 20 && (cache->*page.series)(id).list.isEmpty(); ++i)
            ctx.settle(250);
        (charts->*page.show)();
        view->setFocus();
        if (!clicked) {
            // The x pixel of the newest candle's key on the date axis, at a fixed height of 300.
            const QPoint newest(qRound(view->dateAxis()->coordToPixel(view->candleMap().lastKey())), 300);
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, newest);
            clicked = true;
        }
        QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Up); // 34 candles
        QTest::keyClick(view, Qt::Key_Left);
        ctx.save(charts, QString::fromLatin1(page.name) + QStringLiteral("_zoomedin"));
        // visibleCandles() is static, so the count is shared; Down is pressed until it reaches
        // 34816, and the loop below zooms back to 136 so each page starts from the same zoom.
        while (CandleChartView::visibleCandles() < 34816)
            QTest::keyClick(view, Qt::Key_Down);
        ctx.save(charts, QString::fromLatin1(page.name) + QStringLiteral("_zoomedout"));
        while (CandleChartView::visibleCandles() > 136)
            QTest::keyClick(view, Qt::Key_Up);
    }
}

namespace {

// The main window at its least size on the day K-line page, the crosshair with its info box
// switched on by a click on the candle at `at` (0 to 1) of the date window.
void leastWindowWithCrosshair(ShotContext &ctx, double at, const QSize &size = QSize(1360, 720),
                              bool trading = false)
{
    auto *window = new OskelMainWindow;
    // The window is built before startProgram, so it is there when the first replies arrive.
    ctx.startProgram();
    window->show();
    window->setGeometry(QRect(QPoint(0, 0), size));
    if (trading)
        ctx.login();
    ctx.settle(1500);
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("日K") && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
    auto *view = window->findChild<CandleChartView *>();
    // Waits until the view shows and holds at least two candles, so the date range read below
    // spans real candles.
    ctx.settleUntil([view]() { return view->isVisible() && view->candleMap().size() > 1; });
    ctx.settle(500);
    const QCPRange dates = view->dateAxis()->range();
    // Picks the candle at the fraction `at` of the visible range; a range of 100 to 200 with at
    // 0.9 gives index 190.
    const int index = qRound(dates.lower + at * dates.size());
    const QPoint point(qRound(view->dateAxis()->coordToPixel(index)), view->priceAxisRect()->rect().center().y());
    QTest::mouseMove(view, point);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point);
    ctx.save(window);
}

} // namespace

RYN_SHOT_BEFORE_START(klinecharts_leastwindow_right)
{
    leastWindowWithCrosshair(ctx, 0.9);
}

RYN_SHOT_BEFORE_START(klinecharts_leastwindow_left)
{
    leastWindowWithCrosshair(ctx, 0.1);
}

// The same with the trading panel shown (logged in), at the least size and at the screen's.
RYN_SHOT_BEFORE_START(klinecharts_leastwindow_trading_right)
{
    leastWindowWithCrosshair(ctx, 0.9, QSize(1360, 720), true);
}

RYN_SHOT_BEFORE_START(klinecharts_leastwindow_trading_left)
{
    leastWindowWithCrosshair(ctx, 0.1, QSize(1360, 720), true);
}

RYN_SHOT_BEFORE_START(klinecharts_defaultwindow_trading_right)
{
    leastWindowWithCrosshair(ctx, 0.9, QSize(1920, 1080), true);
}

RYN_SHOT_BEFORE_START(klinecharts_defaultwindow_trading_left)
{
    leastWindowWithCrosshair(ctx, 0.1, QSize(1920, 1080), true);
}

RYN_SHOT_BEFORE_START(klinecharts_defaultwindow_left)
{
    leastWindowWithCrosshair(ctx, 0.1, QSize(1920, 1080));
}
