#include "rynlogmask.h"

#include <QStringList>

// The text is scanned once from left to right, without regular expressions: a pattern
// engine gives up on very long values (its backtracking limit) and would then leave that
// secret and every later one in the clear.

namespace {

const QStringList &secretKeys()
{
    static const QStringList keys = {
        QStringLiteral("pcKey"),   QStringLiteral("password"), QStringLiteral("pwd"),
        QStringLiteral("passwd"),  QStringLiteral("code"),     QStringLiteral("smsCode"),
        QStringLiteral("tel"),     QStringLiteral("phone"),
    };
    return keys;
}

bool isBlank(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f' || u == '\v';
}

// The secret key that starts at `at` and is followed directly by `after`; none: 0.
int secretKeyLengthAt(const QString &text, int at, QChar after)
{
    for (const QString &key : secretKeys()) {
        const int end = at + key.size();
        if (end < text.size() && text.at(end) == after
            && QStringView(text).mid(at, key.size()) == key)
            return key.size();
    }
    return 0;
}

// The text with some of its spans replaced, left to right.
class Replaced
{
public:
    explicit Replaced(const QString &text) : text(text) {}

    void replace(int from, int to, const QString &with)
    {
        out += QStringView(text).mid(copied, from - copied);
        out += with;
        copied = to;
        replacedAny = true;
    }

    QString result()
    {
        if (!replacedAny)
            return text;
        out += QStringView(text).mid(copied);
        return out;
    }

private:
    const QString &text;
    QString out;
    int copied = 0;
    bool replacedAny = false;
};

// key=value in a URL query: the value runs to the next '&', '#', blank or quote. The key
// starts the text or follows '?', '&' or ';' (these keys never need percent-encoding).
QString maskQueryItems(const QString &text)
{
    Replaced masked(text);
    for (int i = 0; i < text.size(); ++i) {
        if (i > 0) {
            const QChar before = text.at(i - 1);
            if (before != QLatin1Char('?') && before != QLatin1Char('&') && before != QLatin1Char(';'))
                continue;
        }
        const int keyLength = secretKeyLengthAt(text, i, QLatin1Char('='));
        if (!keyLength)
            continue;
        int end = i + keyLength + 1;
        while (end < text.size()) {
            const QChar c = text.at(end);
            if (c == QLatin1Char('&') || c == QLatin1Char('#') || c == QLatin1Char('"')
                || c == QLatin1Char('\'') || isBlank(c))
                break;
            ++end;
        }
        masked.replace(i + keyLength + 1, end, RynLogMask::maskText());
        i = end - 1;
    }
    return masked.result();
}

// The end of the JSON value starting at `at` when it is a string or a number; -1 for any
// other value. A string cut off by a truncated body ends with the text.
int secretValueEnd(const QString &text, int at)
{
    if (at >= text.size())
        return -1;
    if (text.at(at) == QLatin1Char('"')) {
        for (int i = at + 1; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('\\'))
                ++i;
            else if (text.at(i) == QLatin1Char('"'))
                return i + 1;
        }
        return text.size();
    }
    int end = at;
    while (end < text.size()) {
        const ushort u = text.at(end).unicode();
        if (!((u >= '0' && u <= '9') || u == '-' || u == '+' || u == '.' || u == 'e' || u == 'E'))
            break;
        ++end;
    }
    return end > at ? end : -1;
}

// "key": "value" or "key": 123 in JSON; the value becomes "***".
QString maskJsonMembers(const QString &text)
{
    Replaced masked(text);
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('"'))
            continue;
        const int keyLength = secretKeyLengthAt(text, i + 1, QLatin1Char('"'));
        if (!keyLength)
            continue;
        int at = i + keyLength + 2;
        while (at < text.size() && isBlank(text.at(at)))
            ++at;
        if (at >= text.size() || text.at(at) != QLatin1Char(':'))
            continue;
        ++at;
        while (at < text.size() && isBlank(text.at(at)))
            ++at;
        const int end = secretValueEnd(text, at);
        if (end < 0)
            continue;
        masked.replace(at, end, QLatin1Char('"') + RynLogMask::maskText() + QLatin1Char('"'));
        i = end - 1;
    }
    return masked.result();
}

} // namespace

QString RynLogMask::maskText()
{
    return QStringLiteral("***");
}

bool RynLogMask::isSecretKey(const QString &key)
{
    return secretKeys().contains(key);
}

QString RynLogMask::mask(const QString &text)
{
    return maskJsonMembers(maskQueryItems(text));
}

QString RynLogMask::maskedParameters(const QMap<QString, QString> &params)
{
    QStringList pairs;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QString value = isSecretKey(it.key()) ? maskText() : mask(it.value());
        pairs << QStringLiteral("(\"%1\", \"%2\")").arg(it.key(), value);
    }
    return QStringLiteral("QMap(%1)").arg(pairs.join(QString()));
}
