#pragma once

// What the market views' tests share: the stand-in server with the first board's directory
// in the reply cache, and wheel turns.

#include "rynservercache.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "standinserver.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QWheelEvent>
#include <QWidget>

namespace MarketStandIn {

// Starts the server on platform 1 and reads the first board's directory; its ids in order,
// or an empty list with the reason.
inline QStringList startWithDirectory(StandInServer &standIn, QString *error)
{
    if (!standIn.start(error))
        return {};
    RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_TQ);
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    QSignalSpy directory(cache, &RynServerCache::signal_cache_briefInfo_changed);
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Market_Collection();
    if (!directory.wait(10000) && directory.isEmpty())
        *error = QStringLiteral("no directory from the stand-in server");
    return cache->getCurrentBriefInfo().getIDList();
}

// Wheel turns of `delta` each over the middle of the widget (positive away from the user).
inline void turnWheel(QWidget *widget, int delta, int times = 1)
{
    const QPoint at(widget->width() / 2, widget->height() / 2);
    for (int i = 0; i < times; ++i) {
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }
}

} // namespace MarketStandIn
