#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects every log line written while it lives, each still passed on to the handler
// before it. Create it inside a test function or initTestCase(), not before QTest has
// installed its own handler, which would replace it. One at a time.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    Q_DISABLE_COPY(LogCapture)

    // Whether some line holds `text`.
    bool contains(const QString &text) const;
    // The first group of `pattern` in the first line it matches; empty when none does.
    QString find(const QString &pattern) const;

    QStringList lines;

private:
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QtMessageHandler previous;
};
