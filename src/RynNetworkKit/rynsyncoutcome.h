#pragma once

#include "rynnetworkkit_global.h"

#include <QString>

// How a request ended. sendSynchronizeRynRequest returns it; for asynchronous user actions
// signal_requestLost carries its reason(). Answered means the reply was routed through
// receivedJson, so its handlers have already seen it. Every other kind means no reply was
// routed: a user action then reports its failure with reason() (NetworkError, TimedOut,
// Unreadable, Cancelled). Refused means an earlier request of the same action path is still
// waiting and will itself be reported, so the refused call should report nothing.
class RYNNETWORKKIT_EXPORT RynSyncOutcome
{
public:
    enum Kind { Answered, Refused, NetworkError, TimedOut, Unreadable, Cancelled };

    RynSyncOutcome(Kind kind = Answered) : outcome(kind) {}

    Kind kind() const { return outcome; }
    bool isAnswered() const { return outcome == Answered; }
    // True when the caller should report a failure to the user.
    bool isLost() const { return outcome != Answered && outcome != Refused; }
    // A short reason for the user; empty for Answered.
    QString reason() const;

private:
    Kind outcome;
};
