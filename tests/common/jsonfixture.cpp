#include "jsonfixture.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QtGlobal>

QJsonObject jsonFixture(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("fixture is not a JSON object (%s): %s", qPrintable(error.errorString()), text.constData());
    return document.object();
}
