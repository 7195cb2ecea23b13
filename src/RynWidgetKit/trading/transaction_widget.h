#pragma once

#include "rynwidgetkit_global.h"

#include <QSize>
#include <QString>
#include <QWidget>

class QStackedWidget;
class Transaction_Deal;
class Transaction_Lock;

// The trading panel under the market view: the trading area, or the lock page over it. It
// follows logins, the loss of the login elsewhere, the market board and the window height.
class RYNWIDGETKIT_EXPORT Transaction_Widget : public QWidget
{
    Q_OBJECT

public:
    explicit Transaction_Widget(QWidget *parent = nullptr);

    void createConnections();
    void applyStyle();

public slots:
    void slot_showTransctionLock();
    void slot_after_login_succeed();
    void slot_after_login_failed(const QString &msg);
    void slot_after_serverChanged();
    void slot_login_LoggedOtherPlace(QString msg);
    void slot_adjustSize(QSize mainSize);

private:
    QStackedWidget *stackedWidget;
    Transaction_Deal *transactionDeal;
    Transaction_Lock *transactionLock;
};
