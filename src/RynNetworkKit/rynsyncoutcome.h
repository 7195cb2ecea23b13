#pragma once

#include "rynnetworkkit_global.h"

#include <QMetaType>
#include <QString>

// How a request ended. sendSynchronizeRynRequest returns it; for every user action that was
// not answered, signal_requestLost carries it. Answered means the reply was routed through
// receivedJson, so its handlers have already seen it. Every other kind means no reply was
// routed: a user action then reports its failure with reason() (NetworkError, TimedOut,
// Unreadable, Cancelled, NotSent). Refused means the request was not sent: an earlier request
// of the same action path is still waiting and will itself be reported, so the refused call
// should report nothing. NotSent means the request certainly never left (no connection, name
// not resolved, tunnel or TLS refused, or no carrier for it): the action failed and was not
// carried out.
class RYNNETWORKKIT_EXPORT RynSyncOutcome
{
public:
    enum Kind { Answered, Refused, NetworkError, TimedOut, Unreadable, Cancelled, NotSent };

    RynSyncOutcome(Kind kind = Answered) : outcome(kind) {}

    Kind kind() const { return outcome; }
    bool isAnswered() const { return outcome == Answered; }
    // True when the request may have reached the server but its answer never came: the
    // action may or may not have been carried out, and the caller should report that.
    bool isLost() const { return outcome != Answered && outcome != Refused && outcome != NotSent; }
    // True when the request never reached the server: nothing was carried out, and the action
    // may simply be asked again.
    bool isNotSent() const { return outcome == NotSent; }
    // A short reason for the user; empty for Answered.
    QString reason() const;
    // What the user reads after a lost answer: "<action>结果未知（<cause>），<hint>", the
    // hint saying where to look before acting again; the cause is the reason without its
    // advice to retry (e.g. "网络错误").
    QString unknownNotice(const QString &action, const QString &hint) const;
    // What the user reads when the request never left: "<action>失败（<cause>），<request>未发出，
    // 请检查网络连接后重试", e.g. "买入委托失败（无法连接服务器），委托未发出，…".
    QString notSentNotice(const QString &action, const QString &request) const;

private:
    Kind outcome;
};

Q_DECLARE_METATYPE(RynSyncOutcome)
