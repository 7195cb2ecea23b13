/*
 * Gives the deal table a delegate type of its own, with the record table drawing unchanged.
 */
#include "collection_dealhistory_delegate.h"

Collection_DealHistory_Delegate::Collection_DealHistory_Delegate(QObject *parent)
    : RynRecordTableDelegate(parent)
{
}
