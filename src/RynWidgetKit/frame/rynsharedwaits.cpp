/*
 * Gives each named wait its ending signals. Every accessor fetches the wait by name from
 * LumoActionWait::shared and connects the action singleton's answer signals to its end slot, doing
 * so on each call. Qt::UniqueConnection keeps repeated calls from stacking duplicate connections,
 * so callers may fetch a wait as often as they like.
 */
#include "rynsharedwaits.h"

#include "rynserveractionresult.h"

#include <QString>

namespace {

using A = RynServerActionResult;

// The wait of `name`, ended by each of `reports` of the action results.
template <typename... Reports>
LumoActionWait *endedBy(const char *name, Reports... reports)
{
    // The wait is keyed by this Latin-1 name, so two accessors with the same name would share one
    // wait.
    LumoActionWait *wait = LumoActionWait::shared(QString::fromLatin1(name));
    A *actions = A::getRynServerActionResultInstance();
    (QObject::connect(actions, reports, wait, &LumoActionWait::end, Qt::UniqueConnection), ...);
    return wait;
}

} // namespace

namespace RynSharedWaits {

LumoActionWait *login()
{
    return endedBy("login", &A::signal_login_succeed, &A::signal_login_failed);
}

LumoActionWait *registration()
{
    return endedBy("register", &A::signal_register_succeed, &A::signal_register_failed);
}

LumoActionWait *registrationCode()
{
    return endedBy("register code", &A::signal_register_sendCode_succeed,
                   &A::signal_register_sendCode_failed);
}

LumoActionWait *passwordChange()
{
    return endedBy("change password", &A::signal_changePasswd_succeed, &A::signal_changePasswd_failed);
}

LumoActionWait *passwordChangeCode()
{
    return endedBy("change password code", &A::signal_changePasswd_sendCode_succeed,
                   &A::signal_changePasswd_sendCode_failed);
}

LumoActionWait *moneyTransfer()
{
    // Both directions end the same wait, so a money-in request and a money-out request hold each
    // other back.
    return endedBy("money transfer", &A::signal_inMoney_succeed, &A::signal_inMoney_failed,
                   &A::signal_outMoney_succeed, &A::signal_outMoney_failed);
}

LumoActionWait *moneyCode()
{
    // Only the money-in code signals end this wait.
    return endedBy("money code", &A::signal_inMoney_sendCode_succeed, &A::signal_inMoney_sendCode_failed);
}

} // namespace RynSharedWaits
