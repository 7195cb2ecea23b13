#pragma once

// The money dialogs' tests: the demo account logged in at the stand-in, with its account
// record and capital in the reply cache, as the market page has them when it opens a money
// dialog. The engine does not poll, so the tests decide when the capital is read again.

#include "standinserver.h"

#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverengine.h"

#include <QSignalSpy>

namespace MoneyAccount {

// The account's capital as the stand-in has it now; false when no reply came.
inline bool refreshCapital()
{
    QSignalSpy capital(RynServerCache::getRynServerCacheInstance(),
                       &RynServerCache::signal_cache_CapInfo_changed);
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Cap();
    return capital.wait();
}

inline bool logIn(const StandInServer &standIn)
{
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    engine->stopEngine();
    RynServerAccessManager *access = RynServerAccessManager::getRynServerAccessManagerInstance();
    access->sendSynchronizeRynRequest(URL_Request_Action_Login, standIn.loginJson(), {});
    if (access->pcKey.isEmpty())
        return false;
    // Logged in as the program is after a login, without its polls.
    engine->isLogged = true;
    QSignalSpy account(cache, &RynServerCache::signal_cache_Myaccount_changed);
    engine->sendRequest_Myaccount();
    return account.wait() && refreshCapital();
}

} // namespace MoneyAccount
