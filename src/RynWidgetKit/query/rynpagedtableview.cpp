#include "rynpagedtableview.h"

#include "lumoglobalfunction.h"
#include "rynqzread.h"
#include "rynserveraccessmanager.h"
#include "rynserveractionresult.h"
#include "rynserverengine.h"

#include <QDebug>
#include <QJsonObject>
#include <QTimer>
#include <QTime>
#include <QWheelEvent>

RynPagedTableView::RynPagedTableView(QWidget *parent)
    : RynRecordTableView(parent)
{
    connect(RynServerActionResult::getRynServerActionResultInstance(),
            &RynServerActionResult::signal_account_switched, this, &RynPagedTableView::forgetAccount);
    connect(RynServerAccessManager::getRynServerAccessManagerInstance(),
            &RynServerAccessManager::signal_loginEnded, this, &RynPagedTableView::forgetAsks);
}

void RynPagedTableView::beginSelect(int page)
{
    userQueryWaits = nextSelectByUser;
    nextSelectByUser = false;
    askedSinceAction = true;
    // A new query of its own takes over from a reload.
    reloadOwed = false;
    sendInPlaceOfOlder(state.select(page));
}

void RynPagedTableView::beginSelectUntilAnswered(int page)
{
    userQueryWaits = false;
    nextSelectByUser = false;
    reloadUntilAnswered(page);
}

void RynPagedTableView::reloadUntilAnswered(int page)
{
    state.reload(page);
    askUntilAnswered();
}

void RynPagedTableView::askUntilAnswered()
{
    ++asks;
    reloadOwed = true;
    RynServerEngine::getRynServerEngineInstance()->askUntilAnswered(queryPath, this, [this] {
        if (reloadOwed)
            askPageAgain(state.requestedPage);
    });
}

// Asked once the empty answer has been routed: the engine takes that answer as the end of the
// reload it owed, so the page before is owed anew only after it.
void RynPagedTableView::askPageBeforeLater()
{
    stepBackPending = true;
    const int asked = ++asks;
    QTimer::singleShot(0, this, [this, asked] {
        // A page turn, a new query or another account took over meanwhile.
        if (asked != asks)
            return;
        if (state.isReload)
            askUntilAnswered();
        else
            sendInPlaceOfOlder(state.requestedPage);
    });
}

// The page number counts under the criteria that produced the rows: both are kept together.
void RynPagedTableView::rememberPageInView(std::function<void()> restoreCriteria)
{
    pageInView = state.currentPage;
    restoreCriteriaInView = std::move(restoreCriteria);
    askedSinceAction = false;
}

void RynPagedTableView::reloadPageInView()
{
    // Logged out meanwhile (under the action's box): the account's list is no longer the
    // client's to ask, and the next login asks it anew.
    if (!RynServerEngine::getRynServerEngineInstance()->isLogged)
        return;
    // What the user asked while the action waited replaces the page in view, under the
    // criteria it was asked with, which the bar shows; a 查询 not answered yet stays the
    // user's, told should the server refuse it.
    if (askedSinceAction) {
        nextSelectByUser = false;
        reloadUntilAnswered(state.requestedPage);
        return;
    }
    if (restoreCriteriaInView)
        restoreCriteriaInView();
    beginSelectUntilAnswered(pageInView);
}

void RynPagedTableView::selectAskedByUser()
{
    nextSelectByUser = true;
}

void RynPagedTableView::setQueryPath(const QString &path)
{
    queryPath = path;
    RynServerAccessManager *access = RynServerAccessManager::getRynServerAccessManagerInstance();
    // The cache, connected first, has routed the list by the time the reply comes here.
    connect(access, &RynServerAccessManager::receivedJsonObject, this,
            [this](const QString &name, const QJsonObject &reply) {
                if (name == queryPath)
                    queryAnswered(reply);
            });
    connect(access, &RynServerAccessManager::signal_queryLost, this, [this](const QString &path) {
        // A reload is asked again: no word until it is answered.
        if (path == queryPath && !reloadOwed)
            userQueryFailed(QStringLiteral("未收到服务器的有效应答"));
    });
}

void RynPagedTableView::queryAnswered(const QJsonObject &reply)
{
    reloadOwed = false;
    const bool steppingBack = stepBackPending;
    stepBackPending = false;
    if (RynQzRead::integer(reply, QStringLiteral("status")) == 1) {
        if (!steppingBack)
            userQueryWaits = false;
        return;
    }
    const QString msg = reply.value(QStringLiteral("msg")).toString();
    const QString cause = msg.isEmpty() ? QStringLiteral("服务器拒绝了本次查询") : msg;
    if (userQueryWaits) {
        userQueryFailed(cause);
        return;
    }
    // A refusal ends a reload: no later empty list asks for the page before. The rows shown
    // stay, under their number, and the user learns they were not reloaded.
    if (!state.isReload)
        return;
    state.refused();
    const QString text = QStringLiteral("重新载入失败（%1），列表未更新，请稍后重新查询").arg(cause);
    QTimer::singleShot(0, this, [text] { LumoGlobalFunction::alertMessage(text); });
}

// The rows shown are of an earlier query: they go, and the user learns why the list is empty.
void RynPagedTableView::userQueryFailed(const QString &cause)
{
    if (!userQueryWaits)
        return;
    userQueryWaits = false;
    state.refused();
    clearRows();
    const QString text = QStringLiteral("查询失败（%1），列表已清空，请稍后重新查询").arg(cause);
    // Not from inside the access manager's routing of the reply.
    QTimer::singleShot(0, this, [text] { LumoGlobalFunction::alertMessage(text); });
}

// Nothing of the account before stays: its rows, its page numbers, what was asked for it and
// the reload owed to it; an answer still on its way is given up.
void RynPagedTableView::forgetAccount()
{
    forgetAsks();
    state = RynPagingState();
    pageInView = 1;
    restoreCriteriaInView = nullptr;
    askedSinceAction = false;
    RynServerAccessManager::getRynServerAccessManagerInstance()->clearPendingRequestsOf(queryPath);
    clearRows();
}

// What was asked under a login that has ended is owed nothing more: no reload is asked again,
// and an answer that comes after the end (a poll's refusal while the end's box shows) tells
// nothing. The rows and page shown stay.
void RynPagedTableView::forgetAsks()
{
    ++asks;
    reloadOwed = false;
    stepBackPending = false;
    userQueryWaits = false;
    nextSelectByUser = false;
    state.refused();
}

void RynPagedTableView::requestPageUp()
{
    askedSinceAction = true;
    state.pageUp();
    logPageTurn(" ==> Up");
    sendInPlaceOfOlder(state.requestedPage);
}

void RynPagedTableView::requestPageDown()
{
    askedSinceAction = true;
    state.pageDown();
    logPageTurn(" ==> Down");
    sendInPlaceOfOlder(state.requestedPage);
}

// A request of the path still on its way was asked for other criteria or another page (the
// view's own, a reload's, the engine's poll): left pending, it would keep this one from going
// out and its answer would be shown as this one's. Given up unreported, as the reload does.
void RynPagedTableView::sendInPlaceOfOlder(int page)
{
    ++asks;
    RynServerAccessManager::getRynServerAccessManagerInstance()->clearPendingRequestsOf(queryPath);
    sendPage(page);
}

void RynPagedTableView::setPageTurnsLogged(bool logged)
{
    pageTurnsLogged = logged;
}

void RynPagedTableView::logPageTurn(const char *direction) const
{
    if (!pageTurnsLogged)
        return;
    const QString now = QTime::currentTime().toString(QStringLiteral("hh:ss:zzz"));
    qDebug().noquote() << now + QLatin1String(direction);
    qDebug().noquote() << now + QStringLiteral(" ==> RequestPage: ") + QString::number(state.requestedPage);
}

void RynPagedTableView::wheelEvent(QWheelEvent *event)
{
    switch (wheel.add(event->angleDelta().y())) {
    case RynWheelPager::PageUp:
        requestPageUp();
        break;
    case RynWheelPager::PageDown:
        requestPageDown();
        break;
    case RynWheelPager::None:
        break;
    }
    event->accept();
}
