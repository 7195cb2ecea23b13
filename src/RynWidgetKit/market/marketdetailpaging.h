#pragma once

#include "rynqzdealitem.h"
#include "rynwheelpager.h"
#include "rynwidgetkit_global.h"

#include <QList>
#include <QSize>

// The arithmetic of the market detail page, free of widgets: how many tables and rows its
// size holds, which page is shown and which was asked for, how a reply is taken, and how
// wheel turns add up to a page turn.
class RYNWIDGETKIT_EXPORT MarketDetailPaging
{
public:
    static constexpr int TableCount = 10;
    static constexpr int TableWidth = 300;
    static constexpr int RowHeight = 25;

    enum WheelTurn { NoTurn, PreviousPage, NextPage };

    // One table per 300 pixels (at most the ten there are), one row per 25 pixels under
    // the head (the title band and a table's header, `headHeight` pixels high); a page asks
    // for as many deals as the tables in use show.
    void fitTo(const QSize &size, int headHeight);

    // A new query: page 1, and an empty reply to it empties the tables.
    void startNewSelect();
    // The page to ask for; the page shown moves only when the reply is taken.
    int requestPrevious();
    int requestNext();
    // A reply: a non-empty one is the requested page; an empty one to a new query means no
    // deals at all; an empty one to a page turn (past the end) keeps the page shown.
    void takeReply(const QList<RynQzDealItem> &reply);

    // The deals of table `table`: its run of rows down the page shown, in the server's order.
    QList<RynQzDealItem> tableDeals(int table) const;

    // Sums a wheel delta (positive away from the user) as the paged query tables do.
    WheelTurn addWheelDelta(int delta);

    int visibleTables() const { return tables; }
    int rowsPerTable() const { return rows; }
    int pageSize() const { return size; }
    int currentPage() const { return shownPage; }
    int requestedPage() const { return askedPage; }
    bool isNewSelect() const { return newSelect; }
    const QList<RynQzDealItem> &deals() const { return dealList; }

private:
    RynWheelPager wheel;
    int tables = 10;
    int rows = 10;
    int size = 100;
    int shownPage = 1;
    int askedPage = 1;
    bool newSelect = false;
    QList<RynQzDealItem> dealList;
};
