#include "rynlogmask.h"

#include <QRegularExpression>
#include <QStringList>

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

QString keyAlternatives()
{
    QStringList escaped;
    for (const QString &key : secretKeys())
        escaped << QRegularExpression::escape(key);
    return escaped.join(QLatin1Char('|'));
}

// key=value in a URL query (the key may be percent-encoded only in its letters, which
// these keys never need).
const QRegularExpression &queryItemPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("([?&;]|^)(%1)=[^&#\\s\"']*").arg(keyAlternatives()));
    return pattern;
}

// "key": "value" or "key": 123 in JSON, escaped quotes inside the value included; a value
// cut off by a truncated body is hidden up to the end of the text.
const QRegularExpression &jsonMemberPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(\"(?:%1)\"\\s*:\\s*)(\"(?:[^\"\\\\]|\\\\.)*(?:\"|\\\\?$)|[-+0-9.eE]+)")
            .arg(keyAlternatives()));
    return pattern;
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
    QString masked = text;
    masked.replace(queryItemPattern(), QStringLiteral("\\1\\2=") + maskText());
    masked.replace(jsonMemberPattern(), QStringLiteral("\\1\"") + maskText() + QLatin1Char('"'));
    return masked;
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
