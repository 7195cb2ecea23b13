#include "shotregistry.h"

#include "collection_dealhistory_view.h"
#include "collection_tableview.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "standinserver.h"

#include <QObject>

namespace {

// The market list of the board's collections, refreshed with every list the engine polls,
// as the market list page hands it over.
Collection_TableView *liveMarketList(ShotContext &ctx)
{
    ctx.standIn().server->clock().setRunning(true);
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    auto *view = new Collection_TableView;
    view->resize(1920, 700);
    view->show();
    // Each market-list change in the cache replaces the table's rows with the list from
    // getMarketListByTypeId(-1, QString()), so the view follows every poll; the connection ends
    // with the view.
    QObject::connect(cache, &RynServerCache::signal_cache_MarketList_changed, view, [view, cache]() {
        view->setRecordList(cache->getMarketListByTypeId(-1, QString()));
    });
    engine->changedToMarketList();
    ctx.settle(4500);
    return view;
}

} // namespace

RYN_SHOT(marketlist)
{
    Collection_TableView *view = liveMarketList(ctx);
    ctx.save(view, "live");
}

RYN_SHOT(marketlist_bylatest)
{
    Collection_TableView *view = liveMarketList(ctx);
    view->sortByColumn(4, Qt::DescendingOrder);
    view->selectRow(3);
    ctx.save(view, "sorted");
}

RYN_SHOT(dealhistory)
{
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    engine->sendRequest_Market_Collection();
    ctx.settle(1000);
    // value(0) yields an empty id instead of failing when the directory has no entries.
    const QString id = cache->getCurrentBriefInfo().getIDList().value(0);
    engine->setGlobalCollectionID(id);
    engine->changedToTimeLine();
    auto *compact = new Collection_DealHistory_View;
    compact->applyCompactStyle();
    compact->setRowLimit(12);
    compact->resize(300, 230);
    QObject::connect(cache, &RynServerCache::signal_cache_CollectionLatestDeal_changed, compact,
                     &Collection_DealHistory_View::updateFromCache);
    ctx.settle(3000);
    ctx.save(compact, "compact");
}
