#pragma once

#include "rynqzcapitem.h"
#include "rynrecordlistmodel.h"

// The holdings that can be delivered, with an operation column "操作" for the button.
class RYNWIDGETKIT_EXPORT DealWidget_Delivery_Model : public RynRecordListModel<RynQzCapItem>
{
public:
    static constexpr int CollectionIdColumn = 10;
    static constexpr int OperationColumn = 11;

    explicit DealWidget_Delivery_Model(QObject *parent = nullptr);

protected:
    QString cellText(int row, int column) const override;
    QColor cellColor(int row, int column) const override;
    Qt::Alignment columnAlignment(int column) const override;
    Qt::Alignment headerAlignment(int section) const override;
};
