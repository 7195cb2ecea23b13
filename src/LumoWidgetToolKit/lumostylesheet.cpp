/*
 * An identical sheet written with other spacing still differs and is set again.
 */
#include "lumostylesheet.h"

#include <QWidget>

void lumoSetStyleSheet(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
