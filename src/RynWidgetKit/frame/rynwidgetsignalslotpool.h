#pragma once

#include "rynwidgetkit_global.h"

#include <QObject>
#include <QSize>
#include <QString>

class RynSyncOutcome;

// The one object through which windows tell each other about user events without knowing
// each other. Every slot re-emits one signal; the order of signals and slots is the hub's
// meta-object interface, so keep it.
class RYNWIDGETKIT_EXPORT RynWidgetSignalSLotPool : public QObject
{
    Q_OBJECT

public:
    static RynWidgetSignalSLotPool *getSignalSlotPoolInstance();
    static RynWidgetSignalSLotPool *rynWidgetSignalSLotPool;

signals:
    void signal_adjustSize(QSize mainSize);
    void signal_global_colletionId_changed(QString collectionID);
    void signal_changeToTimeLine();
    void signal_timeKChart_collectionID_escape_clicked(QString collectionID);
    void signal_showCollectionInfo_clicked();
    void signal_login_succeed();
    void signal_loggedOtherPlace();
    void signal_statusLogin_clicked();
    void signal_collectionTimeLine_action();
    void signal_collectionKDayLine_action();
    void signal_collectionKWeekLine_action();
    void signal_collectionKMonthLine_action();
    void signal_turnoverKTime_clicked();
    void signal_keyboardFairy_clicked(int keyNumber);
    void signal_escape_clicked();
    void signal_pageup_clicked();
    void signal_pagedown_clicked();
    void signal_wheelOnChart_clicked(int degrees);
    void signal_marketDeatil_clicked();
    void signal_turnoverOption_clicked();
    void signal_loadTradeData_fromServer();

public:
    // A login (or unlock) whose answer was lost may have made a new session on the server
    // and so ended the client's: the client is logged out and told the result is unknown.
    void logOutAfterLostLogin(const RynSyncOutcome &outcome);

public slots:
    void slot_adjustSize(QSize mainSize);
    void slot_collectionTableView_clicked(QString collectionID);
    void slot_collectionTableView_clicked_and_changeToTimeLine(QString collectionID);
    void slot_timeKChart_collectionID_escape_clicked(QString collectionID);
    void slot_showCollectionInfo_clicked();
    void slot_login_succeed();
    void slot_loggedOtherPlace();
    void slot_statusLogin_clicked();
    void slot_collectionTimeLine_action();
    void slot_collectionKDayLine_action();
    void slot_collectionKWeekLine_action();
    void slot_collectionKMonthLine_action();
    void slot_turnoverKTime_clicked();
    void slot_keyboardFairy_clicked(int keyNumber);
    void slot_escape_clicked();
    void slot_pageup_clicked();
    void slot_pagedown_clicked();
    void slot_wheelOnChart_clicked(int degrees);
    void slot_marketDeatil_clicked();
    void slot_F6_clicked();

public:
    // Only the getter creates the hub.
    explicit RynWidgetSignalSLotPool(QObject *parent);
    ~RynWidgetSignalSLotPool() override;
};
