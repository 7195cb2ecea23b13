#pragma once

#include "rynpagingstate.h"
#include "rynrecordlistmodel.h"
#include "rynrecordtableview.h"
#include "rynwheelpager.h"

// The paged record tables (queries, revoke, delivery records): the view keeps the query's
// criteria and page numbers, asks the engine for one page at a time, and takes the list
// from the reply cache when the query's change signal comes. The mouse wheel turns pages
// and never scrolls the rows.
//
// A table derives from this, keeps its criteria, starts a query with beginSelect(page),
// sends one page in sendPage(page), and in updateFromCache() hands the cache's list to
// showList(); it connects the query's change signal to updateFromCache().
class RYNWIDGETKIT_EXPORT RynPagedTableView : public RynRecordTableView
{
public:
    explicit RynPagedTableView(QWidget *parent = nullptr);

    void requestPageUp();
    void requestPageDown();
    // Takes the query's list from the reply cache (through showList).
    virtual void updateFromCache() = 0;

    const RynPagingState &paging() const { return state; }
    int wheelDeltaSum() const { return wheel.sum(); }

protected:
    void beginSelect(int page);
    virtual void sendPage(int page) = 0;
    // Whether page turns write their debug lines.
    void setPageTurnsLogged(bool logged);

    template <class Record>
    void showList(RynRecordListModel<Record> &model, const QList<Record> &list)
    {
        switch (state.replied(!list.isEmpty())) {
        case RynPagingState::ShowRows:
            model.setRecordList(list);
            break;
        case RynPagingState::Clear:
            model.setRecordList(QList<Record>());
            break;
        case RynPagingState::Keep:
            break;
        }
    }

    void wheelEvent(QWheelEvent *event) override;

private:
    void logPageTurn(const char *direction) const;

    RynPagingState state;
    RynWheelPager wheel;
    bool pageTurnsLogged = true;
};
