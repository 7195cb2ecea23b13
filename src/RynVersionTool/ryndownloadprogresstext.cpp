/*
 * Formats the download window's size and remaining-time texts from byte counts and elapsed
 * seconds.
 */
#include "ryndownloadprogresstext.h"

#include <cmath>

QString RynDownloadProgressText::sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    // Whole units by integer division: 1536 bytes gives "1 KB", and 1048575 bytes gives "1023 KB".
    if (bytes < 1048576)
        return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 MB").arg(bytes / 1048576);
}

QString RynDownloadProgressText::sizesLabel(qint64 received, qint64 total)
{
    return QStringLiteral("下载更新文件") + QStringLiteral(" (") + sizeText(received)
           + QStringLiteral(" ") + QStringLiteral("/") + QStringLiteral(" ") + sizeText(total)
           + QStringLiteral(")");
}

QString RynDownloadProgressText::remainingTime(qint64 received, qint64 total, qint64 elapsedSeconds)
{
    if (elapsedSeconds <= 0)
        return QString();
    // Average speed in whole bytes a second. For example, 5000 bytes in 3 seconds gives 1666, and
    // 10000 bytes left then take 6 seconds.
    const qint64 speed = received / elapsedSeconds;
    if (speed <= 0)
        return QStringLiteral("--");
    const qint64 remaining = (total - received) / speed;
    // Hours and minutes to the nearest whole number, halves up.
    if (remaining > 7200)
        return QStringLiteral("大约 %1 小时").arg(qint64(std::floor(remaining / 3600.0 + 0.5)));
    if (remaining > 60)
        return QStringLiteral("大约 %1 分钟").arg(qint64(std::floor(remaining / 60.0 + 0.5)));
    return QStringLiteral("%1 秒").arg(remaining);
}

QString RynDownloadProgressText::timeLabel(const QString &time)
{
    return QStringLiteral("剩余时间") + QStringLiteral(": ") + time;
}
