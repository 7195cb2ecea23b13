/*
 * Keeps one live code per key, issued with a ten-minute deadline and used up by its first correct
 * check.
 */
#include "simverificationcodes.h"

#include <QRandomGenerator>

QString SimVerificationCodes::issue(const QString &key, int digits)
{
    QString code;
    for (int i = 0; i < digits; ++i)
        code += QChar('0' + QRandomGenerator::system()->bounded(10));
    // insert replaces any earlier code for the key, so only the newest counts.
    entries.insert(key, {code, QDeadlineTimer(10 * 60 * 1000)});
    return code;
}

bool SimVerificationCodes::take(const QString &key, const QString &code)
{
    auto it = entries.find(key);
    if (it == entries.end())
        return false;
    if (it->deadline.hasExpired()) {
        entries.erase(it);
        return false;
    }
    if (code.isEmpty() || it->code != code)
        return false;
    entries.erase(it);
    return true;
}
