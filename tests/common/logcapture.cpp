/*
 * Puts its own message handler in front of the one installed before. It keeps each line and still
 * forwards it, then puts the old handler back when it is destroyed.
 */
#include "logcapture.h"

#include <QRegularExpression>

namespace {

// The handler is a plain function, so it reaches the live capture through this pointer.
LogCapture *current = nullptr;

} // namespace

LogCapture::LogCapture()
{
    Q_ASSERT(!current);
    current = this;
    // The old handler is kept so that collect can forward to it and the destructor can restore it.
    previous = qInstallMessageHandler(collect);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous);
    current = nullptr;
}

bool LogCapture::contains(const QString &text) const
{
    for (const QString &line : lines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

QString LogCapture::find(const QString &pattern) const
{
    // With the pattern "id=(\\d+)", the line "got id=42" gives "42". A pattern without a group
    // gives an empty string.
    const QRegularExpression expression(pattern);
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = expression.match(line);
        if (match.hasMatch())
            return match.captured(1);
    }
    return QString();
}

void LogCapture::collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    current->lines.append(text);
    if (current->previous)
        current->previous(type, context, text);
}
