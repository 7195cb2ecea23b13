#include "rynsyncoutcome.h"

namespace {

// What went wrong, without the advice of what to do next.
QString causeOf(RynSyncOutcome::Kind kind)
{
    switch (kind) {
    case RynSyncOutcome::Answered:
        break;
    case RynSyncOutcome::Refused:
        return QStringLiteral("上一笔请求尚未完成");
    case RynSyncOutcome::NetworkError:
        return QStringLiteral("网络错误");
    case RynSyncOutcome::TimedOut:
        return QStringLiteral("服务器响应超时");
    case RynSyncOutcome::Unreadable:
        return QStringLiteral("服务器应答无法识别");
    case RynSyncOutcome::Cancelled:
        return QStringLiteral("请求已取消");
    case RynSyncOutcome::NotSent:
        return QStringLiteral("无法连接服务器");
    }
    return QString();
}

} // namespace

QString RynSyncOutcome::reason() const
{
    switch (outcome) {
    case Answered:
        break;
    case Refused:
        return causeOf(outcome) + QStringLiteral("，请稍候");
    case NetworkError:
        return causeOf(outcome) + QStringLiteral("，请检查网络连接后重试");
    case TimedOut:
    case Unreadable:
        return causeOf(outcome) + QStringLiteral("，请稍后重试");
    case Cancelled:
        return causeOf(outcome) + QStringLiteral("，请重试");
    case NotSent:
        return causeOf(outcome) + QStringLiteral("，请求未发出，请检查网络连接后重试");
    }
    return QString();
}

// The notice asks the user to look before acting again, so the reason carries no advice to
// retry.
QString RynSyncOutcome::unknownNotice(const QString &action, const QString &hint) const
{
    return action + QStringLiteral("结果未知（%1），%2").arg(causeOf(outcome), hint);
}

// Nothing reached the server, so trying again is safe: the notice says so.
QString RynSyncOutcome::notSentNotice(const QString &action, const QString &request) const
{
    return action + QStringLiteral("失败（%1），%2未发出，请检查网络连接后重试").arg(causeOf(outcome), request);
}
