#pragma once

#include "rynqzentrustitem.h"
#include "rynrecordlistmodel.h"

// The account's entrusts, today's and the history: id, number, code and name in yellow, the
// direction in red (buy) or green.
class RYNWIDGETKIT_EXPORT DealWidget_Select_Delegate_TableModel : public RynRecordListModel<RynQzEntrustItem>
{
public:
    explicit DealWidget_Select_Delegate_TableModel(QObject *parent = nullptr);

protected:
    QColor cellColor(int row, int column) const override;
    Qt::Alignment columnAlignment(int column) const override;
};
