#pragma once

#include "rynqzdealrecorditem.h"
#include "rynrecordlistmodel.h"

// The account's deals: code and name in yellow, the direction in red (buy) or green.
class RYNWIDGETKIT_EXPORT DealWidget_Select_DealRecord_TableModel : public RynRecordListModel<RynQzDealRecordItem>
{
public:
    explicit DealWidget_Select_DealRecord_TableModel(QObject *parent = nullptr);

protected:
    QColor cellColor(int row, int column) const override;
    Qt::Alignment columnAlignment(int column) const override;
};
