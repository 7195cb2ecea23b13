/*
 * Shows deal records through its own model and delegate. The compact copy pulls a collection's
 * deals from the server cache, trims them to the row limit and scrolls to whichever end holds the
 * newest. The full copies are filled directly through setRecordList. applyCompactStyle switches to
 * the small look and also enables the double click that opens the market detail page.
 */
#include "collection_dealhistory_view.h"

#include "collection_dealhistory_delegate.h"
#include "rynservercache.h"
#include "rynwidgetsignalslotpool.h"

#include <QDebug>
#include <QHeaderView>

namespace {

// The model keeps this column; the view only hides it.
const int DealTypeColumn = 3;

} // namespace

Collection_DealHistory_View::Collection_DealHistory_View(QWidget *parent)
    : RynRecordTableView(parent)
{
    installRecordTable(&dealModel, new Collection_DealHistory_Delegate(this));
    applyStyle();
}

void Collection_DealHistory_View::applyStyle()
{
    RynRecordTableLook look;
    look.selectionMode = QAbstractItemView::NoSelection;
    look.stretchSections = true;
    look.headerFontPixelSize = 20;
    look.rowHeight = 25;
    look.hiddenColumns = {DealTypeColumn};
    look.viewStyleSheet = QStringLiteral(
        "QTableView {background-color: #16181c; border: none;selection-background-color: transparent;}");
    look.headerStyleSheet = QStringLiteral(
        "QHeaderView::section {height:30px;background-color: #16181c;border-top: 1px solid #16181c;"
        "border-bottom: 1px solid #16181c;}"
        "QHeaderView{height: 25px;background-color: #16181c;border-top: 1px solid #16181c;"
        "border-bottom: 1px solid #16181c;}");
    look.styledScrollBars = false;
    applyLook(look);
    // With the bar off, only the scroll calls in updateFromCache move the rows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Collection_DealHistory_View::applyCompactStyle()
{
    setHeaderFontPixelSize(14);
    setRowHeight(16);
    // This flag is what lets a double click open the market detail page.
    isSmall = true;
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section {height:30px;background-color: #16181c;border-top: none;"
        "border-bottom:none;border-right:1px solid #161618;border-left:none;}"
        "QHeaderView{height: 25px;background-color: #16181c;border-top: 1px solid #161618;"
        "border-bottom: 1px solid #161618;}"));
}

void Collection_DealHistory_View::setRowLimit(int limit)
{
    rowLimit = limit;
}

void Collection_DealHistory_View::setRecordList(const QList<RynQzDealItem> &list)
{
    dealModel.setRecordList(list);
}

void Collection_DealHistory_View::updateFromCache(const QString &collectionID)
{
    // The list is trimmed before it reaches the model, so the model holds at most rowLimit deals.
    const QList<RynQzDealItem> deals = newestDeals(
        RynServerCache::getRynServerCacheInstance()->getLatestDealList(collectionID), rowLimit);
    setRecordList(deals);
    if (isNewestFirst(deals))
        scrollToTop();
    else
        scrollToBottom();
}

// Fewer than two deals count as oldest first, so a single deal is kept from the tail and scrolled
// to the bottom.
bool Collection_DealHistory_View::isNewestFirst(const QList<RynQzDealItem> &deals)
{
    // Deal times of one trading day ("hh:mm:ss") order as texts.
    return deals.size() > 1 && deals.first().time > deals.last().time;
}

QList<RynQzDealItem> Collection_DealHistory_View::newestDeals(const QList<RynQzDealItem> &deals, int limit)
{
    // A negative limit keeps nothing. For example, with limit 10 and 25 deals sent oldest first,
    // the result is mid(15), the last 10. Sent newest first, it is mid(0, 10).
    const int keep = qMax(0, limit);
    if (deals.size() <= keep)
        return deals;
    return isNewestFirst(deals) ? deals.mid(0, keep) : deals.mid(deals.size() - keep);
}

Collection_DealHistory_model *Collection_DealHistory_View::recordModel()
{
    return &dealModel;
}

bool Collection_DealHistory_View::isCompact() const
{
    return isSmall;
}

int Collection_DealHistory_View::limit() const
{
    return rowLimit;
}

// Only the compact copy reacts, and the event is never passed to the base table.
void Collection_DealHistory_View::mouseDoubleClickEvent(QMouseEvent *)
{
    if (!isSmall)
        return;
    qDebug() << "double clicked in small deal history view";
    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_marketDeatil_clicked();
}
