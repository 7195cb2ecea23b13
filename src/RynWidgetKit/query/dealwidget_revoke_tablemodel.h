#pragma once

#include "rynqzrevokeitem.h"
#include "rynrecordlistmodel.h"

// The open entrusts of the revoke page, with a check box per row in column 0.
class RYNWIDGETKIT_EXPORT DealWidget_Revoke_tableModel : public RynRecordListModel<RynQzRevokeItem>
{
public:
    explicit DealWidget_Revoke_tableModel(QObject *parent = nullptr);

    // `list` with the orders ticked here ticked in it, by collection id, wherever they stand;
    // the other rows unticked.
    QList<RynQzRevokeItem> withTicksKept(QList<RynQzRevokeItem> list) const;

    void checkAll();
    void uncheckAll();

    // Collection ids in row order: of the checked rows, the buys, the sells, the first row.
    QList<int> checkedIds() const;
    QList<int> buyIds() const;
    QList<int> sellIds() const;
    QList<int> firstId() const;

    // The rows of those collections leave the table; the others keep their checks.
    void removeIds(const QList<int> &ids);

protected:
    QColor cellColor(int row, int column) const override;
    Qt::Alignment columnAlignment(int column) const override;

private:
    template <class Keep>
    QList<int> idsOf(Keep keep) const;
};
