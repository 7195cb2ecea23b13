#pragma once

#include "rynwidgetkit_global.h"

#include <QString>

// The quote panel's rules, free of widgets: the colours of its values, which levels a main
// window's height leaves room for, and how many latest deals its table holds.
namespace QuotePanelMath {

// The style sheet of a price label: white for no price ("--" or 0) and for the reference,
// red above it, green below. Compared in single precision, as the panel always has.
RYNWIDGETKIT_EXPORT QString priceStyle(const QString &priceText, float reference);

// The style sheet of the change and rate labels, by the sign of the change.
RYNWIDGETKIT_EXPORT QString signStyle(const QString &changeText);

// Whether the fourth and fifth levels fit beside the charts of a main window this high.
RYNWIDGETKIT_EXPORT bool showsDeepLevels(int mainWindowHeight);

// How many latest deals to ask for and keep: one row less than fit under the header (the
// last row may be cut off), and never fewer than one, so the server is never asked for none.
RYNWIDGETKIT_EXPORT int dealLatestLimit(int viewHeight, int headerHeight, int rowHeight);

} // namespace QuotePanelMath
