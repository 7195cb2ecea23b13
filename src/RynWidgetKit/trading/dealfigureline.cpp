/*
 * Lays out caption and figure labels as a line that wraps, so its height depends on its width.
 * Entries hold the layout items in the order they were added, each flagged when it is the figure
 * of the caption before it. groups() joins each shown caption with its figure, and every size
 * query and the placement itself work on those groups. arrange() serves both heightForWidth, which
 * only measures, and setGeometry, which also places, so the measured rows and the placed rows come
 * from one computation. When the line starts with a lone caption, further rows begin at that
 * caption's width plus spacing.
 */
#include "dealfigureline.h"

#include <QLabel>
#include <QStyle>
#include <QWidget>

// Given a widget, the layout installs itself as that widget's layout, which lineUp relies on.
DealFigureLine::DealFigureLine(QWidget *parent)
    : QLayout(parent)
{
}

DealFigureLine::~DealFigureLine()
{
    // Only the layout items are deleted; the labels stay children of the widget they were added
    // to.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void DealFigureLine::addFigure(QLabel *caption, QLabel *figure)
{
    // addChildWidget reparents the label to the widget this line lays out.
    addChildWidget(caption);
    // A caption never joins the entry before it; only its figure is marked to follow it.
    entries.append({new QWidgetItem(caption), false});
    if (figure) {
        addChildWidget(figure);
        entries.append({new QWidgetItem(figure), true});
    }
    // Drops cached sizes, so the parent asks for the new height.
    invalidate();
}

void DealFigureLine::addItem(QLayoutItem *item)
{
    // Items added from outside, for example through QLayout::addWidget, stand as lone entries with
    // no figure.
    entries.append({item, false});
    invalidate();
}

int DealFigureLine::count() const
{
    return entries.size();
}

QLayoutItem *DealFigureLine::itemAt(int index) const
{
    // Out of range gives nullptr, which is where QLayout stops iterating over itemAt.
    return index >= 0 && index < entries.size() ? entries.at(index).item : nullptr;
}

QLayoutItem *DealFigureLine::takeAt(int index)
{
    if (index < 0 || index >= entries.size())
        return nullptr;
    // The item goes to the caller and is not deleted.
    QLayoutItem *item = entries.takeAt(index).item;
    invalidate();
    return item;
}

Qt::Orientations DealFigureLine::expandingDirections() const
{
    // Claims no extra space in either direction; the line keeps to its hints.
    return {};
}

bool DealFigureLine::hasHeightForWidth() const
{
    return true;
}

int DealFigureLine::heightForWidth(int width) const
{
    // The height of the rows arrange() would make at this width, measured without placing
    // anything.
    return arrange(QRect(0, 0, width, 0), false);
}

// As narrow as its widest caption with figure beside the head, one row high.
QSize DealFigureLine::minimumSize() const
{
    const QList<QList<int>> all = groups();
    const int indent = indentOf(all);
    int widest = 0;
    int high = 0;
    for (int group = 0; group < all.size(); ++group) {
        const QSize size = sizeOf(all.at(group));
        // The heading caption is counted through the indent, not as a group; with no indent every
        // group counts. Example: a head 40 wide, spacing 6 and a widest group of 90 give 136 plus
        // margins.
        if (group > 0 || indent == 0)
            widest = qMax(widest, size.width());
        // One row high; the further rows are reported by heightForWidth.
        high = qMax(high, size.height());
    }
    const QMargins margins = contentsMargins();
    return QSize(indent + widest + margins.left() + margins.right(), high + margins.top() + margins.bottom());
}

// All in one row.
QSize DealFigureLine::sizeHint() const
{
    int wide = 0;
    int high = 0;
    for (const QList<int> &group : groups()) {
        const QSize size = sizeOf(group);
        // Spacing goes between groups, not before the first: groups of 40, 80 and 70 with spacing
        // 6 give 202.
        wide += (wide > 0 ? spacingOf(Qt::Horizontal) : 0) + size.width();
        high = qMax(high, size.height());
    }
    const QMargins margins = contentsMargins();
    return QSize(wide + margins.left() + margins.right(), high + margins.top() + margins.bottom());
}

void DealFigureLine::setGeometry(const QRect &rect)
{
    // The base stores the rectangle first so geometry() reports it; arrange then places the items
    // in it.
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int DealFigureLine::spacingOf(Qt::Orientation orientation) const
{
    // An explicit spacing wins; a negative value means none was set.
    const int set = spacing();
    if (set >= 0)
        return set;
    const QWidget *owner = parentWidget();
    // Without a widget there is no style to ask, so items sit edge to edge.
    if (!owner)
        return 0;
    // The style's layout spacing for this orientation, or where that is negative, the spacing the
    // style puts between two labels.
    const int metric = owner->style()->pixelMetric(
        orientation == Qt::Horizontal ? QStyle::PM_LayoutHorizontalSpacing : QStyle::PM_LayoutVerticalSpacing, nullptr,
        owner);
    if (metric >= 0)
        return metric;
    return owner->style()->layoutSpacing(QSizePolicy::Label, QSizePolicy::Label, orientation, nullptr, owner);
}

QList<QList<int>> DealFigureLine::groups() const
{
    QList<QList<int>> all;
    for (int i = 0; i < entries.size(); ++i) {
        // Empty items, such as hidden labels, are left out of every group.
        if (entries.at(i).item->isEmpty())
            continue;
        // A figure whose caption is hidden stands alone.
        if (entries.at(i).withPrevious && !all.isEmpty() && all.last().last() == i - 1)
            all.last().append(i);
        else
            all.append({i});
    }
    // Example: head, caption A, figure A, hidden caption B, figure B give {0}, {1, 2}, {4}.
    return all;
}

QSize DealFigureLine::sizeOf(const QList<int> &group) const
{
    int wide = 0;
    int high = 0;
    for (int i : group) {
        const QSize hint = entries.at(i).item->sizeHint();
        // A caption and its figure are separated by the same horizontal spacing as groups are.
        wide += (wide > 0 ? spacingOf(Qt::Horizontal) : 0) + hint.width();
        high = qMax(high, hint.height());
    }
    return QSize(wide, high);
}

int DealFigureLine::indentOf(const QList<QList<int>> &all) const
{
    // Only a first group of a single item followed by at least one more group makes an indent.
    if (all.size() < 2 || all.first().size() != 1)
        return 0;
    // A head 40 wide with spacing 6 starts further rows 46 to the right.
    return sizeOf(all.first()).width() + spacingOf(Qt::Horizontal);
}

int DealFigureLine::arrange(const QRect &rect, bool place) const
{
    const QRect room = rect.marginsRemoved(contentsMargins());
    const int across = spacingOf(Qt::Horizontal);
    const int down = spacingOf(Qt::Vertical);

    const QList<QList<int>> all = groups();
    // Further rows start under the first figure, beside the caption that heads the line.
    const int indent = indentOf(all);
    int x = room.left();
    int y = room.top();
    int rowHeight = 0;
    for (const QList<int> &group : all) {
        const QSize size = sizeOf(group);
        const int groupWidth = size.width();
        const int groupHeight = size.height();
        // Wraps only a group that does not already start its row and would pass the right edge,
        // right() + 1 being the first column outside. A group at the start of a row stays even
        // when too wide, so no row is left empty. Example: in a room from 0 to 99, a group of 30
        // at x 80 reaches 110 and wraps.
        if (x > room.left() + indent && x + groupWidth > room.right() + 1) {
            x = room.left() + indent;
            y += rowHeight + down;
            rowHeight = 0;
        }
        rowHeight = qMax(rowHeight, groupHeight);
        // Alone in a row too narrow for it, the figure keeps its width and the caption takes
        // what is left.
        const int shortBy = qMax(0, x + groupWidth - (room.right() + 1));
        for (int i : group) {
            QLayoutItem *item = entries.at(i).item;
            const QSize hint = item->sizeHint();
            // Only the first item of a two-item group is a caption that can shrink; a lone caption
            // or figure keeps its hint width.
            const bool caption = i == group.first() && group.size() > 1;
            // Example: at x 46 in a room ending at 99, a caption of 50, spacing 6 and a figure of
            // 30 reach 132, 32 too far, so the caption gets 18.
            const int width = caption ? qMax(0, hint.width() - shortBy) : hint.width();
            if (place) {
                // Each item of a group gets the group's height.
                item->setGeometry(QRect(x, y, width, groupHeight));
                // The tooltip holds the full caption only while it is cut, and is cleared once it
                // fits again.
                if (auto *label = qobject_cast<QLabel *>(item->widget()); label && caption)
                    label->setToolTip(width < hint.width() ? label->text() : QString());
            }
            // Spacing follows every item, so the next group starts one spacing on.
            x += width + across;
        }
    }
    const QMargins margins = contentsMargins();
    // From the top of the room to the bottom of the last row, with the top and bottom margins
    // added back.
    return y + rowHeight - room.top() + margins.top() + margins.bottom();
}
