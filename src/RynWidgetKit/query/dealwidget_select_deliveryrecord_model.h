#pragma once

#include "rynqzdeliveryrecorditem.h"
#include "rynrecordlistmodel.h"

// The account's delivery requests; the operation column carries the cancel button.
class RYNWIDGETKIT_EXPORT DealWidget_Select_DeliveryRecord_Model
    : public RynRecordListModel<RynQzDeliveryRecordItem>
{
public:
    static constexpr int OperationColumn = 13;
    // The one status a request can still be cancelled in: awaiting review.
    static constexpr int Pending = 2;

    explicit DealWidget_Select_DeliveryRecord_Model(QObject *parent = nullptr);

    int statusAt(int row) const;
    QString orderAt(int row) const;
    QString nameAt(int row) const;
    QString quantityAt(int row) const;
    QString takeIdAt(int row) const;

protected:
    QColor cellColor(int row, int column) const override;
    Qt::Alignment columnAlignment(int column) const override;
    Qt::Alignment headerAlignment(int section) const override;
};
