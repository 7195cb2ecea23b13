#pragma once

#include "rynwidgetkit_global.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// Covers the trading area until the user types the login password again. Unlocking is a
// new login of the account's phone number; its outcome comes back through the trading panel.
class RYNWIDGETKIT_EXPORT Transaction_Lock : public QWidget
{
    Q_OBJECT

public:
    explicit Transaction_Lock(QWidget *parent = nullptr);

    void resetLockText();
    void showLoginFailed(const QString &msg);
    // Whether the login answer told now is this page's own unlock's. Its answer is told once:
    // a login made meanwhile from the login dialog (under a box the answer brought) is the
    // dialog's.
    bool takeUnlockAnswer();

public slots:
    void slot_unlockButton_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyStyle();
    void createConnections();

    QLineEdit *lineEdit_password;
    QPushButton *pushButton_unlock;
    QLabel *label_prompt;
    bool waiting = false;
};
