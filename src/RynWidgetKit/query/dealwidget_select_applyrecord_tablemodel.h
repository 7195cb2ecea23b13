/*
 * Declares the subscription list model over RynQzApplyItem records, overriding the per-cell colour
 * and the column alignment.
 */
#pragma once

#include "rynqzapplyitem.h"
#include "rynrecordlistmodel.h"

// The account's subscriptions: code and name in yellow.
class RYNWIDGETKIT_EXPORT DealWidget_Select_ApplyRecord_TableModel : public RynRecordListModel<RynQzApplyItem>
{
public:
    explicit DealWidget_Select_ApplyRecord_TableModel(QObject *parent = nullptr);

protected:
    // The row is passed in but the colour is chosen by column.
    QColor cellColor(int row, int column) const override;
    Qt::Alignment columnAlignment(int column) const override;
};
