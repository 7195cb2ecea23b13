#pragma once

#include "rynqzmoneyflowitem.h"
#include "rynrecordlistmodel.h"

// Money in and out: the state green when it failed, red when it was carried out.
class RYNWIDGETKIT_EXPORT DealWidget_Select_MoneyFlow_TableModel : public RynRecordListModel<RynQzMoneyFlowItem>
{
public:
    explicit DealWidget_Select_MoneyFlow_TableModel(QObject *parent = nullptr);

protected:
    QColor cellColor(int row, int column) const override;
    Qt::Alignment columnAlignment(int column) const override;
};
