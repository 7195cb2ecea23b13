#pragma once

#include "lumoframlessmoveabledialog.h"
#include "rynwidgetkit_global.h"

#include <QString>

class CodeCountdown;
class LumoActionWait;

namespace Ui {
class LoginDialog;
}

// Login, registration and password recovery on three pages of one frameless dialog. Every
// field is checked before anything is sent; the server's answer comes back through the
// action singleton's signals. Its creator deletes it on close, so each opening starts fresh.
class RYNWIDGETKIT_EXPORT LoginDialog : public LumoFramlessMoveableDialog
{
    Q_OBJECT

public:
    explicit LoginDialog(QWidget *parent = nullptr);
    ~LoginDialog() override;

public slots:
    void slot_login_succeed();
    void slot_login_failed(const QString &msg);
    void slot_register_sendCode_succeed();
    void slot_register_sendCode_failed(QString reason);
    void slot_register_sendCode_timeout();
    void slot_register_succeed();
    void slot_register_failed(QString reason);
    void slot_changePasswd_sendCode_succeed();
    void slot_changePasswd_sendCode_failed(QString reason);
    void slot_changePasswd_sendCode_timeout();
    void slot_changePasswd_succeed();
    void slot_changePasswd_failed(QString reason);

private slots:
    void changeToPage_login();
    void changeToPage_register();
    void changeToPage_updatePasswd();
    void closeClicked();
    void buttonClicked_login();
    void buttonClicked_register();
    void buttonClicked_register_code();
    void buttonClicked_changePasswd();
    void buttonClicked_changePasswd_code();
    void registIconClicked();

private:
    void createConnections();
    void applyStyle();
    void installValidators();
    void watchWaits();

    Ui::LoginDialog *ui;
    bool agreementChecked;
    // Only the answer of this dialog's own login is its to report; the lock page's unlock is
    // answered on the same signals.
    bool loginSent = false;
    CodeCountdown *registerCodeCountdown;
    CodeCountdown *passwordCodeCountdown;
    QString styleTotalDialog;
    QString textContactUrl;
    QString styleAgreeChecked;
    QString styleAgreeUnchecked;
    QString styleThreeBigButton;
    QString styleTwoJumpButton;
    QString styleVertiCodeButton;
    QString styleButtonDisabled;
};
