#include "rynsyncoutcome.h"

QString RynSyncOutcome::reason() const
{
    switch (outcome) {
    case Answered:
        break;
    case Refused:
        return QStringLiteral("上一笔请求尚未完成，请稍候");
    case NetworkError:
        return QStringLiteral("网络错误，请检查网络连接后重试");
    case TimedOut:
        return QStringLiteral("服务器响应超时，请稍后重试");
    case Unreadable:
        return QStringLiteral("服务器应答无法识别，请稍后重试");
    case Cancelled:
        return QStringLiteral("请求已取消，请重试");
    }
    return QString();
}

QString RynSyncOutcome::unknownNotice(const QString &action, const QString &hint) const
{
    return action + QStringLiteral("结果未知（%1），%2").arg(reason(), hint);
}
