/*
 * Tells a lost-answer failure apart by comparing its reason with the texts of four sync outcome
 * kinds, and builds the one-line notice shown for such an action.
 */
#include "rynunknownoutcome.h"

#include "rynsyncoutcome.h"

bool RynUnknownOutcome::isUnknown(const QString &reason)
{
    for (RynSyncOutcome::Kind kind : {RynSyncOutcome::NetworkError, RynSyncOutcome::TimedOut,
                                      RynSyncOutcome::Unreadable, RynSyncOutcome::Cancelled}) {
        if (reason == RynSyncOutcome(kind).reason())
            return true;
    }
    return false;
}

QString RynUnknownOutcome::notice(const QString &action, const QString &reason, const QString &hint)
{
    return action + QStringLiteral("结果未知（%1），%2").arg(reason, hint);
}
