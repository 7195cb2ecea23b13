#pragma once

#include "rynwidgetkit_global.h"

#include <QHeaderView>

// The market list's header: while something floats over the list's left edge, each section
// is drawn right of it, and a section that lies under it at rest needs that much more room.
class RYNWIDGETKIT_EXPORT CollectionTableHeader : public QHeaderView
{
public:
    explicit CollectionTableHeader(QWidget *parent = nullptr);

    // The pixels from the header's left edge that something covers; 0 for none.
    void setLeftCover(int pixels);
    int leftCover() const;
    // How far the cover reaches into the section as it lies unscrolled.
    int coverOver(int logicalIndex) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    int cover = 0;
};
