#pragma once

#include "rynrecordtabledelegate.h"

// Paints the holdings table in the model's colours, without a focus frame.
class RYNWIDGETKIT_EXPORT DealWidget_BuySell_CapTableDelegate : public RynRecordTableDelegate
{
public:
    explicit DealWidget_BuySell_CapTableDelegate(QObject *parent = nullptr);
};
