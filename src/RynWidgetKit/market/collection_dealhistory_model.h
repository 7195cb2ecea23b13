#pragma once

#include "rynqzdealitem.h"
#include "rynrecordlistmodel.h"

// The tick deals of one collection: time, price, quantity and (hidden) deal type.
class RYNWIDGETKIT_EXPORT Collection_DealHistory_model : public RynRecordListModel<RynQzDealItem>
{
public:
    explicit Collection_DealHistory_model(QObject *parent = nullptr);

protected:
    QColor cellColor(int row, int column) const override;
    Qt::Alignment columnAlignment(int column) const override;
};
