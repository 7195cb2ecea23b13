#pragma once

#include "rynrecordtabledelegate.h"

// Paints the parked orders; the check box of column 0 is centred and toggled by a release
// on it or by Space (the record-table delegate does both).
class RYNWIDGETKIT_EXPORT DealWidget_PrePay_TableDelegate : public RynRecordTableDelegate
{
public:
    explicit DealWidget_PrePay_TableDelegate(QObject *parent = nullptr);
};
