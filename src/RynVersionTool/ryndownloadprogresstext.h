#pragma once

#include <QString>
#include <QtGlobal>

// The texts of the download window: amounts in bytes, KB or MB and the remaining time.
class RynDownloadProgressText
{
public:
    // "%1 bytes" below 1024 (and for negative amounts), "%1 KB" below 1 MB, else "%1 MB",
    // in whole units.
    static QString sizeText(qint64 bytes);
    // "下载更新文件 (<received> / <total>)"
    static QString sizesLabel(qint64 received, qint64 total);
    // The remaining time at the average speed since the start: "%1 秒", "大约 %1 分钟" above a
    // minute, "大约 %1 小时" above two hours; "--" while the speed is below one byte a second.
    // Null within the first second (no speed yet): the label keeps its text.
    static QString remainingTime(qint64 received, qint64 total, qint64 elapsedSeconds);
    // "剩余时间: <time>"
    static QString timeLabel(const QString &time);
};
