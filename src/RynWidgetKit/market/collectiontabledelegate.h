#pragma once

#include "rynrecordtabledelegate.h"

// Paints the market list: the selected row filled in the platform's colour, the triangle
// just left of the change.
class RYNWIDGETKIT_EXPORT CollectionTableDelegate : public RynRecordTableDelegate
{
public:
    explicit CollectionTableDelegate(QObject *parent = nullptr);

    // The change's triangle stands in the cell too.
    int neededWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void paintBeneath(QPainter *painter, QStyleOptionViewItem &option,
                      const QModelIndex &index) const override;
};
