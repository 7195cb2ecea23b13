#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QString>

// Text-message codes of the stand-in. There is no phone network, so a new code is written
// to the server's log; each code is good for one use within ten minutes.
class SimVerificationCodes
{
public:
    // Issues a fresh code of `digits` digits for `key` (purpose and phone, or an order id).
    QString issue(const QString &key, int digits);
    // True once when `code` is the live code of `key`; a good check uses the code up.
    bool take(const QString &key, const QString &code);

private:
    struct Entry {
        QString code;
        QDeadlineTimer deadline;
    };
    QHash<QString, Entry> entries;
};
