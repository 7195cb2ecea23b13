/*
 * Finds the id next to the current one in a list, for stepping by key or by wheel.
 */
#include "collectionstepping.h"

namespace CollectionStepping {

QString neighbour(const QStringList &ids, const QString &current, int step)
{
    const int index = ids.indexOf(current);
    if (index < 0)
        return QString();
    return ids.value(index + step);
}

QString wheelTarget(const QStringList &ids, const QString &current, int degrees)
{
    // Integer division: 119 gives no notch and an empty result, and -360 gives -3 notches but
    // still moves one place.
    const int notches = degrees / WheelNotch;
    if (notches == 0)
        return QString();
    return neighbour(ids, current, notches > 0 ? -1 : 1);
}

} // namespace CollectionStepping
