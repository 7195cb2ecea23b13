#include "simjsonkinds.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

QString kindError(const QJsonValue& value, QChar kind)
{
    // Checks the kinds of JSON values in server replies for the tests: kindError matches one value
    // against a one-letter kind and returns a description of any mismatch, and checkKinds splits a
    // space-separated "key:kind" list and fails the running Qt test at the first missing key or
    // wrong kind.
    static const QRegularExpression whole(QStringLiteral("^-?\\d+$"));
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    bool ok = false;
    switch (kind.toLatin1()) {
    case 'n': ok = value.isDouble(); break;
    // The number must survive truncation to qint64: 5 and 5.0 pass, 5.5 fails.
    case 'i': ok = value.isDouble() && value.toDouble() == double(qint64(value.toDouble())); break;
    case 's': ok = value.isString(); break;
    case 'S': ok = value.isString() && whole.match(value.toString()).hasMatch(); break;
    case 'D': ok = value.isString() && decimal.match(value.toString()).hasMatch(); break;
    case 'd':
        ok = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid();
        break;
    case 'a': ok = value.isArray(); break;
    case 'o': ok = value.isObject(); break;
    }
    // An unknown letter leaves ok false and so always reports an error; the value sits in an array
    // because a QJsonDocument holds only an array or an object.
    return ok ? QString() : QStringLiteral("wanted %1, got %2").arg(kind).arg(QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)));
}

void checkKinds(const QJsonObject& object, const QString& wanted, const QString& where)
{
    for (const QString& item : wanted.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = item.section(QLatin1Char(':'), 0, 0);
        const QChar kind = item.section(QLatin1Char(':'), 1, 1).at(0);
        // QVERIFY2 returns from checkKinds only, so the calling test keeps running after a
        // failure.
        QVERIFY2(object.contains(key), qPrintable(where + QStringLiteral(": no ") + key));
        const QString error = kindError(object.value(key), kind);
        QVERIFY2(error.isEmpty(), qPrintable(where + QLatin1Char(' ') + key + QStringLiteral(": ") + error));
    }
}
