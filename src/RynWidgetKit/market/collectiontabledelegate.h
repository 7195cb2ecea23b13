#pragma once

#include "rynrecordtabledelegate.h"

// Paints the market list: the selected row filled in the platform's colour, the triangle
// just left of the change.
class RYNWIDGETKIT_EXPORT CollectionTableDelegate : public RynRecordTableDelegate
{
public:
    explicit CollectionTableDelegate(QObject *parent = nullptr);

    // The change's triangle stands in the cell too, and a cell under the cover at rest
    // needs the room it covers.
    int neededWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The pixels from the viewport's left edge that something covers: the cells keep their
    // content right of them.
    void setLeftCover(int pixels);

protected:
    void paintBeneath(QPainter *painter, QStyleOptionViewItem &option,
                      const QModelIndex &index) const override;

private:
    int cover = 0;
};
