/*
 * Gates the cache's account record and capital on the current login. Both flags start true, drop
 * on signal_account_switched and rise again when the cache reports the new record or capital;
 * until then account and capital return empty values.
 */
#include "accountrecords.h"

#include "rynserveractionresult.h"
#include "rynservercache.h"

#include <QCoreApplication>

AccountRecords *AccountRecords::instance()
{
    // Made on the first call and parented to the application object, which must exist by then and
    // deletes it on exit.
    static AccountRecords *records = new AccountRecords(QCoreApplication::instance());
    return records;
}

AccountRecords::AccountRecords(QObject *parent)
    : QObject(parent)
{
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    connect(RynServerActionResult::getRynServerActionResultInstance(),
            &RynServerActionResult::signal_account_switched, this, [this] {
                // Both are cleared together; each comes back only with its own cache signal.
                accountKnown = false;
                capitalKnown = false;
            });
    // Answers asked under an earlier login are dropped before the cache stores them: what is
    // stored after the switch is the new account's.
    connect(cache, &RynServerCache::signal_cache_Myaccount_changed, this, [this] { accountKnown = true; });
    connect(cache, &RynServerCache::signal_cache_CapInfo_changed, this, [this] { capitalKnown = true; });
}

RynQzMyAcount AccountRecords::account() const
{
    // Empty while not known, so a caller never sees the earlier account's record.
    return accountKnown ? RynServerCache::getRynServerCacheInstance()->myAccount : RynQzMyAcount();
}

RynQzCapInfo AccountRecords::capital() const
{
    return capitalKnown ? RynServerCache::getRynServerCacheInstance()->capInfo : RynQzCapInfo();
}
