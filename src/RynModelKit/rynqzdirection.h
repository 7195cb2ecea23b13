#pragma once

#include <QString>

// The buy/sell column of order and deal records: type id 2 is a sale, any other a purchase.
namespace RynQzDirection {

QString text(int typeID);

} // namespace RynQzDirection
