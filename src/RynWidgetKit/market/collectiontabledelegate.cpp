#include "collectiontabledelegate.h"

#include "collectiontablemodel.h"
#include "rynserverconfig.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTableView>

CollectionTableDelegate::CollectionTableDelegate(QObject *parent)
    : RynRecordTableDelegate(parent)
{
}

int CollectionTableDelegate::neededWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    int need = RynRecordTableDelegate::neededWidth(option, index);
    const QVariant triangle = index.data(CollectionTableModel::TriangleRole);
    if (triangle.isValid() && !triangle.value<QImage>().isNull())
        need += option.fontMetrics.averageCharWidth() + 2;
    const auto *view = qobject_cast<const QTableView *>(option.widget);
    if (need > 0 && cover > 0 && view && !view->isColumnHidden(index.column()))
        need += qMax(0, cover - view->horizontalHeader()->sectionPosition(index.column()));
    return need;
}

void CollectionTableDelegate::setLeftCover(int pixels)
{
    cover = qMax(0, pixels);
}

void CollectionTableDelegate::paintBeneath(QPainter *painter, QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    if (option.state.testFlag(QStyle::State_Selected)) {
        QColor fill;
        fill.setNamedColor(RynServerConfig::getRynServerConfigInstance()->getStyleOf_MarketTableSelectRow());
        painter->fillRect(option.rect, fill);
    }
    const int covered = qBound(0, cover - option.rect.left(), option.rect.width());
    if (covered > 0) {
        // The cell's own background still fills it whole; its content keeps right of the cover.
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.canConvert<QBrush>())
            painter->fillRect(option.rect, background.value<QBrush>());
        option.rect.setLeft(option.rect.left() + covered);
    }
    const QPixmap triangle = index.data(CollectionTableModel::TriangleRole).value<QPixmap>();
    if (triangle.isNull())
        return;
    const int side = option.fontMetrics.averageCharWidth();
    const QPixmap scaled = triangle.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const int textWidth = option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    const int x = option.rect.right() - textWidth - scaled.width() - 2;
    const int y = option.rect.top() + (option.rect.height() - scaled.height()) / 2 + 2;
    if (covered == 0 || x >= option.rect.left())
        painter->drawPixmap(x, y, scaled);
}
