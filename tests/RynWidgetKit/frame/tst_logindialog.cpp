#include "browsercatcher.h"
#include "codecountend.h"
#include "logcapture.h"
#include "messageboxreader.h"
#include "logindialog.h"
#include "modalanswerer.h"
#include "quietengine.h"
#include "standinserver.h"
#include "widgetparts.h"

#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynserversettings.h"
#include "rynsyncoutcome.h"
#include "rynwidgetsignalslotpool.h"
#include "simfault.h"

#include <QApplication>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The exact style sheet the dialog gives a disabled code or action button. It is compared
// character for character in codeCountdown and consentTickGatesRegistration, so any change to the
// dialog's disabled style must be copied here.
const QString grey = QStringLiteral(
    "QPushButton{color:rgb(255,255,255);background-color:#aaaaaa; border-width:1px;"
    "border-style:soli; border-radius:4px}");

// Looks the button up by object name through part, so every test depends on the dialog's object
// names; renaming a widget breaks each lookup that uses it.
QPushButton *button(QWidget *dialog, const QString &name)
{
    return part<QPushButton>(dialog, name);
}

// Same lookup as button, for line edits; the names passed in come from the test rows and from
// CodePage.
QLineEdit *edit(QWidget *dialog, const QString &name)
{
    return part<QLineEdit>(dialog, name);
}

// Types each "lineEdit name=text" into its field.
void fill(QWidget *dialog, const QStringList &fields)
{
    for (const QString &field : fields) {
        // The entry is split at its first '='. The text after it may hold more, so
        // "lineEdit_login_password=a=b" types "a=b". With no '=', indexOf gives -1, and both
        // left(-1) and mid(0) return the whole entry.
        const int at = field.indexOf('=');
        // setText puts the text in without key events, so the field's validator does not filter
        // it. This is how the check rows hand the dialog a 21-character password or a 13800
        // referee, which typing could never produce.
        edit(dialog, field.left(at))->setText(field.mid(at + 1));
    }
}

// Every prompt the user can see, as "label=text".
QStringList shownPrompts(QWidget *dialog)
{
    QStringList shown;
    // findChildren searches all descendants, so prompts on every page of the stacked widget are
    // collected, not only those on the page shown. "Shown" here means non-empty text, not
    // isVisible.
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        const QString name = label->objectName();
        // The referee prompt's name ends in "Prompt_referee" rather than "Prompt", so it needs its
        // own test. A cleared prompt has empty text and drops out of the list.
        if ((name.endsWith("Prompt") || name.endsWith("Prompt_referee")) && !label->text().isEmpty())
            shown << name + "=" + label->text();
    }
    return shown;
}

// The page buttons a user presses from the login page to reach a page.
void goTo(QWidget *dialog, const QString &page)
{
    // Any other name, "login" included, presses nothing, so the dialog stays on whatever page it
    // was showing. Callers either start on the login page or return to it first.
    if (page == "register")
        QTest::mouseClick(button(dialog, "pushButton_login_immediatelyRegister"), Qt::LeftButton);
    else if (page == "recovery")
        QTest::mouseClick(button(dialog, "pushButton_login_immediatelyChange"), Qt::LeftButton);
}

// Types `text` into a field as a user does, over what it held.
void type(QWidget *dialog, const QString &field, const QString &text)
{
    // The click gives the field focus so the key events below reach it.
    QLineEdit *line = edit(dialog, field);
    QTest::mouseClick(line, Qt::LeftButton);
    // Selecting everything and pressing Delete empties the field through key events, so the old
    // text is removed the same way a user would remove it.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    // Each character goes through the validator in turn, unlike fill, so text the field refuses
    // never appears.
    QTest::keyClicks(line, text);
}

// The page's fields and buttons, by the page's name ("register" or "recovery").
struct CodePage
{
    // codeLog is a regular-expression template: %1 takes the phone number and the captured group
    // is the code. phone, code, password and confirmation are line-edit names; codeButton and
    // actionButton are button names.
    QString phone, code, password, confirmation, codeButton, actionButton, codeLog;

    // Any name other than "register" yields the recovery page's widgets.
    static CodePage of(const QString &page)
    {
        if (page == "register")
            return {"lineEdit_register_PhoneNumber", "lineEdit_register_verificationCode",
                    "lineEdit_register_password", "lineEdit_register_confirmPassword",
                    "pushButton_register_getVerificationCode", "pushButton_register",
                    "registration code for %1: (\\d+)"};
        return {"lineEdit_changePassword_PhoneNumber", "lineEdit_changePassword_verificationCode",
                "lineEdit_changePassword_password", "lineEdit_changePassword_confirmPassword",
                "pushButton_changePassword_getVerificationCode", "pushButton_changePassword",
                "password code for %1: (\\d+)"};
    }
};

// On `page`, shown: asks a code for `tel` and returns the one the stand-in printed.
QString askCode(QWidget *dialog, const CodePage &page, const QString &tel, const LogCapture &log)
{
    // Typed, not set, so the phone passes the field's validator as a user's typing would.
    type(dialog, page.phone, tel);
    QTest::mouseClick(button(dialog, page.codeButton), Qt::LeftButton);
    // qWaitFor polls for up to its default five seconds. The label with 60 appears only once the
    // code request has been answered and the countdown has started. On timeout the function
    // returns an empty string, which callers catch with size or isEmpty checks.
    if (!QTest::qWaitFor([&] { return button(dialog, page.codeButton)->text() == "重新发送(60)"; }))
        return QString();
    // For tel 13955550150 on the registration page, the pattern becomes "registration code for
    // 13955550150: (\d+)". The code the test gets back is what this pattern finds in the captured
    // log.
    return log.find(page.codeLog.arg(tel));
}

// On `page`, shown: the code, the password and its confirmation typed in.
void typeCodeAndPassword(QWidget *dialog, const CodePage &page, const QString &code,
                         const QString &password)
{
    type(dialog, page.code, code);
    type(dialog, page.password, password);
    type(dialog, page.confirmation, password);
}

// One second of a running countdown: its timer fires.
bool passSecond(QTimer *timer)
{
    // Emits the timer's timeout signal at once, so the dialog's countdown slot runs synchronously
    // without a real second passing. The call returns false when the timer has nothing by that
    // name to invoke.
    return QMetaObject::invokeMethod(timer, "timeout");
}

// Logs in on the login page as a user does; true when the server let the user in.
bool logsIn(QWidget *dialog, const QString &tel, const QString &password)
{
    // The spy exists before the click, so an emission made during the click is counted.
    QSignalSpy told(RynWidgetSignalSLotPool::getSignalSlotPoolInstance(),
                    &RynWidgetSignalSLotPool::signal_login_succeed);
    type(dialog, "lineEdit_login_phoneNumber", tel);
    type(dialog, "lineEdit_login_password", password);
    QString boxText;
    // The returned answerer is kept until the function ends so it covers the box a refusal may
    // open during the click.
    const auto answerer = readMessageBox(&boxText);
    QTest::mouseClick(button(dialog, "pushButton_login"), Qt::LeftButton);
    // True only when all three hold: exactly one success signal, no box text, and the dialog
    // hidden. A refusal box or a second emission makes it false.
    return told.size() == 1 && boxText.isEmpty() && !dialog->isVisible();
}

} // namespace

// Holds one StandInServer for every test function. Functions ending in _data feed rows to the
// function of the same name without the suffix. cleanup runs after each function so faults,
// recorded requests, the request timeout and the platform do not leak into the next.
class TestLoginDialog : public QObject
{
    Q_OBJECT

private:
    // Started in initTestCase and stopped in cleanupTestCase. Its server member's faults and
    // request log are cleared by cleanup after each test.
    StandInServer standIn;
    // Set in initTestCase from the singleton accessor; stays null until then.
    RynServerAccessManager *access = nullptr;
    // Set in initTestCase; loginStartsLoggedInPollingThenTellsWindows starts it unlogged and reads
    // isLogged.
    RynServerEngine *engine = nullptr;

    // A request line as the stand-in received it (see StandInServer::received).
    static QString sent(const QString &path, const QJsonObject &params)
    {
        // Builds a request string in the same format StandInServer records, so a row's expected
        // request compares directly with standIn.received().
        return StandInServer::describe(path, params);
    }

private slots:
    void initTestCase()
    {
        QString error;
        // A failed start makes QVERIFY2 fail initTestCase, which skips every test; the error text
        // is printed.
        QVERIFY2(standIn.start(&error), qPrintable(error));
        // TQ is set before any dialog is built, because dialogs take their styles when they are
        // constructed (see stylesOfThePlatform).
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(
            RynServerConfig::Platform_TQ);
        access = RynServerAccessManager::getRynServerAccessManagerInstance();
        engine = RynServerEngine::getRynServerEngineInstance();
    }

    void cleanup()
    {
        QVERIFY(quietEngine());
        standIn.server->clearFaults();
        standIn.server->clearRequests();
        // silentServerEndsTheWaitWithMessage and lostRequestEndsWithMessage shorten the timeout to
        // 1500 ms; this puts the default back.
        access->setRequestTimeout(RynServerAccessManager::defaultRequestTimeoutMs);
        // stylesOfThePlatform switches platforms; every later test expects TQ, for example for
        // consentSite("TQ").
        RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(
            RynServerConfig::Platform_TQ);
    }

    void cleanupTestCase() { standIn.stop(); }

    // Each row names a page, the fields to fill, the button to press, and what must follow: the
    // prompts shown, the one request the server received (empty for none), and the message box
    // text (empty for no box).
    void checksBeforeSending_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("fields");   // "lineEdit name=text"
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QStringList>("prompts");  // what the user sees afterwards
        QTest::addColumn<QString>("request");      // what the server received, if anything
        QTest::addColumn<QString>("box");          // the message box's words, if any

        const QString tel = SimDemoAccount::tel();
        const QString login = "pushButton_login";
        const QString phone = "lineEdit_login_phoneNumber=";
        const QString pwd = "lineEdit_login_password=";
        QTest::newRow("login: empty phone")
            << "login" << QStringList{pwd + "secret12"} << login
            << QStringList{"label_login_phoneNumberPrompt=ⓘ手机号不能为空"} << "" << "";
        // Ten digits, one short of eleven, so the login phone check stops it before any request is
        // made.
        QTest::newRow("login: 10-digit phone")
            << "login" << QStringList{phone + "1380000000", pwd + "secret12"} << login
            << QStringList{"label_login_phoneNumberPrompt=ⓘ手机号有误"} << "" << "";
        QTest::newRow("login: empty password")
            << "login" << QStringList{phone + tel} << login
            << QStringList{"label_login_passwordPrompt=ⓘ密码不能为空"} << "" << "";
        QTest::newRow("login: 5-character password")
            << "login" << QStringList{phone + tel, pwd + "abcde"} << login
            << QStringList{"label_login_passwordPrompt=ⓘ密码为6-20位"} << "" << "";
        // Twenty-one characters, one past the upper bound of 20. fill sets it directly, so the
        // field's 20-character limit on typing does not cut it.
        QTest::newRow("login: 21-character password")
            << "login" << QStringList{phone + tel, pwd + QString(21, 'a')} << login
            << QStringList{"label_login_passwordPrompt=ⓘ密码为6-20位"} << "" << "";
        QTest::newRow("login: sent as typed")
            << "login" << QStringList{phone + tel, pwd + "wrong-pass"} << login << QStringList()
            << sent("login.html", {{"tel", tel}, {"password", "wrong-pass"}}) << "手机号或密码错误";

        const QString reg = "pushButton_register";
        const QString referee = "lineEdit_register_PhoneNumber_referee=";
        const QString regPhone = "lineEdit_register_PhoneNumber=";
        const QString regCode = "lineEdit_register_verificationCode=";
        const QString regPwd = "lineEdit_register_password=";
        const QString regConfirm = "lineEdit_register_confirmPassword=";
        // A registration that passes every client check. Code 0000 is well formed but is not the
        // one the server issued, so the server refuses it (row "empty referee passes").
        const QStringList regGood{regPhone + "13955550101", regCode + "0000", regPwd + "secret12",
                                  regConfirm + "secret12"};
        // Five referee digits fail the referee check, whose prompt allows 0 or 11 digits.
        QTest::newRow("register: 5-digit referee")
            << "register" << QStringList(regGood) + QStringList{referee + "13800"} << reg
            << QStringList{"label_register_PhoneNumberPrompt_referee=ⓘ请输入0/11位手机号"} << ""
            << "";
        QTest::newRow("register: empty phone")
            << "register" << QStringList{regCode + "1234", regPwd + "secret12"} << reg
            << QStringList{"label_register_PhoneNumberPrompt=ⓘ手机号不能为空"} << "" << "";
        // The registration phone prompt for a short number differs from the login one, and each
        // page's own wording is checked.
        QTest::newRow("register: 10-digit phone")
            << "register" << QStringList{regPhone + "1395555010"} << reg
            << QStringList{"label_register_PhoneNumberPrompt=ⓘ请输入11位手机号"} << "" << "";
        QTest::newRow("register: empty code")
            << "register" << QStringList{regPhone + "13955550101"} << reg
            << QStringList{"label_register_verificationCodePrompt=ⓘ校验码不能为空"} << "" << "";
        QTest::newRow("register: 3-character code")
            << "register" << QStringList{regPhone + "13955550101", regCode + "123"} << reg
            << QStringList{"label_register_verificationCodePrompt=ⓘ校验码位4位"} << "" << "";
        QTest::newRow("register: empty password")
            << "register" << QStringList{regPhone + "13955550101", regCode + "1234"} << reg
            << QStringList{"label_register_passwordPrompt=ⓘ密码为6-20位"} << "" << "";
        // Only the first letter differs, so the comparison is case-sensitive.
        QTest::newRow("register: confirmation differs in case")
            << "register"
            << QStringList{regPhone + "13955550101", regCode + "1234", regPwd + "secret12",
                           regConfirm + "Secret12"}
            << reg << QStringList{"label_register_confirmPasswordPrompt=ⓘ两次输入密码不一致"} << ""
            << "";
        // An empty referee passes the client checks and is still sent, as "rec" with an empty
        // value.
        QTest::newRow("register: empty referee passes, server refuses the code")
            << "register" << regGood << reg << QStringList()
            << sent("reg.html",
                    {{"rec", ""}, {"tel", "13955550101"}, {"pwd", "secret12"}, {"code", "0000"}})
            << "验证码错误或已过期";

        const QString change = "pushButton_changePassword";
        const QString chPhone = "lineEdit_changePassword_PhoneNumber=";
        const QString chCode = "lineEdit_changePassword_verificationCode=";
        const QString chPwd = "lineEdit_changePassword_password=";
        const QString chConfirm = "lineEdit_changePassword_confirmPassword=";
        QTest::newRow("recovery: empty phone")
            << "recovery" << QStringList{chCode + "1234"} << change
            << QStringList{"label_changePassword_PhoneNumberPrompt=ⓘ手机号不能为空"} << "" << "";
        // The recovery page has its own wording for a short phone, distinct from the registration
        // page's.
        QTest::newRow("recovery: 10-digit phone")
            << "recovery" << QStringList{chPhone + "1380000000"} << change
            << QStringList{"label_changePassword_PhoneNumberPrompt=ⓘ手机号错误"} << "" << "";
        QTest::newRow("recovery: empty code")
            << "recovery" << QStringList{chPhone + tel} << change
            << QStringList{"label_changePassword_verificationCodePrompt=ⓘ校验码不能为空"} << ""
            << "";
        QTest::newRow("recovery: 3-character code")
            << "recovery" << QStringList{chPhone + tel, chCode + "123"} << change
            << QStringList{"label_changePassword_verificationCodePrompt=ⓘ验证码为4位"} << "" << "";
        QTest::newRow("recovery: empty password")
            << "recovery" << QStringList{chPhone + tel, chCode + "1234"} << change
            << QStringList{"label_changePassword_passwordPrompt=ⓘ密码不能为空"} << "" << "";
        QTest::newRow("recovery: 5-character password")
            << "recovery" << QStringList{chPhone + tel, chCode + "1234", chPwd + "abcde"} << change
            << QStringList{"label_changePassword_passwordPrompt=ⓘ请输入6-20位密码"} << "" << "";
        QTest::newRow("recovery: confirmation differs")
            << "recovery"
            << QStringList{chPhone + tel, chCode + "1234", chPwd + "secret12",
                           chConfirm + "secret13"}
            << change << QStringList{"label_changePassword_confirmPasswordPrompt=ⓘ两次输入密码不一致"}
            << "" << "";
        // The client cannot know the number is unregistered. The request is sent and the server's
        // "not registered" refusal is what the user reads.
        QTest::newRow("recovery: unknown phone reaches the server")
            << "recovery"
            << QStringList{chPhone + "13955550102", chCode + "1234", chPwd + "secret12",
                           chConfirm + "secret12"}
            << change << QStringList()
            << sent("forget/validate.html",
                    {{"tel", "13955550102"}, {"pwd", "secret12"}, {"code", "1234"}})
            << "该手机号未注册";

        const QString regCodeButton = "pushButton_register_getVerificationCode";
        const QString chCodeButton = "pushButton_changePassword_getVerificationCode";
        // The code buttons check only the phone number, so these rows fill nothing else.
        QTest::newRow("register code: empty phone")
            << "register" << QStringList() << regCodeButton
            << QStringList{"label_register_PhoneNumberPrompt=ⓘ请输入11位手机号"} << "" << "";
        QTest::newRow("register code: 10-digit phone")
            << "register" << QStringList{regPhone + "1395555010"} << regCodeButton
            << QStringList{"label_register_PhoneNumberPrompt=ⓘ请输入11位手机号"} << "" << "";
        // The demo number passes the client check but is already registered, so the server refuses
        // to send a code.
        QTest::newRow("register code: known phone reaches the server")
            << "register" << QStringList{regPhone + tel} << regCodeButton << QStringList()
            << sent("reg/send.html", {{"tel", tel}}) << "该手机号已注册";
        // Recovery's code button uses the eleven-digit wording, unlike the recovery action
        // button's check for the same number.
        QTest::newRow("recovery code: 10-digit phone")
            << "recovery" << QStringList{chPhone + "1380000000"} << chCodeButton
            << QStringList{"label_changePassword_PhoneNumberPrompt=ⓘ请输入11位手机号"} << "" << "";
        QTest::newRow("recovery code: unknown phone reaches the server")
            << "recovery" << QStringList{chPhone + "13955550102"} << chCodeButton << QStringList()
            << sent("forget/send.html", {{"tel", "13955550102"}}) << "该手机号未注册";
    }

    void checksBeforeSending()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, fields);
        QFETCH(QString, pressed);
        QFETCH(QStringList, prompts);
        QFETCH(QString, request);
        QFETCH(QString, box);

        // A fresh dialog per row keeps prompts and countdowns from earlier rows out of the result.
        LoginDialog dialog;
        dialog.show();
        goTo(&dialog, page);
        // A first press with every field empty leaves a prompt the second press must clear.
        QTest::mouseClick(button(&dialog, pressed), Qt::LeftButton);
        // With everything empty, the press must leave exactly one prompt, so only the first
        // failing check is reported. The second press must then replace or clear it.
        QCOMPARE(shownPrompts(&dialog).size(), 1);

        // Fields not named in the row stay empty, as after the first press.
        fill(&dialog, fields);
        QString boxText;
        // Armed before the press so it covers a box opened during the click.
        const auto answerer = readMessageBox(&boxText);
        QTest::mouseClick(button(&dialog, pressed), Qt::LeftButton);
        // Waits for any request the press started to end before the server's record is read.
        QVERIFY(StandInServer::waitIdle());

        QCOMPARE(shownPrompts(&dialog), prompts);
        // An empty request column means the server received nothing at all.
        QCOMPARE(standIn.received(), request.isEmpty() ? QStringList() : QStringList{request});
        QCOMPARE(boxText, box);
    }

    // Each row types characters one by one into a field; "kept" is what the field holds
    // afterwards.
    void validatorsRefuseWhatNeverMatches_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");

        // Typing "231": '2' and '3' are refused in first place, then '1' is accepted, leaving "1".
        QTest::newRow("phone must start with 1") << "lineEdit_login_phoneNumber" << "231" << "1";
        // Typing "1238": '1' is kept, '2' is refused as the second digit, then '3' and '8' are
        // kept, giving "138".
        QTest::newRow("phone second digit 2 refused")
            << "lineEdit_register_PhoneNumber" << "1238" << "138";
        QTest::newRow("phone second digit 6 refused")
            << "lineEdit_changePassword_PhoneNumber" << "16" << "1";
        // Thirteen digits typed, eleven kept; the last two are refused.
        QTest::newRow("phone stops at 11")
            << "lineEdit_register_PhoneNumber_referee" << "1380000000099" << "13800000000";
        // The blank is refused and the letters around it are kept.
        QTest::newRow("password without blanks") << "lineEdit_login_password" << "ab cd" << "abcd";
        QTest::newRow("password stops at 20")
            << "lineEdit_changePassword_confirmPassword" << QString(25, 'x') << QString(20, 'x');
        // The code field keeps letters, blanks and digits alike; only the press-time check looks
        // at the code.
        QTest::newRow("code takes anything")
            << "lineEdit_register_verificationCode" << "a b12" << "a b12";
    }

    void validatorsRefuseWhatNeverMatches()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // The dialog is never shown; key events sent with QTest still reach the field and its
        // validator.
        LoginDialog dialog;
        QTest::keyClicks(edit(&dialog, field), typed);
        QCOMPARE(edit(&dialog, field)->text(), kept);
    }

    // index is the stacked widget's page for each name: login 0, recovery 1, register 2.
    void pagesAndEnter_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("field");   // where Enter is pressed
        QTest::addColumn<QString>("prompt");  // what the default button's check shows

        QTest::newRow("login") << "login" << "用户登录" << 0 << "lineEdit_login_password"
                               << "label_login_phoneNumberPrompt=ⓘ手机号不能为空";
        QTest::newRow("register") << "register" << "用户注册" << 2 << "lineEdit_register_password"
                                  << "label_register_PhoneNumberPrompt=ⓘ手机号不能为空";
        QTest::newRow("recovery") << "recovery" << "密码找回" << 1
                                  << "lineEdit_changePassword_password"
                                  << "label_changePassword_PhoneNumberPrompt=ⓘ手机号不能为空";
    }

    void pagesAndEnter()
    {
        QFETCH(QString, page);
        QFETCH(QString, title);
        QFETCH(int, index);
        QFETCH(QString, field);
        QFETCH(QString, prompt);

        // Each row starts on the login page of a new dialog.
        LoginDialog dialog;
        dialog.show();
        QPushButton *back = button(&dialog, "pushButton_return");
        // The return button is hidden on the login page.
        QVERIFY(!back->isVisible());
        goTo(&dialog, page);
        QCOMPARE(part<QLabel>(&dialog, "label_page_title")->text(), title);
        QCOMPARE(part<QStackedWidget>(&dialog, "stackedWidget")->currentIndex(), index);
        // The return button is visible on the registration and recovery pages only.
        QCOMPARE(back->isVisible(), page != "login");

        // Only the password is filled, so the phone check, the first one, fails and shows its
        // prompt.
        edit(&dialog, field)->setText("secret12");
        // Return in a field runs the page's own action button, as the row's prompt shows.
        QTest::keyClick(edit(&dialog, field), Qt::Key_Return);
        QCOMPARE(shownPrompts(&dialog), QStringList{prompt});

        // Coming back to the page clears its prompts; the fields stay.
        if (page == "login") {
            // The login page is left for the registration page and reached again through the
            // return button.
            goTo(&dialog, "register");
            QTest::mouseClick(back, Qt::LeftButton);
        } else {
            // Returning shows the login page's title and hides the return button, then the same
            // page is reopened.
            QTest::mouseClick(back, Qt::LeftButton);
            QCOMPARE(part<QLabel>(&dialog, "label_page_title")->text(), QString("用户登录"));
            QVERIFY(!back->isVisible());
            goTo(&dialog, page);
        }
        // The page comes back at the same stacked index, its prompt cleared, its typed password
        // intact.
        QCOMPARE(part<QStackedWidget>(&dialog, "stackedWidget")->currentIndex(), index);
        QCOMPARE(shownPrompts(&dialog), QStringList());
        QCOMPARE(edit(&dialog, field)->text(), QString("secret12"));
    }

    // otherButton is the code button of the other page, used to show the two countdowns are
    // separate.
    void codeCountdown_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("phoneField");
        QTest::addColumn<QString>("codeButton");
        QTest::addColumn<QString>("otherButton");

        QTest::newRow("register") << "register" << "lineEdit_register_PhoneNumber"
                                  << "pushButton_register_getVerificationCode"
                                  << "pushButton_changePassword_getVerificationCode";
        QTest::newRow("recovery") << "recovery" << "lineEdit_changePassword_PhoneNumber"
                                  << "pushButton_changePassword_getVerificationCode"
                                  << "pushButton_register_getVerificationCode";
    }

    void codeCountdown()
    {
        QFETCH(QString, page);
        QFETCH(QString, phoneField);
        QFETCH(QString, codeButton);
        QFETCH(QString, otherButton);

        // Taken under TQ, the platform set in initTestCase and restored by cleanup, to compare
        // with the button's style once the count ends.
        const QString codeStyle = RynServerConfig::getRynServerConfigInstance()->getStyleOf_VertiCodeButton();
        LoginDialog dialog;
        dialog.show();
        goTo(&dialog, page);
        // A new number for registration, the demo account's for recovery: both get a code.
        edit(&dialog, phoneField)->setText(page == "register" ? "13955550110" : SimDemoAccount::tel());
        // The button must already be off when mouseClick returns, before any answer has come.
        QPushButton *code = button(&dialog, codeButton);
        QTest::mouseClick(code, Qt::LeftButton);
        // Off from the press: a second press while the request waits would go nowhere.
        QVERIFY(!code->isEnabled());
        // QTRY_COMPARE polls for up to five seconds while the server answers and the countdown
        // starts at 60.
        QTRY_COMPARE(code->text(), QString("重新发送(60)"));
        QVERIFY(!code->isEnabled());
        QCOMPARE(code->styleSheet(), grey);
        QList<QTimer *> running;
        // Only active timers are collected; the countdown's must be the only one, so any other
        // timer running in the dialog would fail the count below.
        for (QTimer *timer : dialog.findChildren<QTimer *>()) {
            if (timer->isActive())
                running << timer;
        }
        QCOMPARE(running.size(), 1);
        // One-second period, repeating, so each timeout takes one off the count.
        QCOMPARE(running.first()->interval(), 1000);
        QVERIFY(!running.first()->isSingleShot());

        // The seconds pass as that timer gives them.
        for (int left = 59; left >= 1; --left) {
            QVERIFY(passSecond(running.first()));
            QCOMPARE(code->text(), QString("重新发送(%1)").arg(left));
            QVERIFY(!code->isEnabled());
        }
        // The sixtieth emission ends the count: default label, enabled, the code style back, and
        // the timer stopped.
        QVERIFY(passSecond(running.first()));
        QCOMPARE(code->text(), QString("获取验证码"));
        QVERIFY(code->isEnabled());
        QCOMPARE(code->styleSheet(), codeStyle);
        QVERIFY(!running.first()->isActive());

        // The other page's button never moved.
        QPushButton *other = button(&dialog, otherButton);
        // Each page has its own countdown, so the other page's button kept its label and stayed
        // enabled.
        QVERIFY(other->isEnabled());
        QCOMPARE(other->text(), QString("获取验证码"));
    }

    void consentTickGatesRegistration()
    {
        // Captured under TQ to compare with the registration button's style once the tick is
        // restored.
        const QString bigStyle = RynServerConfig::getRynServerConfigInstance()->getStyleOf_ThreeBigButton();
        LoginDialog dialog;
        dialog.show();
        goTo(&dialog, "register");
        QPushButton *tick = button(&dialog, "pushButton_register_icon");
        QPushButton *reg = button(&dialog, "pushButton_register");
        // The tick starts set (select1 icon), so registration is offered from the start.
        QVERIFY(reg->isEnabled());
        QVERIFY(tick->styleSheet().contains(":/icons/select1.png"));

        // Clearing the tick disables registration, greys it and switches the icon to select2.
        QTest::mouseClick(tick, Qt::LeftButton);
        QVERIFY(!reg->isEnabled());
        QCOMPARE(reg->styleSheet(), grey);
        QVERIFY(tick->styleSheet().contains(":/icons/select2.png"));
        // A click on a disabled button reaches no slot, so no check runs and no prompt appears.
        QTest::mouseClick(reg, Qt::LeftButton);
        QCOMPARE(shownPrompts(&dialog), QStringList());

        // Setting the tick again brings back the enabled button, its big-button style and the
        // select1 icon.
        QTest::mouseClick(tick, Qt::LeftButton);
        QVERIFY(reg->isEnabled());
        QCOMPARE(reg->styleSheet(), bigStyle);
        QVERIFY(tick->styleSheet().contains(":/icons/select1.png"));
        // With every field empty, the press now runs the checks, and the phone check is the first
        // to fail.
        QTest::mouseClick(reg, Qt::LeftButton);
        QCOMPARE(shownPrompts(&dialog), QStringList{"label_register_PhoneNumberPrompt=ⓘ手机号不能为空"});
    }

    // A user's click on a consent link: found where the pointer turns into a hand. The links
    // go through the launcher, so one that is no web page stays shut.
    void consentLinkOpensInBrowser_data()
    {
        // An empty row keeps the platform's own consent text; otherwise the label's text is
        // replaced.
        QTest::addColumn<QString>("text");   // empty: the platform's consent text
        QTest::addColumn<bool>("opens");
        QTest::newRow("platform's web page") << QString() << true;
        QTest::newRow("not a web page") << "<a href='file:///etc/passwd'>《交易规则》</a>" << false;
    }

    void consentLinkOpensInBrowser()
    {
        QFETCH(QString, text);
        QFETCH(bool, opens);
        BrowserCatcher browser;
        LoginDialog dialog;
        // The dialog is sized and exposed before linkPoint runs, because positions inside a label
        // only exist once it has been laid out on screen.
        dialog.resize(800, 500);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        goTo(&dialog, "register");
        QLabel *consent = part<QLabel>(&dialog, "label_register_contact");
        if (!text.isEmpty())
            consent->setText(text);
        // The text must contain a link, or linkPoint would have nothing to find.
        QVERIFY(consent->text().contains("<a "));
        const QPoint link = BrowserCatcher::linkPoint(consent);
        // A negative x means linkPoint found no point over a link.
        QVERIFY(link.x() >= 0);
        QTest::mouseClick(consent, Qt::LeftButton, Qt::NoModifier, link);
        // A link to a local file must open nothing: the catcher's list stays empty.
        if (!opens) {
            QCOMPARE(browser.opened, QList<QUrl>());
            return;
        }
        // Exactly one URL is opened per click.
        QCOMPARE(browser.opened.size(), 1);
        // TQ, because cleanup restores that platform. Any of the three consent pages is accepted,
        // since which link lies under the found point depends on layout.
        const QString site = RynServerSettings().consentSite("TQ");
        const QStringList pages{site + "/index/team.html", site + "/index/risk-warning.html",
                                site + "/index/agreement.html"};
        QVERIFY2(pages.contains(browser.opened.first().toString()),
                 qPrintable(browser.opened.first().toString()));
    }

    // Each platform's styles, taken when the dialog is built; a later change of platform
    // restyles nothing.
    void stylesOfThePlatform_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("later");
        // Each row builds the dialog under one platform and then switches to the other.
        QTest::newRow("platform 1") << int(RynServerConfig::Platform_TQ)
                                    << int(RynServerConfig::Platform_RZ);
        QTest::newRow("platform 2") << int(RynServerConfig::Platform_RZ)
                                    << int(RynServerConfig::Platform_TQ);
    }

    void stylesOfThePlatform()
    {
        QFETCH(int, platform);
        QFETCH(int, later);
        RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
        // Every expected style is read under the first platform, before the dialog exists.
        config->setCurrentPlatform(RynServerConfig::Platform(platform));
        const QString big = config->getStyleOf_ThreeBigButton();
        const QString jump = config->getStyleOf_TwoJumpButton();
        const QString code = config->getStyleOf_VertiCodeButton();
        // Maps each button's object name to its expected style. buttons.value gives an empty
        // string for a name not in the map, so a new button without an entry fails the comparison
        // as well as the count check.
        const QMap<QString, QString> buttons{
            {"pushButton_login", big},
            {"pushButton_register", big},
            {"pushButton_changePassword", big},
            {"pushButton_login_immediatelyRegister", jump},
            {"pushButton_login_immediatelyChange", jump},
            {"pushButton_register_getVerificationCode", code},
            {"pushButton_changePassword_getVerificationCode", code},
            {"pushButton_close", config->getStyleOf_LoginDlgCloseBtn()},
            {"pushButton_return", config->getStyleOf_LoginDlgReturnBtn()},
            {"pushButton_register_icon",
             "QPushButton{background-color:rgb(3,161,73);background-image:url(:/icons/select1.png);"
             "border-width:1px;border-style:soli; border-radius:4px}"}};
        const QString dialogStyle = config->getStyleOf_TotalDialog();
        const QString consent = config->getStyleOf_ContactUrl();
        const QString labelStyle = config->getStyleOf_LabelAndPrompt();

        LoginDialog dialog;
        // The switch comes after construction; the comparisons below still expect the first
        // platform's styles.
        config->setCurrentPlatform(RynServerConfig::Platform(later));
        QCOMPARE(dialog.styleSheet(), dialogStyle);
        QCOMPARE(part<QLabel>(&dialog, "label_register_contact")->text(), consent);
        const QList<QPushButton *> all = dialog.findChildren<QPushButton *>();
        // The dialog must hold exactly as many buttons as the map names.
        QCOMPARE(all.size(), buttons.size());
        for (QPushButton *each : all) {
            QCOMPARE(each->styleSheet(), buttons.value(each->objectName()));
            // Every button refuses keyboard focus.
            QCOMPARE(each->focusPolicy(), Qt::NoFocus);
        }
        int styled = 0;
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            const QString name = label->objectName();
            // Title and consent labels have their own styles; every other label must carry the
            // platform's label-and-prompt style.
            if (name == "label_page_title" || name == "label_register_contact")
                continue;
            QVERIFY2(label->styleSheet() == labelStyle, qPrintable(name));
            ++styled;
        }
        // The number of styled labels is fixed at 22, so adding or removing a label changes it.
        QCOMPARE(styled, 22);
    }

    void loginStartsLoggedInPollingThenTellsWindows()
    {
        LogCapture log;
        RynWidgetSignalSLotPool *hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
        // Counts how many times windows are told of the login.
        QSignalSpy told(hub, &RynWidgetSignalSLotPool::signal_login_succeed);
        bool loggedWhenTold = false;
        // Records isLogged at the moment of the signal, to prove the engine is switched to logged
        // before the windows are told.
        const auto once = connect(hub, &RynWidgetSignalSLotPool::signal_login_succeed, this,
                                  [&] { loggedWhenTold = engine->isLogged; });
        // The engine starts unlogged, so the login is what changes isLogged.
        engine->startUnloggedEngine();
        QVERIFY(!engine->isLogged);

        // With WA_DeleteOnClose the dialog deletes itself when it closes; QPointer turns null once
        // that happens.
        QPointer<LoginDialog> dialog = new LoginDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        edit(dialog, "lineEdit_login_phoneNumber")->setText(SimDemoAccount::tel());
        edit(dialog, "lineEdit_login_password")->setText(standIn.password);
        // The click returns only after the reply has been handled, since the signal count is
        // checked right after it.
        QTest::mouseClick(button(dialog, "pushButton_login"), Qt::LeftButton);
        // loggedWhenTold is captured by reference and dies with this function, so the connection
        // is dropped before any later emission can reach it.
        disconnect(once);

        QCOMPARE(told.size(), 1);
        QVERIFY(loggedWhenTold);
        // Deletion is deferred, so QTRY waits until the QPointer has gone null.
        QTRY_VERIFY(dialog.isNull());
        // The login left the key the server handed out in the access manager.
        QVERIFY(!access->pcKey.isEmpty());

        // The logged-in set polls the capital with the 2 s tick.
        standIn.server->clearRequests();
        // Two capital requests within ten seconds show the polling repeats on its own.
        QTRY_VERIFY_WITH_TIMEOUT(standIn.server->requestsOf(URL_Request_Cap).size() >= 2, 10000);
        // Polling does not tell windows again.
        QCOMPARE(told.size(), 1);
        // Nor the key the server handed out, in the reply's log or any request's.
        for (const QString &line : qAsConst(log.lines)) {
            QVERIFY2(!line.contains(standIn.password), qPrintable(line));
            QVERIFY2(!line.contains(access->pcKey), qPrintable(line));
        }
    }

    // The refusal is shown in the server's words, as words even where they look like markup.
    void wrongPasswordShowsServerReasonAndClearsIt_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("sentAsIs");
        QTest::newRow("the stand-in's words") << QString("手机号或密码错误") << false;
        // Markup-like text is expected back unchanged, as plain characters.
        QTest::newRow("words like markup")
            << QString("<a href='http://x.example/'>点此</a> &amp; <b>重试</b>") << true;
    }
    void wrongPasswordShowsServerReasonAndClearsIt()
    {
        QFETCH(QString, reason);
        QFETCH(bool, sentAsIs);
        if (sentAsIs) {
            // status 0 with msg makes a refusal carrying this text.
            const QJsonObject refusal{{"status", 0}, {"msg", reason}};
            const QString path = URL_Request_Action_Login;
            // The raw reply is the path, then the compact JSON in parentheses; for a path P it
            // reads P({"status":0,"msg":"…"}).
            standIn.server->setFault(path, SimFault::raw(path.toUtf8() + '('
                                                         + QJsonDocument(refusal).toJson(QJsonDocument::Compact) + ')'));
        }
        QSignalSpy told(RynWidgetSignalSLotPool::getSignalSlotPoolInstance(),
                        &RynWidgetSignalSLotPool::signal_login_succeed);
        LoginDialog dialog;
        dialog.show();
        edit(&dialog, "lineEdit_login_phoneNumber")->setText(SimDemoAccount::tel());
        edit(&dialog, "lineEdit_login_password")->setText("not-the-one");
        QString boxText;
        const auto answerer = readMessageBox(&boxText);
        QTest::mouseClick(button(&dialog, "pushButton_login"), Qt::LeftButton);
        // Cleared right after the click, which returns only once the reply and box are handled, so
        // no later request meets the fault.
        standIn.server->clearFaults();

        // The box shows the server's reason character for character, markup included.
        QCOMPARE(boxText, reason);
        // A refusal clears the password but keeps the phone, and the dialog stays open.
        QCOMPARE(edit(&dialog, "lineEdit_login_password")->text(), QString());
        QCOMPARE(edit(&dialog, "lineEdit_login_phoneNumber")->text(), SimDemoAccount::tel());
        QVERIFY(dialog.isVisible());
        // No success signal follows a refusal.
        QCOMPARE(told.size(), 0);
    }

    // The server's reason is shown as the words it sent, never as markup.
    void reasonShownAsSent_data()
    {
        QTest::addColumn<QByteArray>("slot");
        // Each row names a failure slot; the test calls it directly instead of producing the
        // failure through the server.
        QTest::newRow("register") << QByteArray("slot_register_failed");
        QTest::newRow("register code") << QByteArray("slot_register_sendCode_failed");
        QTest::newRow("password") << QByteArray("slot_changePasswd_failed");
        QTest::newRow("password code") << QByteArray("slot_changePasswd_sendCode_failed");
    }

    void reasonShownAsSent()
    {
        QFETCH(QByteArray, slot);
        const QString reason = "<a href='http://x.example/'>点此</a> &amp; <b>重试</b>";
        LoginDialog dialog;
        QString boxText;
        const auto answerer = readMessageBox(&boxText);
        // invokeMethod returns false when the slot name is not found, which fails the test.
        QVERIFY(QMetaObject::invokeMethod(&dialog, slot.constData(), Q_ARG(QString, reason)));
        // The box text must equal the reason as sent, tags and entity included.
        QCOMPARE(boxText, reason);
    }

    // A silent server: the wait ends with the time limit's message, and a press during the
    // wait sends nothing more.
    void silentServerEndsTheWaitWithMessage()
    {
        // 1500 ms lets the NoAnswer fault end quickly; cleanup restores the default.
        access->setRequestTimeout(1500);
        standIn.server->setFault(URL_Request_Action_Login, SimFault::of(SimFault::NoAnswer));
        LoginDialog dialog;
        dialog.show();
        edit(&dialog, "lineEdit_login_phoneNumber")->setText(SimDemoAccount::tel());
        edit(&dialog, "lineEdit_login_password")->setText(standIn.password);
        QPushButton *login = button(&dialog, "pushButton_login");

        bool pressedAgain = false;
        QTimer again;
        connect(&again, &QTimer::timeout, this, [&] {
            if (standIn.server->requestsOf(URL_Request_Action_Login).isEmpty())
                return;
            again.stop();
            pressedAgain = true;
            QTest::mouseClick(login, Qt::LeftButton);
        });
        again.start(10);
        QString boxText;
        // Fifteen seconds leaves room for the 1500 ms time limit on a slow machine.
        const auto answerer = readMessageBox(&boxText, 15000);
        // The first press; the timer's press happens while this request waits.
        QTest::mouseClick(login, Qt::LeftButton);

        QVERIFY(pressedAgain);
        // A login lost to the time limit says its result is unknown.
        QCOMPARE(boxText, QStringLiteral("登录结果未知（服务器响应超时），请重新登录"));
        // The second press during the wait sent nothing: exactly one login request.
        QCOMPARE(standIn.server->requestsOf(URL_Request_Action_Login).size(), 1);
        // The password is cleared and the dialog stays open after the message.
        QCOMPARE(edit(&dialog, "lineEdit_login_password")->text(), QString());
        QVERIFY(dialog.isVisible());
    }

    // A request lost to the time limit or a network error ends with the reason in the box (for
    // a registration or a password change, that its result is unknown); the code buttons stay
    // usable.
    void lostRequestEndsWithMessage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("fields");   // "lineEdit name=text"
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reason");

        // Code requests end with the generic reason of the outcome kind; logins, registrations and
        // password changes have their own wording that their result is unknown.
        const QString timedOut = RynSyncOutcome(RynSyncOutcome::TimedOut).reason();
        const QString networkError = RynSyncOutcome(RynSyncOutcome::NetworkError).reason();
        const QStringList regFields{"lineEdit_register_PhoneNumber=13955550130",
                                    "lineEdit_register_verificationCode=1234",
                                    "lineEdit_register_password=secret12",
                                    "lineEdit_register_confirmPassword=secret12"};
        const QStringList chFields{"lineEdit_changePassword_PhoneNumber=" + SimDemoAccount::tel(),
                                   "lineEdit_changePassword_verificationCode=1234",
                                   "lineEdit_changePassword_password=secret12",
                                   "lineEdit_changePassword_confirmPassword=secret12"};
        // An HTTP error on the login gives the login's own unknown-result wording.
        QTest::newRow("login, HTTP error")
            << "login"
            << QStringList{"lineEdit_login_phoneNumber=" + SimDemoAccount::tel(),
                           "lineEdit_login_password=" + standIn.password}
            << "pushButton_login" << URL_Request_Action_Login << int(SimFault::HttpError)
            << QStringLiteral("登录结果未知（网络错误），请重新登录");
        QTest::newRow("register code, silent server")
            << "register" << regFields << "pushButton_register_getVerificationCode"
            << URL_Request_Action_Register_SendCode << int(SimFault::NoAnswer) << timedOut;
        // A lost registration says the account may exist and tells the user to try logging in
        // first.
        QTest::newRow("register, HTTP error")
            << "register" << regFields << "pushButton_register" << URL_Request_Action_Register
            << int(SimFault::HttpError)
            << QStringLiteral("注册结果未知（网络错误），该手机号可能已注册成功，"
                              "请先用此手机号和密码登录，无法登录时再重新注册");
        QTest::newRow("recovery code, HTTP error")
            << "recovery" << chFields << "pushButton_changePassword_getVerificationCode"
            << URL_Request_Action_ChangePasswd_SendCode << int(SimFault::HttpError) << networkError;
        QTest::newRow("recovery, silent server")
            << "recovery" << chFields << "pushButton_changePassword"
            << URL_Request_Action_ChangePasswd << int(SimFault::NoAnswer)
            << QStringLiteral("修改密码结果未知（服务器响应超时），新密码可能已生效，"
                              "请先用新密码登录，无法登录时再重新修改");
    }

    void lostRequestEndsWithMessage()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, fields);
        QFETCH(QString, pressed);
        QFETCH(QString, path);
        QFETCH(int, fault);
        QFETCH(QString, reason);

        // Short only for the answer that never comes: the others are not cut off however
        // slow the machine.
        if (fault == SimFault::NoAnswer)
            access->setRequestTimeout(1500);
        // The stored int is cast back to the fault kind.
        standIn.server->setFault(path, SimFault::of(SimFault::Kind(fault)));
        LoginDialog dialog;
        dialog.show();
        goTo(&dialog, page);
        // All fields are filled so every client check passes and the request really goes out.
        fill(&dialog, fields);
        QString boxText;
        const auto answerer = readMessageBox(&boxText, 15000);
        QTest::mouseClick(button(&dialog, pressed), Qt::LeftButton);
        // Polls up to 15 seconds for the box; the NoAnswer rows wait for the 1500 ms limit first.
        QTRY_COMPARE_WITH_TIMEOUT(boxText, reason, 15000);

        // Exactly one request reached the faulted path.
        QCOMPARE(standIn.server->requestsOf(path).size(), 1);
        QCOMPARE(shownPrompts(&dialog), QStringList());
        // A failed code request starts no countdown, so both code buttons stay enabled with their
        // default label.
        for (const char *name : {"pushButton_register_getVerificationCode",
                                   "pushButton_changePassword_getVerificationCode"}) {
            QVERIFY(button(&dialog, name)->isEnabled());
            QCOMPARE(button(&dialog, name)->text(), QString("获取验证码"));
        }
        // The dialog stays on the page it was on; the list's order matches the stacked indexes
        // (login 0, recovery 1, register 2).
        QCOMPARE(part<QStackedWidget>(&dialog, "stackedWidget")->currentIndex(),
                 QStringList({"login", "recovery", "register"}).indexOf(page));
    }

    // While a login, a registration or a password change waits for its late answer it is not
    // offered again: its button is off and drawn greyed, also in a dialog opened meanwhile,
    // a press sends nothing, and the one answer is told.
    void notOfferedWhileItWaits_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("fields");   // "lineEdit name=text"
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("path");

        QTest::newRow("login")
            << "login"
            << QStringList{"lineEdit_login_phoneNumber=" + SimDemoAccount::tel(),
                           "lineEdit_login_password=not-the-one"}
            << "pushButton_login" << URL_Request_Action_Login;
        QTest::newRow("register")
            << "register"
            << QStringList{"lineEdit_register_PhoneNumber=13955550140",
                           "lineEdit_register_verificationCode=1234",
                           "lineEdit_register_password=secret12",
                           "lineEdit_register_confirmPassword=secret12"}
            << "pushButton_register" << URL_Request_Action_Register;
        QTest::newRow("password change")
            << "recovery"
            << QStringList{"lineEdit_changePassword_PhoneNumber=" + SimDemoAccount::tel(),
                           "lineEdit_changePassword_verificationCode=1234",
                           "lineEdit_changePassword_password=secret12",
                           "lineEdit_changePassword_confirmPassword=secret12"}
            << "pushButton_changePassword" << URL_Request_Action_ChangePasswd;
    }

    void notOfferedWhileItWaits()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, fields);
        QFETCH(QString, pressed);
        QFETCH(QString, path);

        // Each reply on this path is held back one second, long enough for the checks made while
        // it waits.
        standIn.server->setFault(path, SimFault::delay(1000));
        LoginDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        goTo(&dialog, page);
        fill(&dialog, fields);
        QPushButton *action = button(&dialog, pressed);
        // The button drawn while enabled, the reference for telling greyed from not greyed.
        const QImage on = drawnAs(action);

        bool offered = true, greyed = false, offeredInNewDialog = true;
        WhenReceived meanwhile(standIn.server.get(), path, [&] {
            offered = action->isEnabled();
            greyed = drawnGreyed(drawnAs(action), on);
            QTest::mouseClick(action, Qt::LeftButton);
            // Closed and opened again: the new dialog offers nothing that waits either.
            LoginDialog again;
            again.show();
            goTo(&again, page);
            // The new dialog's button state shows the wait is not held only by the first dialog's
            // own widgets.
            offeredInNewDialog = button(&again, pressed)->isEnabled();
        });
        QString boxText;
        // Kept across the click so the box for the late answer is read.
        const auto answerer = readMessageBox(&boxText, 15000);
        QTest::mouseClick(action, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!boxText.isEmpty(), 15000);
        // Lets the delayed request end before the counts are read.
        QVERIFY(StandInServer::waitIdle());

        QVERIFY(meanwhile.ran());
        QVERIFY(!offered);
        QVERIFY(greyed);
        QVERIFY(!offeredInNewDialog);
        // The press made during the wait sent nothing: one request in all.
        QCOMPARE(standIn.server->requestsOf(path).size(), 1);
        // Once the answer is handled the button comes back, and it is no longer drawn greyed.
        QTRY_VERIFY(action->isEnabled());
        QVERIFY(drawnGreyed(drawnAs(action), on) == false);
    }

    // The server registers the account or changes the password, then the line closes before
    // its answer: the user reads that the result is unknown and what to check, and the check
    // told works (a login with the new password). Asked again meanwhile, the server refuses,
    // and that refusal is told in the server's words, not as of unknown result.
    void lostAfterTheServerActedSaysWhatToCheck_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("refusal");
        // Registration uses a new number. Asking again after the server has registered it is
        // refused as already registered.
        QTest::newRow("registration")
            << "register" << "13955550150" << URL_Request_Action_Register
            << QStringLiteral("注册结果未知（网络错误），该手机号可能已注册成功，"
                              "请先用此手机号和密码登录，无法登录时再重新注册")
            << QStringLiteral("该手机号已注册");
        // The password change needs an account, registered first in the test with an old password.
        // Asking again is refused because the code has been spent.
        QTest::newRow("password change")
            << "recovery" << "13955550160" << URL_Request_Action_ChangePasswd
            << QStringLiteral("修改密码结果未知（网络错误），新密码可能已生效，"
                              "请先用新密码登录，无法登录时再重新修改")
            << QStringLiteral("验证码错误或已过期");
    }

    void lostAfterTheServerActedSaysWhatToCheck()
    {
        QFETCH(QString, page);
        QFETCH(QString, tel);
        QFETCH(QString, path);
        QFETCH(QString, notice);
        QFETCH(QString, refusal);
        LogCapture log;
        const QString newPassword = "new-Pass-55";
        LoginDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QString boxText;
        if (page == "recovery") {
            // The account, registered with the password about to be changed.
            goTo(&dialog, "register");
            // Registration with its own code and the old password, so the number exists before its
            // password is changed.
            const CodePage reg = CodePage::of("register");
            const QString code = askCode(&dialog, reg, tel, log);
            // Four characters; an empty string here means askCode's wait for the countdown timed
            // out.
            QCOMPARE(code.size(), 4);
            typeCodeAndPassword(&dialog, reg, code, "old-Pass-44");
            // Scoped to this block, so it covers only the registration's box.
            const auto answerer = readMessageBox(&boxText);
            QTest::mouseClick(button(&dialog, reg.actionButton), Qt::LeftButton);
            QTRY_COMPARE(boxText, QString("注册成功"));
            // Emptied so the wait on the next box does not see the registration's text.
            boxText.clear();
        }
        goTo(&dialog, page);
        const CodePage fields = CodePage::of(page);
        // A real code, so the server accepts the action and carries it out before the line is
        // closed.
        const QString code = askCode(&dialog, fields, tel, log);
        QCOMPARE(code.size(), 4);
        typeCodeAndPassword(&dialog, fields, code, newPassword);

        // HangUp on the action path; per the test's comment, the server acts and then closes the
        // line before answering.
        standIn.server->setFault(path, SimFault::of(SimFault::HangUp));
        const auto answerer = readMessageBox(&boxText, 15000);
        QTest::mouseClick(button(&dialog, fields.actionButton), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!boxText.isEmpty(), 15000);
        QCOMPARE(boxText, notice);
        // One request reached the path.
        QCOMPARE(standIn.server->requestsOf(path).size(), 1);
        // Cleared so the second press gets a real answer.
        standIn.server->clearFaults();

        // The same again, as an old notice would have had it: refused, for the server acted.
        QString again;
        const auto againAnswerer = readMessageBox(&again, 15000);
        // The same fields and code are sent again.
        QTest::mouseClick(button(&dialog, fields.actionButton), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!again.isEmpty(), 15000);
        QCOMPARE(again, refusal);
        // The second press did reach the server: two requests in all.
        QCOMPARE(standIn.server->requestsOf(path).size(), 2);

        // As told: back on the login page, the phone and the new password let the user in.
        QTest::mouseClick(button(&dialog, "pushButton_return"), Qt::LeftButton);
        // Logging in with the new password shows the server had acted on the lost request.
        QVERIFY(logsIn(&dialog, tel, newPassword));
    }

    // A registration or a password change that never left says which failed and that it was
    // not sent: nothing reached the server, so nothing is unknown.
    void neverLeftSaysNotSent_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("notice");
        QTest::newRow("registration")
            << "register"
            << QStringLiteral("注册失败（无法连接服务器），请求未发出，请检查网络连接后重试");
        QTest::newRow("password change")
            << "recovery"
            << QStringLiteral("修改密码失败（无法连接服务器），请求未发出，请检查网络连接后重试");
    }

    void neverLeftSaysNotSent()
    {
        QFETCH(QString, page);
        QFETCH(QString, notice);
        LoginDialog dialog;
        dialog.show();
        goTo(&dialog, page);
        const CodePage fields = CodePage::of(page);
        // Typed so the validator applies, then the code and passwords, so every client check
        // passes.
        type(&dialog, fields.phone, "13955550165");
        typeCodeAndPassword(&dialog, fields, "1234", "secret12");
        const auto restart = qScopeGuard([this] { standIn.server->start(); });
        // With the server stopped the request cannot connect, so it never leaves.
        standIn.server->stop();
        QString boxText;
        const auto answerer = readMessageBox(&boxText, 15000);
        QTest::mouseClick(button(&dialog, fields.actionButton), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!boxText.isEmpty(), 15000);
        // The wording says the action failed and was not sent, rather than that its result is
        // unknown.
        QCOMPARE(boxText, notice);
        QString error;
        // Restarted here to report a start error; received() then shows nothing arrived while it
        // was down.
        QVERIFY2(standIn.server->start(&error), qPrintable(error));
        QCOMPARE(standIn.received(), QStringList());
        // A request that never left does not keep the action button off.
        QVERIFY(button(&dialog, fields.actionButton)->isEnabled());
    }

    // A code button whose count runs out while the page's own action waits for its late
    // answer stays off and drawn greyed; the answer offers it again.
    void codeCountEndingWhileAnActionWaitsOffersNothing_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("path");
        // A new number for registration, the demo account's for recovery, so both pages get a
        // code.
        QTest::newRow("register") << "register" << "13955550170" << URL_Request_Action_Register;
        QTest::newRow("recovery")
            << "recovery" << SimDemoAccount::tel() << URL_Request_Action_ChangePasswd;
    }

    void codeCountEndingWhileAnActionWaitsOffersNothing()
    {
        QFETCH(QString, page);
        QFETCH(QString, tel);
        QFETCH(QString, path);
        LogCapture log;
        LoginDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        goTo(&dialog, page);
        const CodePage fields = CodePage::of(page);
        QPushButton *codeButton = button(&dialog, fields.codeButton);
        // The code button drawn while enabled, before the countdown starts.
        const QImage on = drawnAs(codeButton);
        // Asking the code starts this page's countdown.
        QVERIFY(!askCode(&dialog, fields, tel, log).isEmpty());
        CodeCountdown *countdown = nullptr;
        // The running countdown is the one just started; another page's would not be running.
        for (CodeCountdown *each : dialog.findChildren<CodeCountdown *>()) {
            if (each->isRunning())
                countdown = each;
        }
        QVERIFY(countdown);
        // A code no server ever sends: the action is refused, the account left as it was.
        typeCodeAndPassword(&dialog, fields, "abcd", "secret12");

        // The lambda presses the action; the helper is handed the path, the running countdown, the
        // code button and its enabled drawing.
        countEndsWhileTheActionWaits(standIn.server.get(), path, countdown, codeButton, on, [&] {
            QTest::mouseClick(button(&dialog, fields.actionButton), Qt::LeftButton);
        });
    }

    // Registration and recovery with the codes the stand-in prints, then a login with the
    // new password. Neither password nor code reaches the client's log.
    void registerAndRecoverWithPrintedCodes()
    {
        LogCapture log;
        const QString tel = "13955550120";
        const QString firstPassword = "first-Pass-77";
        const QString secondPassword = "second-Pass-88";
        LoginDialog dialog;
        dialog.show();
        QStackedWidget *pages = part<QStackedWidget>(&dialog, "stackedWidget");

        goTo(&dialog, "register");
        // A number no earlier test registers, so the server sends a registration code.
        edit(&dialog, "lineEdit_register_PhoneNumber")->setText(tel);
        QTest::mouseClick(button(&dialog, "pushButton_register_getVerificationCode"), Qt::LeftButton);
        // The 60 label means the code request was answered, so the code is already in the log.
        QTRY_COMPARE(button(&dialog, "pushButton_register_getVerificationCode")->text(), QString("重新发送(60)"));
        const QString regCode = log.find("registration code for " + tel + ": (\\d+)");
        QCOMPARE(regCode.size(), 4);
        // The demo account's number as referee: eleven digits, so it passes the referee check.
        edit(&dialog, "lineEdit_register_PhoneNumber_referee")->setText(SimDemoAccount::tel());
        edit(&dialog, "lineEdit_register_verificationCode")->setText(regCode);
        edit(&dialog, "lineEdit_register_password")->setText(firstPassword);
        edit(&dialog, "lineEdit_register_confirmPassword")->setText(firstPassword);
        QString boxText;
        // Not const, because a new answerer replaces it for the password change below.
        auto answerer = readMessageBox(&boxText);
        QTest::mouseClick(button(&dialog, "pushButton_register"), Qt::LeftButton);
        QTRY_COMPARE(boxText, QString("注册成功"));
        // A successful registration returns to the login page and empties every registration
        // field, referee included.
        QCOMPARE(pages->currentIndex(), 0);
        for (const char *name : {"lineEdit_register_PhoneNumber_referee",
                                   "lineEdit_register_PhoneNumber",
                                   "lineEdit_register_verificationCode",
                                   "lineEdit_register_password",
                                   "lineEdit_register_confirmPassword"})
            QCOMPARE(edit(&dialog, name)->text(), QString());

        goTo(&dialog, "recovery");
        edit(&dialog, "lineEdit_changePassword_PhoneNumber")->setText(tel);
        QTest::mouseClick(button(&dialog, "pushButton_changePassword_getVerificationCode"),
                          Qt::LeftButton);
        QTRY_COMPARE(button(&dialog, "pushButton_changePassword_getVerificationCode")->text(), QString("重新发送(60)"));
        // The password code is read from its own line, distinct from the registration line.
        const QString pwdCode = log.find("password code for " + tel + ": (\\d+)");
        QCOMPARE(pwdCode.size(), 4);
        edit(&dialog, "lineEdit_changePassword_verificationCode")->setText(pwdCode);
        edit(&dialog, "lineEdit_changePassword_password")->setText(secondPassword);
        edit(&dialog, "lineEdit_changePassword_confirmPassword")->setText(secondPassword);
        boxText.clear();
        // Assignment replaces the registration's answerer with one writing into the emptied
        // boxText.
        answerer = readMessageBox(&boxText);
        QTest::mouseClick(button(&dialog, "pushButton_changePassword"), Qt::LeftButton);
        // A successful change also returns to the login page and clears its fields.
        QTRY_COMPARE(boxText, QString("修改密码成功"));
        QCOMPARE(pages->currentIndex(), 0);
        for (const char *name : {"lineEdit_changePassword_PhoneNumber",
                                   "lineEdit_changePassword_verificationCode",
                                   "lineEdit_changePassword_password",
                                   "lineEdit_changePassword_confirmPassword"})
            QCOMPARE(edit(&dialog, name)->text(), QString());

        // The stand-in now knows the account by its second password.
        RynServerAccessManager other;
        other.setUrlPrefix(standIn.board());
        other.sendSynchronizeRynRequest(
            URL_Request_Action_Login,
            StandInServer::compact({{"tel", tel}, {"password", secondPassword}}), {});
        // A key handed out proves the second password is now the account's.
        QVERIFY(!other.pcKey.isEmpty());

        // The word boundaries keep a code's digits from matching inside a longer digit run. Code
        // 5550 would not match inside 13955550120, because digits border it on both sides.
        const QRegularExpression codes("\\b(" + regCode + "|" + pwdCode + ")\\b");
        for (const QString &line : qAsConst(log.lines)) {
            if (line.startsWith("simserver:"))
                continue;
            QVERIFY2(!line.contains(firstPassword) && !line.contains(secondPassword),
                     qPrintable(line));
            QVERIFY2(!codes.match(line).hasMatch(), qPrintable(line));
        }
    }
};

// QTEST_MAIN builds the application object, which the widgets need, and runs every private slot.
// The moc include supplies the meta code for a Q_OBJECT class declared in this source file.
QTEST_MAIN(TestLoginDialog)
#include "tst_logindialog.moc"
