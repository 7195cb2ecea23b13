#pragma once

#include <QAbstractItemView>
#include <QList>
#include <QMap>
#include <QString>

// What a record table sets of the look all record tables share (RynRecordTableView::applyLook).
struct RynRecordTableLook
{
    QAbstractItemView::SelectionMode selectionMode = QAbstractItemView::SingleSelection;
    // Header sections stretch; otherwise they resize interactively.
    bool stretchSections = false;
    bool stretchLastSection = false;
    // 0 leaves the header font and the row height as they are.
    int headerFontPixelSize = 0;
    int rowHeight = 0;
    QList<int> hiddenColumns;
    // Column to width in pixels.
    QMap<int, int> columnWidths;
    // Columns of figures (and buttons): never narrower than their widest text or header at
    // the table's font, whatever their width above.
    QList<int> wholeColumns;
    // Text columns that give way, down to their header's width, where the view is too narrow
    // for all columns; a text they cut shows whole in its tooltip.
    QList<int> yieldingColumns;
    // One rule for QTableView: background, no border, transparent selection background.
    QString viewStyleSheet;
    // The section rule directly followed by the header rule.
    QString headerStyleSheet;
    // The scroll bars take ":/qsss/scrollbar.qss" (every table but the deal history).
    bool styledScrollBars = true;
};
