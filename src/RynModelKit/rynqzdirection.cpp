/*
 * Type id 2 gives the sell text; any other id, 0 included, gives buy.
 */
#include "rynqzdirection.h"

namespace RynQzDirection {

QString text(int typeID)
{
    return typeID == 2 ? QStringLiteral("卖出") : QStringLiteral("买入");
}

} // namespace RynQzDirection
