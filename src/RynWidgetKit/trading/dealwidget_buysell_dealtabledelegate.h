#pragma once

#include "rynrecordtabledelegate.h"

// Paints the deal summary table in the model's colours, without a focus frame.
class RYNWIDGETKIT_EXPORT DealWidget_BuySell_DealTableDelegate : public RynRecordTableDelegate
{
public:
    explicit DealWidget_BuySell_DealTableDelegate(QObject *parent = nullptr);
};
