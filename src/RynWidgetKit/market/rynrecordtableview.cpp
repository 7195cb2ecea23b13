#include "rynrecordtableview.h"

#include <QAbstractItemDelegate>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>

RynRecordTableView::RynRecordTableView(QWidget *parent)
    : QTableView(parent)
{
}

QString RynRecordTableView::scrollBarStyleSheet()
{
    QFile file(QStringLiteral(":/qsss/scrollbar.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    const int end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
}

void RynRecordTableView::installRecordTable(QAbstractItemModel *model, QAbstractItemDelegate *delegate)
{
    delegate->setParent(this);
    setItemDelegate(delegate);
    setModel(model);
}

void RynRecordTableView::applyLook(const RynRecordTableLook &look)
{
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(look.selectionMode);

    QHeaderView *header = horizontalHeader();
    header->setSectionResizeMode(look.stretchSections ? QHeaderView::Stretch : QHeaderView::Interactive);
    header->setStretchLastSection(look.stretchLastSection);
    header->setHighlightSections(false);
    for (auto it = look.columnWidths.constBegin(); it != look.columnWidths.constEnd(); ++it)
        setColumnWidth(it.key(), it.value());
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
    rows->setMinimumSectionSize(qMin(rows->minimumSectionSize(), height));
    rows->setDefaultSectionSize(height);
}
