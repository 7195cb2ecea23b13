#include "shotregistry.h"

#include "codecountdown.h"
#include "logindialog.h"
#include "requestpathtable.h"
#include "rynserverconfig.h"
#include "simdemoaccount.h"
#include "simfault.h"
#include "simserver.h"
#include "standinserver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

void press(QWidget *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

void type(QWidget *dialog, const char *field, const QString &text)
{
    dialog->findChild<QLineEdit *>(QLatin1String(field))->setText(text);
}

// Shoots the next message box as `state` and closes it; whether one came.
bool shootNextBox(ShotContext &ctx, const QString &state)
{
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || seen)
            return;
        seen = true;
        poll.stop();
        ctx.save(box, state);
        box->findChild<QPushButton *>(QStringLiteral("pushButton_accept"))->click();
    });
    poll.start(50);
    return ctx.settleUntil([&] { return seen && !QApplication::activeModalWidget(); });
}

} // namespace

// Each page empty and with a prompt, and a login the stand-in refuses: its message box and
// the dialog afterwards, the password gone.
RYN_SHOT(logindialog)
{
    auto *dialog = new LoginDialog;
    ctx.save(dialog, "login");
    press(dialog, "pushButton_login");
    ctx.save(dialog, "login_prompt");

    type(dialog, "lineEdit_login_phoneNumber", SimDemoAccount::tel());
    type(dialog, "lineEdit_login_password", QStringLiteral("not-the-password"));
    QTimer::singleShot(500, [&ctx] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            ctx.save(box, QStringLiteral("login_failed_box"));
            box->findChild<QPushButton *>(QStringLiteral("pushButton_accept"))->click();
        }
    });
    press(dialog, "pushButton_login");
    ctx.save(dialog, "login_failed");

    press(dialog, "pushButton_login_immediatelyRegister");
    ctx.save(dialog, "register");
    type(dialog, "lineEdit_register_PhoneNumber", QStringLiteral("13955550001"));
    type(dialog, "lineEdit_register_verificationCode", QStringLiteral("12"));
    press(dialog, "pushButton_register");
    ctx.save(dialog, "register_prompt");
    press(dialog, "pushButton_register_icon");
    ctx.save(dialog, "register_unticked");

    press(dialog, "pushButton_return");
    press(dialog, "pushButton_login_immediatelyChange");
    ctx.save(dialog, "recovery");
    type(dialog, "lineEdit_changePassword_PhoneNumber", SimDemoAccount::tel());
    press(dialog, "pushButton_changePassword_getVerificationCode");
    type(dialog, "lineEdit_changePassword_verificationCode", QStringLiteral("1234"));
    type(dialog, "lineEdit_changePassword_password", QStringLiteral("abc"));
    press(dialog, "pushButton_changePassword");
    ctx.save(dialog, "recovery_prompt_countdown");
}

// A password change the server may have carried out before the line closed: the notice says
// the result is unknown and what to check. Then the code's count runs out while a change
// waits: the button reads "获取验证码" but stays off until the answer. Last, a change that
// never left.
RYN_SHOT(logindialog_lost)
{
    auto *dialog = new LoginDialog;
    dialog->show();
    press(dialog, "pushButton_login_immediatelyChange");
    type(dialog, "lineEdit_changePassword_PhoneNumber", SimDemoAccount::tel());
    auto *code = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_changePassword_getVerificationCode"));
    press(dialog, "pushButton_changePassword_getVerificationCode");
    ctx.settleUntil([code] { return code->text() != QStringLiteral("获取验证码"); });
    type(dialog, "lineEdit_changePassword_verificationCode", QStringLiteral("1234"));
    type(dialog, "lineEdit_changePassword_password", QStringLiteral("secret12"));
    type(dialog, "lineEdit_changePassword_confirmPassword", QStringLiteral("secret12"));

    SimServer *server = ctx.standIn().server.get();
    server->setFault(URL_Request_Action_ChangePasswd, SimFault::of(SimFault::HangUp));
    press(dialog, "pushButton_changePassword");
    shootNextBox(ctx, QStringLiteral("recovery_lost_box"));

    server->setFault(URL_Request_Action_ChangePasswd, SimFault::delay(3000));
    press(dialog, "pushButton_changePassword");
    for (CodeCountdown *countdown : dialog->findChildren<CodeCountdown *>()) {
        while (countdown->isRunning())
            countdown->tick();
    }
    ctx.save(dialog, "recovery_count_ended_while_waiting");
    shootNextBox(ctx, QStringLiteral("recovery_refused_box"));
    ctx.save(dialog, "recovery_answered");

    // No server to reach: the change never left, and the notice says which action failed.
    server->clearFaults();
    server->stop();
    press(dialog, "pushButton_changePassword");
    shootNextBox(ctx, QStringLiteral("recovery_not_sent_box"));
    server->start();
}

// The other platform the platform dialog offers: its picture and colours.
RYN_SHOT(logindialog_rz)
{
    RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_RZ);
    auto *dialog = new LoginDialog;
    ctx.save(dialog, "login");
    press(dialog, "pushButton_login_immediatelyRegister");
    ctx.save(dialog, "register");
}
