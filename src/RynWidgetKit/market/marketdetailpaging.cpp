#include "marketdetailpaging.h"

#include <QtGlobal>

void MarketDetailPaging::fitTo(const QSize &pageSize, int headHeight)
{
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
    return dealList.mid(table * rows, rows);
}

MarketDetailPaging::WheelTurn MarketDetailPaging::addWheelDelta(int delta)
{
    if (delta < 0) {
        if (wheelDeltaSum > 0) {
            wheelDeltaSum = 0;
            return NoTurn;
        }
        wheelDeltaSum += delta;
        if (-wheelDeltaSum > WheelPageDelta) {
            wheelDeltaSum = 0;
            return NextPage;
        }
        return NoTurn;
    }
    if (wheelDeltaSum < 0) {
        wheelDeltaSum = 0;
        return NoTurn;
    }
    wheelDeltaSum += delta;
    if (wheelDeltaSum > WheelPageDelta) {
        wheelDeltaSum = 0;
        return PreviousPage;
    }
    return NoTurn;
}
