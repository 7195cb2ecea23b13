#pragma once

#include "rynwidgetkit_global.h"

#include <QString>

// An action whose answer was lost (network error, time limit, unreadable or aborted reply)
// may or may not have been carried out by the server. The window tells the user so, and
// reloads what the action changes instead of inviting a blind retry.
class RYNWIDGETKIT_EXPORT RynUnknownOutcome
{
public:
    // Whether a failure reason is one the network layer gives for a lost answer.
    static bool isUnknown(const QString &reason);
    // "<action>结果未知（<reason>），<hint>"
    static QString notice(const QString &action, const QString &reason, const QString &hint);
};
