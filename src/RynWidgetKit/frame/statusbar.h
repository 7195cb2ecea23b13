#pragma once

#include "rynwidgetkit_global.h"

#include <QWidget>

class LumoLayoutLine;
class QLabel;
class QPushButton;
class Status_Message_ScrollArea;

// The bottom band of the main window: login button or dealer, settlement date, market
// state, the notice ticker, the hide and lock toggles of the trading area, and the clock.
// Date, clock and market state follow the reply cache's server time; the main window turns
// the two signals into hiding and locking.
class RYNWIDGETKIT_EXPORT StatusBar : public QWidget
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget *parent = nullptr);

    void applyStyle();
    void createConnections();

signals:
    void signal_hideTransactions_toggled(bool hide);
    void signal_lockTransactions_clicked();

public slots:
    void slot_updateTheTime(int timestamp);
    void slot_marketStatusChanged(bool opened);
    void slot_myaccountChanged();
    void slot_afterLoginSucceed();
    void slot_afterLoginOtherPlace();
    void slot_hideTransactions_clicked();
    void slot_lockTransactions_clicked();

private:
    void setLoggedIn(bool loggedIn);

    QPushButton *loginButton;
    QPushButton *hideButton;
    QPushButton *lockButton;
    LumoLayoutLine *loginLine;
    QLabel *dealerLabel;
    QLabel *settlementDateLabel;
    QLabel *marketStateLabel;
    Status_Message_ScrollArea *ticker;
    QLabel *clockLabel;
};
