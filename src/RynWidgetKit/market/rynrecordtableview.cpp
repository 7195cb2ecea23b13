/*
 * Lays out the record tables and keeps their columns wide enough for their content. applyLook sets
 * the shared look and the lists of whole and yielding columns; installRecordTable gives the view
 * its delegate and model and follows the model's resets, inserts, removals and text changes. These
 * feed measureRows, which asks the record delegate each cell's needed width and keeps the widest
 * per whole column in cellNeeds. fitColumns then gives each shown column the larger of its
 * preferred and needed width and takes any excess over the viewport from the yielding columns.
 * preferredWidths holds widths from the look and the user's drags; settingWidths keeps the view's
 * own resizes out of it.
 */
#include "rynrecordtableview.h"

#include "rynrecordtabledelegate.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

RynRecordTableView::RynRecordTableView(QWidget *parent)
    : QTableView(parent)
{
    // Changes are measured only where shown, so rows scrolled into view are measured now.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { measureShownRows(); });
    // A column the user drags keeps that width as its own.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!settingWidths)
            preferredWidths.insert(column, size);
    });
}

QString RynRecordTableView::scrollBarStyleSheet()
{
    // A missing resource gives an empty sheet; anything from the first NUL byte on is dropped
    // before the bytes become text.
    QFile file(QStringLiteral(":/qsss/scrollbar.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    const int end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
}

void RynRecordTableView::installRecordTable(QAbstractItemModel *model, QAbstractItemDelegate *delegate)
{
    // The view becomes the delegate's parent and so deletes it with itself.
    delegate->setParent(this);
    setItemDelegate(delegate);
    setModel(model);
    followModel(model);
}

void RynRecordTableView::followModel(QAbstractItemModel *model)
{
    connect(model, &QAbstractItemModel::modelReset, this, &RynRecordTableView::measureAll);
    connect(model, &QAbstractItemModel::rowsInserted, this, &RynRecordTableView::measureAll);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RynRecordTableView::measureAll);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &RynRecordTableView::measureAll);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles) {
                // Only changes that may touch the text are measured; a check toggle, sent with
                // CheckStateRole alone, is not.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                    measureShownRows(topLeft, bottomRight);
            });
}

// A change is measured where it shows (the rows scrolled into view are measured as they
// come): a list of thousands changes hundreds of cells at each poll, and shaping their texts
// would be the dearest part of the update.
void RynRecordTableView::measureShownRows(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (wholeColumns.isEmpty() || !model() || !topLeft.isValid() || !bottomRight.isValid())
        return;
    // Clipped to the rows on screen: rowAt(0) is -1 on an empty view and is raised to 0, and when
    // the rows end above the viewport's bottom the model's last row is used; e.g. a change to rows
    // 0 to 999 with rows 40 to 70 shown measures only 40 to 70.
    const int first = qMax(topLeft.row(), qMax(0, rowAt(0)));
    const int lastShown = rowAt(viewport()->height() - 1);
    const int last = qMin(bottomRight.row(), lastShown < 0 ? model()->rowCount() - 1 : lastShown);
    if (first <= last)
        measureRows(model()->index(first, topLeft.column()), model()->index(last, bottomRight.column()));
}

void RynRecordTableView::measureShownRows()
{
    // Measures every column over the rows shown now.
    if (model() && model()->rowCount() > 0)
        measureShownRows(model()->index(0, 0), model()->index(model()->rowCount() - 1, model()->columnCount() - 1));
}

int RynRecordTableView::headerNeed(int column) const
{
    return horizontalHeader()->sectionSizeHint(column);
}

int RynRecordTableView::neededColumnWidth(int column) const
{
    if (!wholeColumns.contains(column))
        return 0;
    // Only whole columns have a need, and the header counts too, so a column of short figures
    // still shows its header whole.
    return qMax(cellNeeds.value(column), headerNeed(column));
}

void RynRecordTableView::measureAll()
{
    // Taken once here: the rows' changes come a few hundred at a time at every poll.
    measuring = viewOptions();
    // The margin the record delegate adds to text: two focus margins plus one, used when the
    // delegate is some other kind.
    measuringMargins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    // Cleared because needs otherwise only grow; after a reset or a font change a column may need
    // less.
    cellNeeds.clear();
    if (wholeColumns.isEmpty() || !model())
        return;
    const int rows = model()->rowCount();
    if (rows > 0)
        measureRows(model()->index(0, 0), model()->index(rows - 1, model()->columnCount() - 1));
    fitColumns();
}

void RynRecordTableView::measureRows(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (wholeColumns.isEmpty() || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const QStyleOptionViewItem &option = measuring;
    const auto *recordDelegate = dynamic_cast<const RynRecordTableDelegate *>(itemDelegate());
    const int margins = measuringMargins;
    bool grown = false;
    for (int column : wholeColumns) {
        // Columns outside the changed range and hidden columns are skipped.
        if (column < topLeft.column() || column > bottomRight.column() || isColumnHidden(column))
            continue;
        // Starts from the known need, so a partial pass can only widen a column; narrower texts
        // shrink it only at the next measureAll.
        int widest = cellNeeds.value(column);
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            const QModelIndex index = model()->index(row, column);
            const int need = recordDelegate
                ? recordDelegate->neededWidth(option, index)
                : option.fontMetrics.horizontalAdvance(index.data().toString()) + margins;
            widest = qMax(widest, need);
        }
        // Columns are refitted only when a need grew, so most polls resize nothing.
        if (widest > cellNeeds.value(column)) {
            cellNeeds.insert(column, widest);
            grown = true;
        }
    }
    if (grown)
        fitColumns();
}

int RynRecordTableView::preferredWidth(int column) const
{
    // A column with no width of its own takes the header's default section size.
    return preferredWidths.value(column, horizontalHeader()->defaultSectionSize());
}

void RynRecordTableView::setFittedWidth(int column, int width)
{
    // Skipped when nothing changes; the flag marks the resize as the view's own, so the
    // sectionResized handler keeps it out of preferredWidths.
    if (columnWidth(column) == width)
        return;
    settingWidths = true;
    setColumnWidth(column, width);
    settingWidths = false;
}

void RynRecordTableView::fitColumns()
{
    if (wholeColumns.isEmpty() && yieldingColumns.isEmpty())
        return;
    QHeaderView *header = horizontalHeader();
    // The last shown section fills what is left when it stretches: it has no width of its own.
    int stretched = -1;
    // Looks for the last shown section by visual position from the right, and only when the header
    // stretches its last section.
    for (int visual = header->count() - 1; visual >= 0 && header->stretchLastSection(); --visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) {
            stretched = logical;
            break;
        }
    }
    QMap<int, int> widths;
    int total = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column) || column == stretched)
            continue;
        // The larger of preferred and needed width; e.g. preferred 60 with a need of 84 gives 84.
        const int width = qMax(preferredWidth(column), neededColumnWidth(column));
        widths.insert(column, width);
        total += width;
    }
    // The stretched section keeps its least width.
    if (stretched >= 0)
        total += header->minimumSectionSize();
    // Excess is what the columns ask beyond the viewport; e.g. widths 100, 200 and 150 in a
    // 400-pixel viewport leave 50, which a yielding 200-pixel column whose header needs 70 gives
    // up whole, ending at 150, and later yielding columns give nothing.
    int excess = total - viewport()->width();
    for (int column : yieldingColumns) {
        if (excess <= 0 || !widths.contains(column))
            continue;
        // The floor is the header's need, or the width itself if already smaller, so no column is
        // widened here.
        const int floor = qMin(widths.value(column), headerNeed(column));
        const int given = qMin(excess, widths.value(column) - floor);
        widths[column] -= given;
        excess -= given;
    }
    for (auto it = widths.constBegin(); it != widths.constEnd(); ++it)
        setFittedWidth(it.key(), it.value());
}

void RynRecordTableView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // A new font or style changes every text's width, so all rows are measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measureAll();
}

void RynRecordTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // A taller viewport may show unmeasured rows, and a new width changes the excess the yielding
    // columns take up.
    measureShownRows();
    if (!yieldingColumns.isEmpty())
        fitColumns();
}

void RynRecordTableView::applyLook(const RynRecordTableLook &look)
{
    // All record tables hide the row header, draw no grid and select whole rows.
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(look.selectionMode);

    QHeaderView *header = horizontalHeader();
    header->setSectionResizeMode(look.stretchSections ? QHeaderView::Stretch : QHeaderView::Interactive);
    // The stretched section never shrinks below the size it had when it began to stretch:
    // the least, so that it never makes the table scroll sideways by itself.
    if (look.stretchLastSection && !header->stretchLastSection() && header->count() > 0)
        header->resizeSection(header->logicalIndex(header->count() - 1), header->minimumSectionSize());
    header->setStretchLastSection(look.stretchLastSection);
    header->setHighlightSections(false);
    // Look widths become preferred widths too, so fitColumns starts from them.
    for (auto it = look.columnWidths.constBegin(); it != look.columnWidths.constEnd(); ++it) {
        preferredWidths.insert(it.key(), it.value());
        setFittedWidth(it.key(), it.value());
    }
    wholeColumns = look.wholeColumns;
    yieldingColumns = look.yieldingColumns;
    for (int column : look.hiddenColumns)
        setColumnHidden(column, true);
    if (look.headerFontPixelSize > 0)
        setHeaderFontPixelSize(look.headerFontPixelSize);
    if (look.rowHeight > 0)
        setRowHeight(look.rowHeight);

    setStyleSheet(look.viewStyleSheet);
    header->setStyleSheet(look.headerStyleSheet);
    if (look.styledScrollBars) {
        const QString bars = scrollBarStyleSheet();
        horizontalScrollBar()->setStyleSheet(bars);
        verticalScrollBar()->setStyleSheet(bars);
    }
    // Measured last, after the fonts, hidden columns and column lists are all in place.
    measureAll();
}

void RynRecordTableView::setHeaderFontPixelSize(int size)
{
    QFont font = horizontalHeader()->font();
    font.setPixelSize(size);
    horizontalHeader()->setFont(font);
}

void RynRecordTableView::setRowHeight(int height)
{
    // The header refuses a default below its minimum, which its font sets (about 20 pixels).
    QHeaderView *rows = verticalHeader();
    // E.g. a minimum of 21 with a height of 18 lowers the minimum to 18 first; a height of 24
    // leaves the minimum at 21.
    rows->setMinimumSectionSize(qMin(rows->minimumSectionSize(), height));
    rows->setDefaultSectionSize(height);
}
