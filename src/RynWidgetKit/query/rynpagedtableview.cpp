#include "rynpagedtableview.h"

#include "lumoglobalfunction.h"
#include "rynqzread.h"
#include "rynserveraccessmanager.h"
#include "rynserverengine.h"

#include <QDebug>
#include <QJsonObject>
#include <QTimer>
#include <QTime>
#include <QWheelEvent>

RynPagedTableView::RynPagedTableView(QWidget *parent)
    : RynRecordTableView(parent)
{
}

void RynPagedTableView::beginSelect(int page)
{
    userQueryWaits = nextSelectByUser;
    nextSelectByUser = false;
    sendInPlaceOfOlder(state.select(page));
}

void RynPagedTableView::beginSelectUntilAnswered(int page)
{
    userQueryWaits = false;
    nextSelectByUser = false;
    state.reload(page);
    askUntilAnswered();
}

void RynPagedTableView::askUntilAnswered()
{
    RynServerEngine::getRynServerEngineInstance()->askUntilAnswered(
        queryPath, this, [this] { askPageAgain(state.requestedPage); });
}

// Asked once the empty answer has been routed: the engine takes that answer as the end of the
// reload it owed, so the page before is owed anew only after it.
void RynPagedTableView::askPageBeforeLater()
{
    QTimer::singleShot(0, this, [this] {
        // A page turn or a new query of the user took over meanwhile.
        if (state.isReload)
            askUntilAnswered();
    });
}

// The page number counts under the criteria that produced the rows: both are kept together.
void RynPagedTableView::rememberPageInView(std::function<void()> restoreCriteria)
{
    pageInView = state.currentPage;
    restoreCriteriaInView = std::move(restoreCriteria);
}

void RynPagedTableView::reloadPageInView()
{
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
    connect(access, &RynServerAccessManager::receivedJsonObject, this,
            [this](const QString &name, const QJsonObject &reply) {
                if (name == queryPath)
                    queryAnswered(reply);
            });
    connect(access, &RynServerAccessManager::signal_queryLost, this, [this](const QString &path) {
        if (path == queryPath)
            userQueryFailed(QStringLiteral("未收到服务器的有效应答"));
    });
}

void RynPagedTableView::queryAnswered(const QJsonObject &reply)
{
    if (RynQzRead::integer(reply, QStringLiteral("status")) == 1) {
        userQueryWaits = false;
        return;
    }
    // A refusal ends a reload: no later empty list asks for the page before.
    state.isReload = false;
    const QString msg = reply.value(QStringLiteral("msg")).toString();
    userQueryFailed(msg.isEmpty() ? QStringLiteral("服务器拒绝了本次查询") : msg);
}

// The rows shown are of an earlier query: they go, and the user learns why the list is empty.
void RynPagedTableView::userQueryFailed(const QString &cause)
{
    if (!userQueryWaits)
        return;
    userQueryWaits = false;
    clearRows();
    const QString text = QStringLiteral("查询失败（%1），列表已清空，请稍后重新查询").arg(cause);
    // Not from inside the access manager's routing of the reply.
    QTimer::singleShot(0, this, [text] { LumoGlobalFunction::alertMessage(text); });
}

void RynPagedTableView::requestPageUp()
{
    state.pageUp();
    logPageTurn(" ==> Up");
    sendInPlaceOfOlder(state.requestedPage);
}

void RynPagedTableView::requestPageDown()
{
    state.pageDown();
    logPageTurn(" ==> Down");
    sendInPlaceOfOlder(state.requestedPage);
}

// A request of the path still on its way was asked for other criteria or another page (the
// view's own, a reload's, the engine's poll): left pending, it would keep this one from going
// out and its answer would be shown as this one's. Given up unreported, as the reload does.
void RynPagedTableView::sendInPlaceOfOlder(int page)
{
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
