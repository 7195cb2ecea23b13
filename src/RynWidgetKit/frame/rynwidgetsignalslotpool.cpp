/*
 * Runs one application-wide hub, and most of its slots only re-emit a matching signal, so widgets
 * that never see one another can be wired through it. The getter creates the instance on first
 * use, parented to the application object. Two paths act before anything is announced: a
 * collection click first sets the engine's global collection, and a lost login first ends the
 * engine's login.
 */
#include "rynwidgetsignalslotpool.h"

#include "accountquestion.h"
#include "rynserverengine.h"
#include "rynsyncoutcome.h"

#include <QCoreApplication>

// Null until the getter's first call, and null again after the hub is destroyed.
RynWidgetSignalSLotPool *RynWidgetSignalSLotPool::rynWidgetSignalSLotPool = nullptr;

RynWidgetSignalSLotPool *RynWidgetSignalSLotPool::getSignalSlotPoolInstance()
{
    // With no application object yet, the parent is null and nothing deletes the hub.
    if (!rynWidgetSignalSLotPool)
        rynWidgetSignalSLotPool = new RynWidgetSignalSLotPool(QCoreApplication::instance());
    return rynWidgetSignalSLotPool;
}

RynWidgetSignalSLotPool::RynWidgetSignalSLotPool(QObject *parent)
    : QObject(parent)
{
}

// Destroyed with the application object: a later getter call must not hand out a dead hub.
RynWidgetSignalSLotPool::~RynWidgetSignalSLotPool()
{
    if (rynWidgetSignalSLotPool == this)
        rynWidgetSignalSLotPool = nullptr;
}

void RynWidgetSignalSLotPool::slot_adjustSize(QSize mainSize) { emit signal_adjustSize(mainSize); }

// Listeners must already find the engine switched when the signal reaches them.
void RynWidgetSignalSLotPool::slot_collectionTableView_clicked(QString collectionID)
{
    // An empty ID changes nothing and emits nothing.
    if (collectionID.isEmpty())
        return;
    RynServerEngine::getRynServerEngineInstance()->setGlobalCollectionID(collectionID);
    emit signal_global_colletionId_changed(collectionID);
}

void RynWidgetSignalSLotPool::slot_collectionTableView_clicked_and_changeToTimeLine(QString collectionID)
{
    if (collectionID.isEmpty())
        return;
    // Reuses the plain click, so the timeline signal follows the engine switch and the change
    // signal. An empty ID emits neither.
    slot_collectionTableView_clicked(collectionID);
    emit signal_collectionTimeLine_action();
}

void RynWidgetSignalSLotPool::slot_timeKChart_collectionID_escape_clicked(QString collectionID)
{
    emit signal_timeKChart_collectionID_escape_clicked(collectionID);
}

void RynWidgetSignalSLotPool::slot_showCollectionInfo_clicked() { emit signal_showCollectionInfo_clicked(); }
void RynWidgetSignalSLotPool::slot_login_succeed() { emit signal_login_succeed(); }
void RynWidgetSignalSLotPool::slot_loggedOtherPlace() { emit signal_loggedOtherPlace(); }

void RynWidgetSignalSLotPool::logOutAfterLostLogin(const RynSyncOutcome &outcome)
{
    // The engine's login ends first, whatever the user then answers in the box.
    RynServerEngine::getRynServerEngineInstance()->endLogin();
    // A login made under the box (it asks for one) stays.
    if (alertForThisLogin(outcome.unknownNotice(QStringLiteral("登录"), QStringLiteral("请重新登录"))))
        slot_loggedOtherPlace();
}
void RynWidgetSignalSLotPool::slot_statusLogin_clicked() { emit signal_statusLogin_clicked(); }
void RynWidgetSignalSLotPool::slot_collectionTimeLine_action() { emit signal_collectionTimeLine_action(); }
void RynWidgetSignalSLotPool::slot_collectionKDayLine_action() { emit signal_collectionKDayLine_action(); }
void RynWidgetSignalSLotPool::slot_collectionKWeekLine_action() { emit signal_collectionKWeekLine_action(); }
void RynWidgetSignalSLotPool::slot_collectionKMonthLine_action() { emit signal_collectionKMonthLine_action(); }
void RynWidgetSignalSLotPool::slot_turnoverKTime_clicked() { emit signal_turnoverKTime_clicked(); }
void RynWidgetSignalSLotPool::slot_keyboardFairy_clicked(int keyNumber) { emit signal_keyboardFairy_clicked(keyNumber); }
void RynWidgetSignalSLotPool::slot_escape_clicked() { emit signal_escape_clicked(); }
void RynWidgetSignalSLotPool::slot_pageup_clicked() { emit signal_pageup_clicked(); }
void RynWidgetSignalSLotPool::slot_pagedown_clicked() { emit signal_pagedown_clicked(); }
void RynWidgetSignalSLotPool::slot_wheelOnChart_clicked(int degrees) { emit signal_wheelOnChart_clicked(degrees); }
void RynWidgetSignalSLotPool::slot_marketDeatil_clicked() { emit signal_marketDeatil_clicked(); }
// F6 is forwarded under the turnover option signal.
void RynWidgetSignalSLotPool::slot_F6_clicked() { emit signal_turnoverOption_clicked(); }
