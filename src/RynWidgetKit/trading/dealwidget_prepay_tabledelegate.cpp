/*
 * Builds the parked order delegate; the base paints and toggles the check box.
 */
#include "dealwidget_prepay_tabledelegate.h"

DealWidget_PrePay_TableDelegate::DealWidget_PrePay_TableDelegate(QObject *parent)
    : RynRecordTableDelegate(parent)
{
}
