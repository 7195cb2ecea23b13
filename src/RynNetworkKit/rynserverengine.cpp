#include "rynserverengine.h"

#include "rynservercache.h"

#include <QDebug>
#include <QTime>

RynServerEngine *RynServerEngine::rynServerEngineSingleTon = nullptr;

RynServerEngine *RynServerEngine::getRynServerEngineInstance()
{
    // No parent: the engine outlives every window and is never freed.
    if (!rynServerEngineSingleTon)
        rynServerEngineSingleTon = new RynServerEngine(nullptr);
    return rynServerEngineSingleTon;
}

RynServerEngine::RynServerEngine(QObject *parent)
    : QObject(parent)
{
}

RynServerEngine::~RynServerEngine() = default;

QString RynServerEngine::getGlobalCollectionID()
{
    return globalCollectionID;
}

void RynServerEngine::setGlobalCollectionID(QString id)
{
    if (id != globalCollectionID) {
        const QString now = QTime::currentTime().toString(QStringLiteral("mm:ss"));
        qDebug().noquote() << now + QStringLiteral(" Old GlobalID:") + globalCollectionID;
        globalCollectionID = id;
        qDebug().noquote() << now + QStringLiteral(" New GlobalID:") + globalCollectionID;

        // Listeners read what the cache already holds for the new collection at once.
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        emit cache->signal_cache_Market_Jit_changed(id);
        emit cache->signal_cache_Market_KLine_day_changed(id);
        emit cache->signal_cache_Market_KLine_week_changed(id);
        emit cache->signal_cache_Market_KLine_month_changed(id);
        emit cache->signal_cache_CollectionItem_changed(id);
        emit cache->signal_cache_CollectionTrade_changed(id);
        emit cache->signal_cache_CollectionLatestDeal_changed(id);
    }
    followTradeCollection(id);
}

// The traded collection follows the shown one: a real id is copied, -1 picks the first
// collection of the current server's directory, anything else leaves it.
void RynServerEngine::followTradeCollection(const QString &id)
{
    bool ok = false;
    const int n = id.toInt(&ok, 10);
    if (!ok)
        return;
    if (n > 0) {
        globalTradeCollectionID = id;
    } else if (n == -1) {
        RynQzBriefInfo brief = RynServerCache::getRynServerCacheInstance()->getCurrentBriefInfo();
        const QStringList codes = brief.getCodeList();
        if (!codes.isEmpty())
            globalTradeCollectionID = brief.getCollectionIDFromCode(codes.first());
    }
}

QString RynServerEngine::getGlobalTradeCollectionID()
{
    return globalTradeCollectionID;
}

void RynServerEngine::setGlobalTradeCollectionID(QString id)
{
    if (id == globalTradeCollectionID)
        return;
    globalTradeCollectionID = id;
    emit RynServerCache::getRynServerCacheInstance()->signal_cache_SellbuyTrade_changed(id);
}

int RynServerEngine::getCollectionTypeId() const
{
    return collectionTypeId;
}

void RynServerEngine::setCollectionTypeId(int typeId)
{
    collectionTypeId = typeId;
}

bool RynServerEngine::getIsOptionalCollectionIds() const
{
    return isOptionalCollectionIds;
}

void RynServerEngine::setIsOptionalCollectionIds(bool optional)
{
    isOptionalCollectionIds = optional;
}
