#include "shotregistry.h"

#include "market_detailwidget.h"
#include "market_ktimewidget.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "simserver.h"
#include "standinserver.h"

#include <QElapsedTimer>

namespace {

void waitFor(ShotContext &ctx, const std::function<bool()> &ready)
{
    QElapsedTimer waited;
    waited.start();
    while (!ready() && waited.elapsed() < 15000)
        ctx.settle(200);
}

// The afternoon of the stand-in's trading day, most of it traded, with its clock running so
// the quotes move; the first collection of the first board is the current one.
QString afternoonOfFirstCollection(ShotContext &ctx)
{
    ctx.setTimeOfDay(QTime(14, 40, 0));
    ctx.standIn().server->clock().setRunning(true);
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    waitFor(ctx, [cache]() { return !cache->getCurrentBriefInfo().getIDList().isEmpty(); });
    const QString id = cache->getCurrentBriefInfo().getIDList().value(0);
    RynServerEngine::getRynServerEngineInstance()->setGlobalCollectionID(id);
    return id;
}

// Then a little longer, so the polls after the first have filled the rest.
void settleUntil(ShotContext &ctx, const std::function<bool()> &ready)
{
    waitFor(ctx, ready);
    ctx.settle(2500);
}

// The chart page as the market page shows it, sized to a main window of `mainSize`.
Market_KTimeWidget *chartPage(ShotContext &ctx, const QSize &mainSize)
{
    const QString id = afternoonOfFirstCollection(ctx);
    auto *page = new Market_KTimeWidget;
    page->resize(mainSize);
    page->show();
    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_adjustSize(mainSize);
    RynServerEngine::getRynServerEngineInstance()->changedToTimeLine();
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    settleUntil(ctx, [cache, id]() {
        return !cache->getJitInfo(id).list.isEmpty() && !cache->getLatestDealList(id).isEmpty();
    });
    return page;
}

} // namespace

RYN_SHOT(chartpage)
{
    Market_KTimeWidget *page = chartPage(ctx, QSize(1920, 1080));
    ctx.save(page, "timeline");
}

RYN_SHOT(chartpage_dayk)
{
    Market_KTimeWidget *page = chartPage(ctx, QSize(1920, 1080));
    RynServerEngine::getRynServerEngineInstance()->changedToDayKLine();
    page->changeToPage_kline_day();
    const QString id = RynServerEngine::getRynServerEngineInstance()->getGlobalCollectionID();
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    settleUntil(ctx, [cache, id]() { return !cache->getKLineInfo_day(id).list.isEmpty(); });
    ctx.save(page, "dayk");
}

// A main window of 780 pixels or less leaves three levels a side.
RYN_SHOT(chartpage_short)
{
    Market_KTimeWidget *page = chartPage(ctx, QSize(1366, 768));
    ctx.save(page, "three_levels");
}

RYN_SHOT(marketdetail)
{
    const QString id = afternoonOfFirstCollection(ctx);
    RynServerEngine::getRynServerEngineInstance()->changedToMaketDetail();
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    auto *page = new Market_DetailWidget;
    page->resize(1920, 1080);
    page->show();
    settleUntil(ctx, [cache]() { return !cache->getMarketDetail().isEmpty(); });
    ctx.save(page, "first_page");

    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_pagedown_clicked();
    settleUntil(ctx, [page]() { return page->paging().currentPage() == 2; });
    ctx.save(page, "second_page");
}
