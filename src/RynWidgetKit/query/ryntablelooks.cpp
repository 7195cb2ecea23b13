/*
 * Builds the table looks from one base with no selection, a stretched last section and a dark view
 * background; query() adds 22-pixel rows and a darker header band, entrusts() adds fixed columns
 * to query(), and trading() takes its row height from the caller.
 */
#include "ryntablelooks.h"

namespace {

RynRecordTableLook common()
{
    RynRecordTableLook look;
    look.selectionMode = QAbstractItemView::NoSelection;
    look.stretchLastSection = true;
    look.viewStyleSheet = QStringLiteral(
        "QTableView {background-color: #16181c; border: none;selection-background-color: transparent;}");
    return look;
}

} // namespace

namespace RynTableLooks {

RynRecordTableLook query()
{
    RynRecordTableLook look = common();
    look.rowHeight = 22;
    look.headerStyleSheet = QStringLiteral(
        "QHeaderView::section {height:30px;background-color: #101114;border-top: none;"
        "border-bottom:none;border-right:1px solid #161618;border-left:none;}"
        "QHeaderView{height: 24px;background-color: #101114;border-top: 1px solid #161618;"
        "border-bottom: 1px solid #161618;}");
    return look;
}

RynRecordTableLook entrusts()
{
    // Starts from query(), so the header band and the 22-pixel rows are the query tables'.
    RynRecordTableLook look = query();
    look.columnWidths = {{1, 200}, {2, 100}, {3, 200}, {4, 50}, {6, 100}, {15, 200}};
    look.hiddenColumns = {0, 10, 13};
    look.wholeColumns = {1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15};
    look.yieldingColumns = {3};
    return look;
}

RynRecordTableLook trading(int rowHeight)
{
    // Starts from common() rather than query(): the header uses the view's own #16181c background
    // instead of #101114.
    RynRecordTableLook look = common();
    look.rowHeight = rowHeight;
    look.headerStyleSheet = QStringLiteral(
        "QHeaderView::section {height:30px;background-color: #16181c;border-top: none;"
        "border-bottom:none;border-right:1px solid #161618;;border-left:none;}"
        "QHeaderView{height: 24px;background-color: #16181c;border-top: 1px solid #161618;"
        "border-bottom: 1px solid #161618;}");
    return look;
}

} // namespace RynTableLooks
