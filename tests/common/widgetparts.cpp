#include "widgetparts.h"

#include <QApplication>
#include <QTextDocument>
#include <QWheelEvent>

QString plainText(const QString &richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

void turnWheel(QWidget *widget, int delta, int notches)
{
    const QPoint at = widget->rect().center();
    for (int i = 0; i < notches; ++i) {
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }
}
