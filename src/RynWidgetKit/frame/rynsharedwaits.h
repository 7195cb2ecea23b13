#pragma once

#include "lumoactionwait.h"
#include "rynwidgetkit_global.h"

// The waits shared by the program by name: an action started from more than one window, or
// from a dialog built anew at each open. Every user of such a wait takes it from here. Each
// ends when its action's answer (or the loss of it) is reported, also while the request's
// sender is still held below a window opened meanwhile.
namespace RynSharedWaits {

// Every login: the login dialog's and the lock page's unlock.
RYNWIDGETKIT_EXPORT LumoActionWait *login();
RYNWIDGETKIT_EXPORT LumoActionWait *registration();
RYNWIDGETKIT_EXPORT LumoActionWait *registrationCode();
RYNWIDGETKIT_EXPORT LumoActionWait *passwordChange();
RYNWIDGETKIT_EXPORT LumoActionWait *passwordChangeCode();
// Money in and money out: one transfer at a time.
RYNWIDGETKIT_EXPORT LumoActionWait *moneyTransfer();
RYNWIDGETKIT_EXPORT LumoActionWait *moneyCode();

} // namespace RynSharedWaits
