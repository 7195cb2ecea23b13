#pragma once

#include "rynnetworkkit_global.h"

#include <QMetaType>
#include <QString>

// How a request ended. sendSynchronizeRynRequest returns it; for asynchronous user actions
// signal_requestLost carries it. Answered means the reply was routed through receivedJson,
// so its handlers have already seen it. Every other kind means no reply was routed: a user
// action then reports its failure with reason() (NetworkError, TimedOut, Unreadable,
// Cancelled). Refused means the request was not sent: an earlier request of the same action
// path is still waiting and will itself be reported, so the refused call should report
// nothing.
class RYNNETWORKKIT_EXPORT RynSyncOutcome
{
public:
    enum Kind { Answered, Refused, NetworkError, TimedOut, Unreadable, Cancelled };

    RynSyncOutcome(Kind kind = Answered) : outcome(kind) {}

    Kind kind() const { return outcome; }
    bool isAnswered() const { return outcome == Answered; }
    // True when the request may have reached the server but its answer never came: the
    // action may or may not have been carried out, and the caller should report that.
    bool isLost() const { return outcome != Answered && outcome != Refused; }
    // A short reason for the user; empty for Answered.
    QString reason() const;
    // What the user reads after a lost answer: "<action>结果未知（<cause>），<hint>", the
    // hint saying where to look before acting again; the cause is the reason without its
    // advice to retry (e.g. "网络错误").
    QString unknownNotice(const QString &action, const QString &hint) const;

private:
    Kind outcome;
};

Q_DECLARE_METATYPE(RynSyncOutcome)
