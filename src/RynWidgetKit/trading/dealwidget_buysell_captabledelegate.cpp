/*
 * Builds the holdings table delegate; all of its painting comes from RynRecordTableDelegate.
 */
#include "dealwidget_buysell_captabledelegate.h"

DealWidget_BuySell_CapTableDelegate::DealWidget_BuySell_CapTableDelegate(QObject *parent)
    : RynRecordTableDelegate(parent)
{
}
