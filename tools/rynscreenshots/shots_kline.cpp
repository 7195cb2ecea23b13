#include "shotregistry.h"

#include "candlechartview.h"
#include "rynservercache.h"
#include "rynserverengine.h"

#include <QDebug>

namespace {

// The first collection of the stand-in's list, shown on the day K-line page until the
// engine has polled its series into the cache.
QString showDayKLineOfFirstCollection(ShotContext &ctx)
{
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    const QStringList all = cache->getCurrentBriefInfo().getIDList();
    const QString id = all.isEmpty() ? QStringLiteral("1001") : all.first();
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    engine->setGlobalCollectionID(id);
    engine->changedToDayKLine();
    for (int i = 0; i < 20 && cache->getKLineInfo_day(id).list.isEmpty(); ++i)
        ctx.settle(250);
    qInfo().noquote() << "kline shot: collection" << id << all.size() << cache->getKLineInfo_day(id).list.size();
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
    view->dateAxis()->setRange(last + 0.5 - CandleChartView::visibleCandles(), last + 0.5);
    view->show();
    view->adjustAxes();
    view->replot();
    ctx.save(view, "day_macd");
    view->showKDJ();
    view->adjustAxes();
    ctx.save(view, "day_kdj");
}
