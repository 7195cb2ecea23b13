#pragma once

#include "lumowidgettoolkit_global.h"

#include <QString>

class QWidget;

// Sets a widget's style sheet only when it differs: every new sheet polishes the widget
// again, which a quote refreshed every second would pay for nothing.
LUMOWIDGETTOOLKIT_EXPORT void lumoSetStyleSheet(QWidget *widget, const QString &sheet);
