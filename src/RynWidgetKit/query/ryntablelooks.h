#pragma once

#include "rynrecordtablelook.h"
#include "rynwidgetkit_global.h"

// The looks of the trading area's tables: nothing selectable, no grid, interactive header
// sections with the last one stretched, the dark scroll bars.
namespace RynTableLooks {

// The paged query tables (deals, subscriptions, money flow, entrusts): a darker header band.
RYNWIDGETKIT_EXPORT RynRecordTableLook query();

// The two entrust tables: the query look, with the id, dealt money and dealt fee hidden.
RYNWIDGETKIT_EXPORT RynRecordTableLook entrusts();

// The revoke, delivery and delivery record tables: the header on the table's own background.
RYNWIDGETKIT_EXPORT RynRecordTableLook trading(int rowHeight);

} // namespace RynTableLooks
