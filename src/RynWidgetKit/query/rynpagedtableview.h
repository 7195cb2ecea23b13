#pragma once

#include "rynpagingstate.h"
#include "rynrecordlistmodel.h"
#include "rynrecordtableview.h"
#include "rynwheelpager.h"

#include <functional>

class QJsonObject;

// The paged record tables (queries, revoke, delivery records): the view keeps the query's
// criteria and page numbers, asks the engine for one page at a time, and takes the list
// from the reply cache when the query's change signal comes. A new query or a page turn gives
// up the request of the path still on its way, so the answer that comes is to what was asked
// last. The mouse wheel turns pages and never scrolls the rows. When a login succeeds for
// another account, the rows and all that was asked for the account before are dropped; when a
// login ends, all that was asked under it.
//
// A table derives from this, keeps its criteria, starts a query with beginSelect(page),
// sends one page in sendPage(page), and in updateFromCache() hands the cache's list to
// showList(); it connects the query's change signal to updateFromCache() and names the
// query's request path with setQueryPath().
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

    // The next new query is the user's 查询: should its answer be lost, refused or unreadable,
    // the rows go and the user is told, so no earlier list passes for its answer.
    void selectAskedByUser();

protected:
    void beginSelect(int page);
    // A new query the user was sent to look at (after an action whose answer was lost): its
    // page is asked again after each loss until an answer comes; an empty answer asks for the
    // page before in the same way.
    void beginSelectUntilAnswered(int page);
    // An action on the rows shown goes out: should its answer be lost, reloadPageInView() asks
    // for the page shown now, with the criteria `restoreCriteria` puts back; unless the user
    // asks for other criteria or another page meanwhile: then what the user asked last.
    void rememberPageInView(std::function<void()> restoreCriteria);
    void reloadPageInView();
    virtual void sendPage(int page) = 0;
    // The same page asked again by such a reload; by default as sendPage asks it.
    virtual void askPageAgain(int page) { sendPage(page); }
    // The request path of the view's query, whose answers and losses the view follows.
    void setQueryPath(const QString &path);
    virtual void clearRows() = 0;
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
        case RynPagingState::AskBefore:
            askPageBeforeLater();
            break;
        }
    }

    void wheelEvent(QWheelEvent *event) override;

private:
    void sendInPlaceOfOlder(int page);
    void reloadUntilAnswered(int page);
    void askUntilAnswered();
    void askPageBeforeLater();
    void forgetAccount();
    void forgetAsks();
    void logPageTurn(const char *direction) const;
    void queryAnswered(const QJsonObject &reply);
    void userQueryFailed(const QString &cause);

    RynPagingState state;
    QString queryPath;
    int pageInView = 1;
    std::function<void()> restoreCriteriaInView;
    // The user asked for a page since the action on the rows went out.
    bool askedSinceAction = false;
    // A reload is asked again after each loss until an answer of the path comes.
    bool reloadOwed = false;
    // The empty answer being routed sends for the page before: the query is not answered yet.
    bool stepBackPending = false;
    // Counts what is asked: a page before asked later is not asked once something else was.
    int asks = 0;
    bool nextSelectByUser = false;
    // The user's 查询 has not been answered yet.
    bool userQueryWaits = false;
    RynWheelPager wheel;
    bool pageTurnsLogged = true;
};
