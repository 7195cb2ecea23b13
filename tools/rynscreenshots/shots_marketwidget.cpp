#include "shotregistry.h"

#include "market_widget.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "simserver.h"
#include "standinserver.h"

#include <QPushButton>

#include <functional>

namespace {

// Settles in steps until `ready` holds (15 s at most), then once more for the later polls.
void settleFor(ShotContext &ctx, const std::function<bool()> &ready)
{
    for (int step = 0; step < 75 && !ready(); ++step)
        ctx.settle(200);
    ctx.settle(2000);
}

void clickTitleButton(Market_Widget *page, const QString &text)
{
    for (QPushButton *button : page->findChildren<QPushButton *>())
        if (button->text() == text && button->parentWidget()->parentWidget() == page)
            button->click();
}

} // namespace

// The market half of a maximised main window, logged in, on a trading afternoon: the list,
// then the first collection's time share and day K-line, then its deals. Built before the
// program's first requests, as the main window builds it.
RYN_SHOT_BEFORE_START(marketwidget)
{
    SimServer &server = *ctx.standIn().server;
    server.clock().setNow(SimClock::cstDateTime(server.clock().nowCst().date(), QTime(14, 40, 0)));
    server.clock().setRunning(true);
    auto *page = new Market_Widget;
    page->resize(1920, 820);
    ctx.startProgram();
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    if (!ctx.login())
        return;
    page->showButtonsNeedLog();
    page->show();
    engine->changedToMarketList();
    settleFor(ctx, [cache]() { return !cache->getMarketListAllIds().isEmpty(); });
    ctx.save(page, "list");

    const QString id = cache->getCurrentBriefInfo().getIDList().value(0);
    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_collectionTableView_clicked_and_changeToTimeLine(id);
    settleFor(ctx, [cache, id]() {
        // The panel measures its deal rows half a second after it shows; the next poll
        // brings that many.
        return !cache->getJitInfo(id).list.isEmpty() && cache->getLatestDealList(id).size() > 1;
    });
    ctx.save(page, "timeline");

    clickTitleButton(page, QStringLiteral("日K"));
    settleFor(ctx, [cache, id]() { return !cache->getKLineInfo_day(id).list.isEmpty(); });
    ctx.save(page, "dayk");

    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_marketDeatil_clicked();
    settleFor(ctx, [cache]() { return !cache->getMarketDetail().isEmpty(); });
    ctx.save(page, "detail");
}
