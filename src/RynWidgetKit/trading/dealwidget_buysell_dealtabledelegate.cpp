/*
 * Builds the deal summary delegate; all of its painting comes from RynRecordTableDelegate.
 */
#include "dealwidget_buysell_dealtabledelegate.h"

DealWidget_BuySell_DealTableDelegate::DealWidget_BuySell_DealTableDelegate(QObject *parent)
    : RynRecordTableDelegate(parent)
{
}
