#include "shotregistry.h"

#include "logindialog.h"
#include "rynserverconfig.h"
#include "simdemoaccount.h"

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

// The other platform the platform dialog offers: its picture and colours.
RYN_SHOT(logindialog_rz)
{
    RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_RZ);
    auto *dialog = new LoginDialog;
    ctx.save(dialog, "login");
    press(dialog, "pushButton_login_immediatelyRegister");
    ctx.save(dialog, "register");
}
