#pragma once

#include "rynqzcapitem.h"
#include "rynrecordlistmodel.h"

// The holdings of the account, one row per collection held.
class RYNWIDGETKIT_EXPORT DealWidget_BuySell_CapTableModel : public RynRecordListModel<RynQzCapItem>
{
public:
    static constexpr int CollectionIdColumn = 10;

    explicit DealWidget_BuySell_CapTableModel(QObject *parent = nullptr);

    QString collectionIdAt(int row) const;

protected:
    QColor cellColor(int row, int column) const override;
    Qt::Alignment columnAlignment(int column) const override;
};
