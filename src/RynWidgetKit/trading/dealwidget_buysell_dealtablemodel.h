/*
 * Declares the deal summary model, a record list of gathered deals whose collection id feeds the
 * double-click chart switch.
 */
#pragma once

#include "rynqzgatheritem.h"
#include "rynrecordlistmodel.h"

// The account's deals summed per collection.
class RYNWIDGETKIT_EXPORT DealWidget_BuySell_DealTableModel : public RynRecordListModel<RynQzGatherItem>
{
public:
    // The view hides column 12; the id for a row is taken from its record by collectionIdAt.
    static constexpr int CollectionIdColumn = 12;

    explicit DealWidget_BuySell_DealTableModel(QObject *parent = nullptr);

    QString collectionIdAt(int row) const;

protected:
    QColor cellColor(int row, int column) const override;
    Qt::Alignment columnAlignment(int column) const override;
};
