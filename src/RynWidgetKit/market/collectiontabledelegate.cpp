/*
 * Adds two things to the record-table delegate: the selected row's fill and the change triangle.
 * neededWidth reserves room for the triangle beside the cell text. paintBeneath fills a selected
 * cell with the configured colour and draws the triangle, one average character wide, just left of
 * the text.
 */
#include "collectiontabledelegate.h"

#include "collectiontablemodel.h"
#include "rynserverconfig.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

CollectionTableDelegate::CollectionTableDelegate(QObject *parent)
    : RynRecordTableDelegate(parent)
{
}

int CollectionTableDelegate::neededWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int text = RynRecordTableDelegate::neededWidth(option, index);
    const QVariant triangle = index.data(CollectionTableModel::TriangleRole);
    // Only a cell whose model gives a non-null triangle image needs the extra room.
    if (!triangle.isValid() || triangle.value<QImage>().isNull())
        return text;
    // One average character for the triangle, plus the 2-pixel gap that paintBeneath leaves before
    // the text.
    return text + option.fontMetrics.averageCharWidth() + 2;
}

void CollectionTableDelegate::paintBeneath(QPainter *painter, QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    if (option.state.testFlag(QStyle::State_Selected)) {
        QColor fill;
        fill.setNamedColor(RynServerConfig::getRynServerConfigInstance()->getStyleOf_MarketTableSelectRow());
        painter->fillRect(option.rect, fill);
    }
    const QPixmap triangle = index.data(CollectionTableModel::TriangleRole).value<QPixmap>();
    if (triangle.isNull())
        return;
    const int side = option.fontMetrics.averageCharWidth();
    const QPixmap scaled = triangle.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const int textWidth = option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    // Assumes right-aligned text: with rect.right() 99, text 40 wide and a 7-pixel triangle, x is
    // 99-40-7-2 = 50.
    const int x = option.rect.right() - textWidth - scaled.width() - 2;
    // Centred vertically, then moved 2 pixels down.
    const int y = option.rect.top() + (option.rect.height() - scaled.height()) / 2 + 2;
    painter->drawPixmap(x, y, scaled);
}
