/*
 * A horizontal header that leaves its left `cover` pixels blank. Sections reaching under the cover
 * are painted only from its edge rightward. Sections lying under it unscrolled ask for that much
 * more width.
 */
#include "collectiontableheader.h"

CollectionTableHeader::CollectionTableHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // As the table view sets up its own header.
    setSectionsClickable(true);
    setHighlightSections(true);
}

void CollectionTableHeader::setLeftCover(int pixels)
{
    // A negative cover counts as none, and an unchanged cover skips the repaint.
    pixels = qMax(0, pixels);
    if (pixels == cover)
        return;
    cover = pixels;
    viewport()->update();
}

int CollectionTableHeader::leftCover() const
{
    return cover;
}

int CollectionTableHeader::coverOver(int logicalIndex) const
{
    if (cover == 0 || isSectionHidden(logicalIndex))
        return 0;
    // sectionPosition ignores scrolling: a cover of 30 over a section starting at 10 gives 20.
    return qMax(0, cover - sectionPosition(logicalIndex));
}

void CollectionTableHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // rect is in viewport coordinates, so a scrolled section is clipped where the cover stands on
    // screen.
    const int covered = cover - rect.left();
    if (covered <= 0) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // Under the cover the header's own background shows, the same as a section's.
    if (covered < rect.width())
        QHeaderView::paintSection(painter, rect.adjusted(covered, 0, 0, 0), logicalIndex);
}

QSize CollectionTableHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Widens the content size by the covered part, so resizing to contents keeps the text clear.
    size.rwidth() += coverOver(logicalIndex);
    return size;
}
