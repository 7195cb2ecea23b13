#include "widgetparts.h"

#include <QTextDocument>

QString plainText(const QString &richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}
