/*
 * Holds the detail page's paging state without widgets. fitTo sets the table and row counts, the
 * request methods move the asked-for page, and takeReply moves the shown page and the deal list.
 */
#include "marketdetailpaging.h"

#include <QtGlobal>

void MarketDetailPaging::fitTo(const QSize &pageSize, int headHeight)
{
    // For example, a width of 1250 gives 4 tables; a height of 300 with a head of 50 gives 250/25
    // = 10 rows, so size is 40.
    tables = qBound(0, pageSize.width() / TableWidth, TableCount);
    // A page lower than its head has no rows rather than a negative count.
    rows = qMax(0, (pageSize.height() - headHeight) / RowHeight);
    size = tables * rows;
}

void MarketDetailPaging::startNewSelect()
{
    shownPage = 1;
    askedPage = 1;
    newSelect = true;
}

int MarketDetailPaging::requestPrevious()
{
    // Asking for the previous page from page 1 asks for page 1 again.
    askedPage = qMax(1, shownPage - 1);
    return askedPage;
}

int MarketDetailPaging::requestNext()
{
    askedPage = shownPage + 1;
    return askedPage;
}

void MarketDetailPaging::takeReply(const QList<RynQzDealItem> &reply)
{
    if (!reply.isEmpty()) {
        dealList = reply;
        // Only a non-empty reply moves the shown page to the asked-for one.
        shownPage = askedPage;
    } else if (newSelect) {
        dealList.clear();
        shownPage = 1;
    }
    newSelect = false;
}

QList<RynQzDealItem> MarketDetailPaging::tableDeals(int table) const
{
    if (table < 0 || rows <= 0)
        return {};
    // With 10 rows, table 2 gets deals 20 to 29. mid returns fewer deals, or none, when the list
    // runs out.
    return dealList.mid(table * rows, rows);
}

MarketDetailPaging::WheelTurn MarketDetailPaging::addWheelDelta(int delta)
{
    switch (wheel.add(delta)) {
    case RynWheelPager::PageUp: return PreviousPage;
    case RynWheelPager::PageDown: return NextPage;
    case RynWheelPager::None: break;
    }
    return NoTurn;
}
