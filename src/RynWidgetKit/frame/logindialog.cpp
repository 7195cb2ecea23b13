/*
 * Runs the three pages of the login dialog. Each button handler checks its fields, begins the
 * matching shared wait and sends the request through the action singleton, whose success and
 * failure signals come back to the slot_ methods. The constructor creates the countdowns first,
 * because the wait predicates set up last in watchWaits read them. Login answers count only while
 * loginSent is set. Failures are told apart by the request's last recorded outcome: never sent,
 * lost on the way back, or refused by the server.
 */
#include "logindialog.h"
#include "ui_logindialog.h"

#include "codecountdown.h"
#include "fieldcheck.h"
#include "lumobrowser.h"
#include "lumoglobalfunction.h"
#include "requestpathtable.h"
#include "rynserveractionresult.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynsharedwaits.h"
#include "rynwidgetsignalslotpool.h"

#include <QPointer>
#include <QRegExp>
#include <QRegExpValidator>
#include <QUrl>

#include <initializer_list>

namespace {

// True outside 6 to 20 characters: 5 gives true, 6 and 20 give false, 21 gives true.
bool passwordLengthWrong(const QString &password)
{
    return password.size() < 6 || password.size() > 20;
}

void clearAll(std::initializer_list<QLabel *> labels)
{
    for (QLabel *label : labels)
        label->clear();
}

void showMessage(const QString &text)
{
    // The box escapes the text: a reason from the server is shown as plain words.
    LumoGlobalFunction::alertMessage(text);
}

// The failure of an action the server may have carried out before its answer was lost: asked
// again as it was, it would be refused (the code is spent, the phone taken), so the user is
// told what to check first. A request that never left names the action and may simply be
// asked again; a refusal keeps the server's reason.
void showActionFailed(const QString &path, const QString &reason, const QString &action,
                      const QString &check)
{
    // The outcome is looked up by request path, so it is the last one recorded for that path.
    const RynSyncOutcome outcome =
        RynServerActionResult::getRynServerActionResultInstance()->lastOutcome(path);
    if (outcome.isNotSent())
        showMessage(outcome.notSentNotice(action, QStringLiteral("请求")));
    else if (outcome.isLost())
        showMessage(outcome.unknownNotice(action, check));
    else
        showMessage(reason);
}

} // namespace

// agreementChecked starts true to match the checked picture that applyStyle puts on the agreement
// button.
LoginDialog::LoginDialog(QWidget *parent)
    : LumoFramlessMoveableDialog(parent),
      ui(new Ui::LoginDialog),
      agreementChecked(true)
{
    // The local styles are built before setupUi. The two agreement sheets differ only in their
    // picture, and registIconClicked swaps them.
    styleAgreeChecked = QStringLiteral(
        "QPushButton{background-color:rgb(3,161,73);background-image:url(:/icons/select1.png);"
        "border-width:1px;border-style:soli; border-radius:4px}");
    styleAgreeUnchecked = QStringLiteral(
        "QPushButton{background-color:rgb(3,161,73);background-image:url(:/icons/select2.png);"
        "border-width:1px;border-style:soli; border-radius:4px}");
    styleButtonDisabled = QStringLiteral(
        "QPushButton{color:rgb(255,255,255);background-color:#aaaaaa; border-width:1px;"
        "border-style:soli; border-radius:4px}");
    // The rest of the look comes from the configuration singleton and is read only here, so a
    // dialog already open keeps the values it read.
    const RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
    styleTotalDialog = config->getStyleOf_TotalDialog();
    textContactUrl = config->getStyleOf_ContactUrl();
    styleThreeBigButton = config->getStyleOf_ThreeBigButton();
    styleTwoJumpButton = config->getStyleOf_TwoJumpButton();
    styleVertiCodeButton = config->getStyleOf_VertiCodeButton();

    ui->setupUi(this);

    // Each countdown drives one code button with its normal and disabled styles. Both must exist
    // before watchWaits, whose predicates call isRunning on them.
    registerCodeCountdown =
        new CodeCountdown(ui->pushButton_register_getVerificationCode, this,
                          styleVertiCodeButton, styleButtonDisabled);
    passwordCodeCountdown =
        new CodeCountdown(ui->pushButton_changePassword_getVerificationCode, this,
                          styleVertiCodeButton, styleButtonDisabled);

    installValidators();
    // Before any signal is connected, this sets the first page, makes the login button the default
    // and puts the focus in the phone field.
    changeToPage_login();
    createConnections();
    applyStyle();
    watchWaits();
}

// The validators are children of this dialog and are destroyed with it. The form object is not a
// QObject child, so it is deleted here.
LoginDialog::~LoginDialog()
{
    delete ui;
}

void LoginDialog::installValidators()
{
    // Eleven digits starting with 1. A validator with a ^…$ pattern also refuses input that no
    // longer prefixes a match, so these fields never exceed 11 characters. Each field gets its own
    // validator, parented to the dialog.
    const QRegExp phone(QStringLiteral("^1[3|4|5|7|8][0-9]\\d{8}$"));
    for (QLineEdit *edit : {ui->lineEdit_login_phoneNumber, ui->lineEdit_changePassword_PhoneNumber,
                            ui->lineEdit_register_PhoneNumber_referee,
                            ui->lineEdit_register_PhoneNumber})
        edit->setValidator(new QRegExpValidator(phone, this));
    // Six to twenty characters without whitespace. A shorter entry is only intermediate for the
    // validator and can still be submitted, which is why the click handlers check the length
    // again.
    const QRegExp password(QStringLiteral("^\\S{6,20}$"));
    for (QLineEdit *edit : {ui->lineEdit_login_password, ui->lineEdit_register_password,
                            ui->lineEdit_register_confirmPassword,
                            ui->lineEdit_changePassword_password,
                            ui->lineEdit_changePassword_confirmPassword})
        edit->setValidator(new QRegExpValidator(password, this));
}

// The waits outlive the dialog, which is built anew at each open: one closed and opened again
// still offers nothing that waits. Each ends with its answer, or with the loss of it.
void LoginDialog::watchWaits()
{
    using namespace RynSharedWaits;
    // addControl ties a button to its wait. The optional predicate adds a condition of this
    // dialog's own: the agreement for registration, and a stopped countdown for each code button.
    login()->addControl(ui->pushButton_login);
    registration()->addControl(ui->pushButton_register, [this] { return agreementChecked; });
    passwordChange()->addControl(ui->pushButton_changePassword);
    registrationCode()->addControl(ui->pushButton_register_getVerificationCode,
                                   [this] { return !registerCodeCountdown->isRunning(); });
    passwordChangeCode()->addControl(ui->pushButton_changePassword_getVerificationCode,
                                     [this] { return !passwordCodeCountdown->isRunning(); });
    // A countdown's end offers its button only when no action waits.
    connect(registerCodeCountdown, &CodeCountdown::ended, registrationCode(), &LumoActionWait::refresh);
    connect(passwordCodeCountdown, &CodeCountdown::ended, passwordChangeCode(),
            &LumoActionWait::refresh);
}

void LoginDialog::createConnections()
{
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    using A = RynServerActionResult;
    // Every answer of the action singleton lands in a slot_ method. The singleton outlives this
    // dialog, and Qt drops these connections when the dialog is destroyed.
    connect(actions, &A::signal_login_succeed, this, &LoginDialog::slot_login_succeed);
    connect(actions, &A::signal_login_failed, this, &LoginDialog::slot_login_failed);
    connect(actions, &A::signal_register_sendCode_succeed, this,
            &LoginDialog::slot_register_sendCode_succeed);
    connect(actions, &A::signal_register_sendCode_failed, this,
            &LoginDialog::slot_register_sendCode_failed);
    connect(actions, &A::signal_register_succeed, this, &LoginDialog::slot_register_succeed);
    connect(actions, &A::signal_register_failed, this, &LoginDialog::slot_register_failed);
    connect(actions, &A::signal_changePasswd_sendCode_succeed, this,
            &LoginDialog::slot_changePasswd_sendCode_succeed);
    connect(actions, &A::signal_changePasswd_sendCode_failed, this,
            &LoginDialog::slot_changePasswd_sendCode_failed);
    connect(actions, &A::signal_changePasswd_succeed, this, &LoginDialog::slot_changePasswd_succeed);
    connect(actions, &A::signal_changePasswd_failed, this, &LoginDialog::slot_changePasswd_failed);

    connect(ui->pushButton_close, &QPushButton::clicked, this, &LoginDialog::closeClicked);
    // The return button always leads back to the login page. The two jump buttons on the login
    // page open registration and password recovery.
    connect(ui->pushButton_return, &QPushButton::clicked, this, &LoginDialog::changeToPage_login);
    connect(ui->pushButton_login_immediatelyRegister, &QPushButton::clicked, this,
            &LoginDialog::changeToPage_register);
    connect(ui->pushButton_login_immediatelyChange, &QPushButton::clicked, this,
            &LoginDialog::changeToPage_updatePasswd);
    connect(ui->pushButton_register_getVerificationCode, &QPushButton::clicked, this,
            &LoginDialog::buttonClicked_register_code);
    connect(ui->pushButton_register_icon, &QPushButton::clicked, this,
            &LoginDialog::registIconClicked);
    connect(ui->pushButton_changePassword_getVerificationCode, &QPushButton::clicked, this,
            &LoginDialog::buttonClicked_changePasswd_code);
    connect(ui->pushButton_login, &QPushButton::clicked, this, &LoginDialog::buttonClicked_login);
    connect(ui->pushButton_register, &QPushButton::clicked, this,
            &LoginDialog::buttonClicked_register);
    connect(ui->pushButton_changePassword, &QPushButton::clicked, this,
            &LoginDialog::buttonClicked_changePasswd);

    // The consent links go through the launcher, which opens only web pages. Its address box
    // has no parent widget, which would pass this dialog's style sheet on to it; it stays
    // above this dialog, the modal one in front.
    ui->label_register_contact->setOpenExternalLinks(false);
    connect(ui->label_register_contact, &QLabel::linkActivated, this,
            [](const QString &link) { lumoOpenBrowserOrShowAddress(QUrl(link), nullptr); });
}

void LoginDialog::applyStyle()
{
    setTitleHeight(50);
    // No button takes the keyboard focus, so a click leaves the caret in the field being typed and
    // Enter still reaches the page's default button.
    for (QPushButton *button :
         {ui->pushButton_close, ui->pushButton_return, ui->pushButton_login_immediatelyRegister,
          ui->pushButton_login_immediatelyChange, ui->pushButton_login,
          ui->pushButton_register_getVerificationCode, ui->pushButton_register_icon,
          ui->pushButton_register, ui->pushButton_changePassword,
          ui->pushButton_changePassword_getVerificationCode})
        button->setFocusPolicy(Qt::NoFocus);
    // The page widgets' own sheets are emptied so that the dialog-wide sheet set next styles them
    // through the style-sheet cascade.
    ui->widget_login->setStyleSheet(QString());
    ui->widget_register->setStyleSheet(QString());
    ui->widget_updatePassword->setStyleSheet(QString());

    setStyleSheet(styleTotalDialog);
    // The label's text, from a configuration entry, carries the consent links that
    // createConnections routes through the launcher.
    ui->label_register_contact->setText(textContactUrl);

    for (QPushButton *button : {ui->pushButton_login, ui->pushButton_register,
                                ui->pushButton_changePassword})
        button->setStyleSheet(styleThreeBigButton);
    ui->pushButton_login_immediatelyRegister->setStyleSheet(styleTwoJumpButton);
    ui->pushButton_login_immediatelyChange->setStyleSheet(styleTwoJumpButton);
    ui->pushButton_register_getVerificationCode->setStyleSheet(styleVertiCodeButton);
    ui->pushButton_changePassword_getVerificationCode->setStyleSheet(styleVertiCodeButton);

    const RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
    ui->pushButton_close->setStyleSheet(config->getStyleOf_LoginDlgCloseBtn());
    ui->pushButton_return->setStyleSheet(config->getStyleOf_LoginDlgReturnBtn());
    // Starts with the checked picture, matching agreementChecked.
    ui->pushButton_register_icon->setStyleSheet(styleAgreeChecked);

    // Every field label and its prompt label share one configured style.
    const QString labelStyle = config->getStyleOf_LabelAndPrompt();
    for (QLabel *label :
         {ui->label_login_password, ui->label_login_passwordPrompt,
          ui->label_login_phoneNumberPrompt, ui->label_login_phoneNunber,
          ui->label_register_PhoneNumber, ui->label_register_PhoneNumberPrompt,
          ui->label_registerPhoneNumber_referee, ui->label_register_PhoneNumberPrompt_referee,
          ui->label_register_verificationCode, ui->label_register_verificationCodePrompt,
          ui->label_register_password, ui->label_register_passwordPrompt,
          ui->label_register_confirmPassword, ui->label_register_confirmPasswordPrompt,
          ui->label_changePassword_PhoneNumber, ui->label_changePassword_PhoneNumberPrompt,
          ui->label_changePassword_verificationCode,
          ui->label_changePassword_verificationCodePrompt, ui->label_changePassword_password,
          ui->label_changePassword_passwordPrompt, ui->label_changePassword_confirmPassword,
          ui->label_changePassword_confirmPasswordPrompt})
        label->setStyleSheet(labelStyle);
}

void LoginDialog::slot_login_succeed()
{
    // An answer that arrives while loginSent is false belongs to another sender and changes
    // nothing here. The flag is cleared before anything else, so a second answer is not taken.
    if (!loginSent)
        return;
    loginSent = false;
    // The engine asks for the account before any window hears of the login.
    RynServerEngine::getRynServerEngineInstance()->startLoggedEngine();
    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_login_succeed();
    // close() comes last, so the engine and the pool act while the dialog is still whole.
    close();
}

void LoginDialog::slot_login_failed(const QString &msg)
{
    if (!loginSent)
        return;
    loginSent = false;
    // Read after the guard, so only the outcome of this dialog's own login is acted on.
    const RynSyncOutcome outcome =
        RynServerActionResult::getRynServerActionResultInstance()->lastOutcome(URL_Request_Action_Login);
    // The password is emptied in all three cases.
    ui->lineEdit_login_password->clear();
    // Not sent: the session, if any, is as it was.
    if (outcome.isNotSent()) {
        showMessage(outcome.notSentNotice(QStringLiteral("登录"), QStringLiteral("登录请求")));
        return;
    }
    // A refusal from the server: its message is shown and the session is left alone.
    if (!outcome.isLost()) {
        showMessage(msg);
        return;
    }
    // The answer was lost, so the login may have gone through on the server. The pool ends the
    // engine's login and asks the user to log in again.
    RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->logOutAfterLostLogin(outcome);
}

void LoginDialog::slot_register_sendCode_succeed()
{
    // The countdown starts only when the server confirms that the code was sent. A failure leaves
    // the button to its wait alone.
    registerCodeCountdown->start();
}

void LoginDialog::slot_register_sendCode_failed(QString reason)
{
    showMessage(reason);
}

void LoginDialog::slot_register_sendCode_timeout()
{
    registerCodeCountdown->tick();
}

void LoginDialog::slot_register_succeed()
{
    showMessage(QStringLiteral("注册成功"));
    // Every registration field, the referee included, is emptied before returning to the login
    // page, so a later visit starts blank.
    for (QLineEdit *edit : {ui->lineEdit_register_PhoneNumber_referee,
                            ui->lineEdit_register_PhoneNumber, ui->lineEdit_register_password,
                            ui->lineEdit_register_confirmPassword,
                            ui->lineEdit_register_verificationCode})
        edit->clear();
    changeToPage_login();
}

void LoginDialog::slot_register_failed(QString reason)
{
    // The check text is shown only when the answer was lost. It tells the user to try logging in
    // first, because the phone may already be registered.
    showActionFailed(URL_Request_Action_Register, reason, QStringLiteral("注册"),
                     QStringLiteral("该手机号可能已注册成功，请先用此手机号和密码登录，无法登录时再重新注册"));
}

void LoginDialog::slot_changePasswd_sendCode_succeed()
{
    passwordCodeCountdown->start();
}

void LoginDialog::slot_changePasswd_sendCode_failed(QString reason)
{
    showMessage(reason);
}

void LoginDialog::slot_changePasswd_sendCode_timeout()
{
    passwordCodeCountdown->tick();
}

void LoginDialog::slot_changePasswd_succeed()
{
    showMessage(QStringLiteral("修改密码成功"));
    for (QLineEdit *edit : {ui->lineEdit_changePassword_PhoneNumber,
                            ui->lineEdit_changePassword_password,
                            ui->lineEdit_changePassword_confirmPassword,
                            ui->lineEdit_changePassword_verificationCode})
        edit->clear();
    changeToPage_login();
}

void LoginDialog::slot_changePasswd_failed(QString reason)
{
    // When the answer is lost, the user is told to try the new password first, because the change
    // may already be in effect.
    showActionFailed(URL_Request_Action_ChangePasswd, reason, QStringLiteral("修改密码"),
                     QStringLiteral("新密码可能已生效，请先用新密码登录，无法登录时再重新修改"));
}

void LoginDialog::changeToPage_login()
{
    // Page 0 of the stack is login, and the return button is hidden because there is no page to go
    // back to. Only one of the three big buttons is the default, so Enter triggers this page's
    // action. Prompts are cleared and the field contents are kept.
    ui->label_page_title->setText(QStringLiteral("用户登录"));
    ui->pushButton_return->setVisible(false);
    ui->stackedWidget->setCurrentIndex(0);
    ui->pushButton_register->setDefault(false);
    ui->pushButton_changePassword->setDefault(false);
    ui->pushButton_login->setDefault(true);
    clearAll({ui->label_login_phoneNumberPrompt, ui->label_login_passwordPrompt});
    ui->lineEdit_login_phoneNumber->setFocus();
}

void LoginDialog::changeToPage_register()
{
    ui->label_page_title->setText(QStringLiteral("用户注册"));
    ui->pushButton_return->setVisible(true);
    // Registration is page 2 of the stack and password recovery is page 1.
    ui->stackedWidget->setCurrentIndex(2);
    ui->pushButton_login->setDefault(false);
    ui->pushButton_changePassword->setDefault(false);
    ui->pushButton_register->setDefault(true);
    clearAll({ui->label_register_PhoneNumberPrompt_referee, ui->label_register_PhoneNumberPrompt,
              ui->label_register_verificationCodePrompt, ui->label_register_passwordPrompt,
              ui->label_register_confirmPasswordPrompt});
}

void LoginDialog::changeToPage_updatePasswd()
{
    ui->label_page_title->setText(QStringLiteral("密码找回"));
    ui->pushButton_return->setVisible(true);
    ui->stackedWidget->setCurrentIndex(1);
    ui->pushButton_login->setDefault(false);
    ui->pushButton_register->setDefault(false);
    ui->pushButton_changePassword->setDefault(true);
    clearAll({ui->label_changePassword_PhoneNumberPrompt,
              ui->label_changePassword_verificationCodePrompt,
              ui->label_changePassword_passwordPrompt,
              ui->label_changePassword_confirmPasswordPrompt});
}

void LoginDialog::closeClicked()
{
    close();
}

void LoginDialog::buttonClicked_login()
{
    QLabel *phonePrompt = ui->label_login_phoneNumberPrompt;
    QLabel *passwordPrompt = ui->label_login_passwordPrompt;
    // Prompts are cleared first, so only the errors of this attempt show.
    clearAll({phonePrompt, passwordPrompt});
    const QString phone = ui->lineEdit_login_phoneNumber->text();
    const QString password = ui->lineEdit_login_password->text();
    // Each entry pairs a failing condition with the prompt label and the text it concerns. An
    // empty field fails both of its checks, and both target the same label. The validators let
    // partial input through, so a 10-digit phone or a 5-character password is refused here.
    if (!FieldCheck::allPass({{phone.isEmpty(), phonePrompt, QStringLiteral("ⓘ手机号不能为空")},
                  {phone.size() != 11, phonePrompt, QStringLiteral("ⓘ手机号有误")},
                  {password.isEmpty(), passwordPrompt, QStringLiteral("ⓘ密码不能为空")},
                  {passwordLengthWrong(password), passwordPrompt, QStringLiteral("ⓘ密码为6-20位")}}))
        return;
    // While LumoActionWait::mayStart refuses, nothing is sent, even when every field is valid.
    if (!LumoActionWait::mayStart())
        return;
    // Waits for the answer, which may close this dialog.
    LumoActionWaitScope wait(RynSharedWaits::login());
    // Set before the send, because the answer can arrive inside sendRequest_login and the slots
    // take it only while the flag is up.
    loginSent = true;
    // The send can end with this dialog closed and deleted. The guarded pointer tells whether it
    // still exists before a member is touched.
    QPointer<LoginDialog> self(this);
    RynServerActionResult::getRynServerActionResultInstance()->sendRequest_login(phone, password);
    // Answered, or not sent at all: no later answer is this dialog's.
    if (self)
        loginSent = false;
}

void LoginDialog::buttonClicked_register()
{
    QLabel *refereePrompt = ui->label_register_PhoneNumberPrompt_referee;
    QLabel *phonePrompt = ui->label_register_PhoneNumberPrompt;
    QLabel *codePrompt = ui->label_register_verificationCodePrompt;
    QLabel *passwordPrompt = ui->label_register_passwordPrompt;
    QLabel *confirmPrompt = ui->label_register_confirmPasswordPrompt;
    clearAll({refereePrompt, phonePrompt, codePrompt, passwordPrompt, confirmPrompt});
    const QString referee = ui->lineEdit_register_PhoneNumber_referee->text();
    const QString phone = ui->lineEdit_register_PhoneNumber->text();
    const QString code = ui->lineEdit_register_verificationCode->text();
    const QString password = ui->lineEdit_register_password->text();
    const QString confirmation = ui->lineEdit_register_confirmPassword->text();
    // The referee is optional. Because of size % 11, 0 and 11 characters pass while 5 fails (5 %
    // 11 = 5), and the phone validator keeps the field at 11 characters at most. The code must be
    // 4 characters, and the confirmation must equal the password exactly.
    if (!FieldCheck::allPass({{referee.size() % 11 != 0, refereePrompt, QStringLiteral("ⓘ请输入0/11位手机号")},
                  {phone.isEmpty(), phonePrompt, QStringLiteral("ⓘ手机号不能为空")},
                  {phone.size() != 11, phonePrompt, QStringLiteral("ⓘ请输入11位手机号")},
                  {code.isEmpty(), codePrompt, QStringLiteral("ⓘ校验码不能为空")},
                  {code.size() != 4, codePrompt, QStringLiteral("ⓘ校验码位4位")},
                  {passwordLengthWrong(password), passwordPrompt, QStringLiteral("ⓘ密码为6-20位")},
                  {confirmation != password, confirmPrompt, QStringLiteral("ⓘ两次输入密码不一致")}}))
        return;
    if (!LumoActionWait::mayStart())
        return;
    // The wait begins before the request goes out, so an answer emitted during the send finds it
    // already begun. Either registration signal ends it.
    RynSharedWaits::registration()->begin();
    RynServerActionResult::getRynServerActionResultInstance()->sendRequest_register(
        referee, phone, password, code);
}

void LoginDialog::buttonClicked_register_code()
{
    QLabel *phonePrompt = ui->label_register_PhoneNumberPrompt;
    phonePrompt->clear();
    const QString phone = ui->lineEdit_register_PhoneNumber->text();
    // Only the phone is needed for a code. An empty field also fails the 11-character test, so it
    // needs no test of its own.
    if (!FieldCheck::allPass({{phone.size() != 11, phonePrompt, QStringLiteral("ⓘ请输入11位手机号")}}))
        return;
    if (!LumoActionWait::mayStart())
        return;
    // The countdown, started on success, keeps the button from being offered again until it ends.
    RynSharedWaits::registrationCode()->begin();
    RynServerActionResult::getRynServerActionResultInstance()->sendRequest_register_sendCode(phone);
}

void LoginDialog::buttonClicked_changePasswd()
{
    QLabel *phonePrompt = ui->label_changePassword_PhoneNumberPrompt;
    QLabel *codePrompt = ui->label_changePassword_verificationCodePrompt;
    QLabel *passwordPrompt = ui->label_changePassword_passwordPrompt;
    QLabel *confirmPrompt = ui->label_changePassword_confirmPasswordPrompt;
    clearAll({phonePrompt, codePrompt, passwordPrompt, confirmPrompt});
    const QString phone = ui->lineEdit_changePassword_PhoneNumber->text();
    const QString code = ui->lineEdit_changePassword_verificationCode->text();
    const QString password = ui->lineEdit_changePassword_password->text();
    const QString confirmation = ui->lineEdit_changePassword_confirmPassword->text();
    // The same checks as registration, without the referee, and an empty password gets a text of
    // its own.
    if (!FieldCheck::allPass({{phone.isEmpty(), phonePrompt, QStringLiteral("ⓘ手机号不能为空")},
                  {phone.size() != 11, phonePrompt, QStringLiteral("ⓘ手机号错误")},
                  {code.isEmpty(), codePrompt, QStringLiteral("ⓘ校验码不能为空")},
                  {code.size() != 4, codePrompt, QStringLiteral("ⓘ验证码为4位")},
                  {password.isEmpty(), passwordPrompt, QStringLiteral("ⓘ密码不能为空")},
                  {passwordLengthWrong(password), passwordPrompt,
                   QStringLiteral("ⓘ请输入6-20位密码")},
                  {confirmation != password, confirmPrompt, QStringLiteral("ⓘ两次输入密码不一致")}}))
        return;
    if (!LumoActionWait::mayStart())
        return;
    // Begun before sending, for the same reason as in buttonClicked_register.
    RynSharedWaits::passwordChange()->begin();
    RynServerActionResult::getRynServerActionResultInstance()->sendRequest_changePasswd(
        phone, password, code);
}

void LoginDialog::buttonClicked_changePasswd_code()
{
    QLabel *phonePrompt = ui->label_changePassword_PhoneNumberPrompt;
    phonePrompt->clear();
    const QString phone = ui->lineEdit_changePassword_PhoneNumber->text();
    if (!FieldCheck::allPass({{phone.size() != 11, phonePrompt, QStringLiteral("ⓘ请输入11位手机号")}}))
        return;
    if (!LumoActionWait::mayStart())
        return;
    RynSharedWaits::passwordChangeCode()->begin();
    RynServerActionResult::getRynServerActionResultInstance()->sendRequest_changePasswd_sendCode(
        phone);
}

void LoginDialog::registIconClicked()
{
    // The flag and both button looks change together. The register button only looks disabled;
    // refresh asks the registration wait's predicate, which reads the flag, whether the button is
    // offered.
    agreementChecked = !agreementChecked;
    ui->pushButton_register_icon->setStyleSheet(agreementChecked ? styleAgreeChecked : styleAgreeUnchecked);
    ui->pushButton_register->setStyleSheet(agreementChecked ? styleThreeBigButton : styleButtonDisabled);
    RynSharedWaits::registration()->refresh();
}
