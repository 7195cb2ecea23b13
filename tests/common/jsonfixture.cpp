/*
 * Turns fixture text into a JSON object and fails hard when it is not one. It can also build a
 * variant of a fixture by overlaying top-level keys.
 */
#include "jsonfixture.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QtGlobal>

QJsonObject jsonFixture(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Valid JSON that is not an object also stops the program, for example an array.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("fixture is not a JSON object (%s): %s", qPrintable(error.errorString()), text.constData());
    return document.object();
}

QByteArray jsonFixtureWith(const QByteArray &text, const QByteArray &changes)
{
    QJsonObject object = jsonFixture(text);
    const QJsonObject change = jsonFixture(changes);
    // Keys are replaced whole, never merged. For example, {"a":1,"b":{"c":2}} with {"b":{"d":3}}
    // gives {"a":1,"b":{"d":3}}.
    for (auto it = change.constBegin(); it != change.constEnd(); ++it)
        object.insert(it.key(), it.value());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
