#include "transaction_widget.h"

#include "accountquestion.h"
#include "lumoframlessmessagebox.h"
#include "lumoglobalfunction.h"
#include "requestpathtable.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"
#include "transaction_deal.h"
#include "transaction_lock.h"

#include <QBoxLayout>
#include <QStackedWidget>

Transaction_Widget::Transaction_Widget(QWidget *parent)
    : QWidget(parent),
      stackedWidget(nullptr),
      transactionDeal(new Transaction_Deal(nullptr)),
      transactionLock(new Transaction_Lock(nullptr))
{
    stackedWidget = new QStackedWidget;
    stackedWidget->addWidget(transactionDeal);
    stackedWidget->addWidget(transactionLock);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stackedWidget);
    stackedWidget->setCurrentIndex(0);
    createConnections();
}

void Transaction_Widget::createConnections()
{
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    RynWidgetSignalSLotPool *hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
    connect(RynServerCache::getRynServerCacheInstance(), &RynServerCache::signal_cache_LoggedOtherPlace,
            this, &Transaction_Widget::slot_login_LoggedOtherPlace);
    connect(actions, &RynServerActionResult::signal_login_succeed, this,
            &Transaction_Widget::slot_after_login_succeed);
    connect(actions, &RynServerActionResult::signal_login_failed, this,
            &Transaction_Widget::slot_after_login_failed);
    connect(hub, &RynWidgetSignalSLotPool::signal_loadTradeData_fromServer, this,
            &Transaction_Widget::slot_after_serverChanged);
    connect(hub, &RynWidgetSignalSLotPool::signal_adjustSize, this,
            &Transaction_Widget::slot_adjustSize);
}

void Transaction_Widget::applyStyle()
{
}

void Transaction_Widget::slot_showTransctionLock()
{
    stackedWidget->setCurrentWidget(transactionLock);
    transactionLock->resetLockText();
}

void Transaction_Widget::slot_after_login_succeed()
{
    transactionLock->takeUnlockAnswer();
    transactionDeal->resetAndRefresh();
    stackedWidget->setCurrentWidget(transactionDeal);
    transactionLock->resetLockText();
}

void Transaction_Widget::slot_after_login_failed(const QString &msg)
{
    // The lock page tells only of its own unlock; the login dialog tells of its own login.
    if (!transactionLock->takeUnlockAnswer())
        return;
    const RynSyncOutcome outcome =
        RynServerActionResult::getRynServerActionResultInstance()->lastOutcome(URL_Request_Action_Login);
    // Not sent: the session is as it was, and the panel stays locked.
    if (outcome.isNotSent()) {
        LumoGlobalFunction::alertMessage(outcome.notSentNotice(QStringLiteral("登录"), QStringLiteral("登录请求")));
        return;
    }
    if (!outcome.isLost()) {
        transactionLock->showLoginFailed(msg);
        return;
    }
    transactionLock->resetLockText();
    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->logOutAfterLostLogin(outcome);
}

void Transaction_Widget::slot_after_serverChanged()
{
    transactionDeal->refreshAllPages();
}

void Transaction_Widget::slot_login_LoggedOtherPlace(QString msg)
{
    // Told once: an answer of the ended login that comes after the client left it (a reload
    // owed to a lost action, under the first box) is no news.
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    if (!engine->isLogged)
        return;
    engine->endLogin(msg);
    // The server's reason is shown as words, never as markup.
    LumoFramlessMessageBox box(LumoGlobalFunction::alertContent(msg), QStringLiteral("确认"), QString(),
                               QStringLiteral("错误提示"), 40, nullptr);
    // A login made over the box (F12 reaches the login dialog) stays.
    if (execForThisLogin(box))
        RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_loggedOtherPlace();
}

void Transaction_Widget::slot_adjustSize(QSize mainSize)
{
    setMinimumHeight(mainSize.height() <= 780 ? 226 : 307);
    resize(width(), minimumHeight());
}
