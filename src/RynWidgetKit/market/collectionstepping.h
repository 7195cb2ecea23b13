#pragma once

#include "rynwidgetkit_global.h"

#include <QString>
#include <QStringList>

// Stepping through a board's directory from the current collection, free of widgets.
namespace CollectionStepping {

// One wheel notch.
constexpr int WheelNotch = 120;

// The id `step` places from `current` in `ids` (-1 the one before, 1 the one after); empty
// past either end and when `current` is not in the list.
RYNWIDGETKIT_EXPORT QString neighbour(const QStringList &ids, const QString &current, int step);

// Where a wheel turn of `degrees` (eighths of a degree, positive away from the user) leads:
// a whole notch away goes to the collection before, toward the user to the one after.
RYNWIDGETKIT_EXPORT QString wheelTarget(const QStringList &ids, const QString &current, int degrees);

} // namespace CollectionStepping
