#include "transaction_lock.h"

#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynsharedwaits.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExp>
#include <QRegExpValidator>

namespace {

const QString lockedText = QStringLiteral("   系统锁定, 请输入密码解锁");

} // namespace

Transaction_Lock::Transaction_Lock(QWidget *parent)
    : QWidget(parent),
      lineEdit_password(new QLineEdit),
      pushButton_unlock(new QPushButton(QStringLiteral("立即解锁"))),
      label_prompt(new QLabel(lockedText))
{
    lineEdit_password->setEchoMode(QLineEdit::Password);
    lineEdit_password->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^\\S{6,20}$")), this));
    // The server's reason lands here: shown as words, never as markup.
    label_prompt->setTextFormat(Qt::PlainText);

    auto *column = new QVBoxLayout;
    column->addStretch(1);
    column->addWidget(lineEdit_password);
    column->addWidget(pushButton_unlock);
    column->addWidget(label_prompt);
    column->addStretch(1);
    auto *row = new QHBoxLayout(this);
    row->addStretch(1);
    row->addLayout(column);
    row->addStretch(1);

    applyStyle();
    createConnections();
    // No unlock is offered while any action waits, the login dialog's login too.
    RynSharedWaits::login()->addControl(pushButton_unlock);
}

void Transaction_Lock::applyStyle()
{
    pushButton_unlock->setStyleSheet(QStringLiteral(
        "QPushButton{background-color:rgb(229,53,53);color:rgb(255,255,255);width:220px; "
        "height:50px;border-style:inset;border-width:1px;border-style:soli; border-radius:4px}"
        "QPushButton:hover{color:rgb(226,239,51);border-style:inset;border-width:1px;"
        "border-style:soli; border-radius:4px}QPushButton:pressed{border-style:inset；"
        "border-width:1px;border-style:soli; border-radius:4px}"));
    lineEdit_password->setPlaceholderText(QStringLiteral("请输入您的登录密码"));
    lineEdit_password->setStyleSheet(QStringLiteral(
        "QLineEdit{width:220px; height:38px;border-width:1px;border-style:soli;border-radius:4px}"));
    label_prompt->setStyleSheet(
        QStringLiteral("QLabel{color:rgb(226,239,51);background-color:rgb(21,21,21)}"));

    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(QColor(21, 21, 21)));
    setPalette(pal);
    setAutoFillBackground(true);
}

void Transaction_Lock::createConnections()
{
    connect(pushButton_unlock, &QPushButton::clicked, this,
            &Transaction_Lock::slot_unlockButton_clicked);
    connect(lineEdit_password, &QLineEdit::returnPressed, this,
            &Transaction_Lock::slot_unlockButton_clicked);
}

void Transaction_Lock::resetLockText()
{
    label_prompt->setText(lockedText);
    lineEdit_password->clear();
}

void Transaction_Lock::showLoginFailed(const QString &msg)
{
    label_prompt->setText(msg + QStringLiteral(" 请重新输入密码"));
    lineEdit_password->clear();
}

void Transaction_Lock::slot_unlockButton_clicked()
{
    // Return in the password field comes here too, and does nothing while the button is
    // off: no unlock is offered while any action waits.
    if (LumoActionWait::anyWaiting())
        return;
    const QString password = lineEdit_password->text();
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    // Right after a login of another account its record may not have come yet: the phone
    // it logged in with is the same account's.
    QString phone = RynServerCache::getRynServerCacheInstance()->myAccount.phone;
    if (phone.isEmpty())
        phone = actions->loggedInTel();
    // Waits for the answer; the trading panel hears the outcome before this returns.
    LumoActionWaitScope wait(RynSharedWaits::login());
    waiting = true;
    actions->sendRequest_login(phone, password);
    waiting = false;
}

bool Transaction_Lock::takeUnlockAnswer()
{
    const bool own = waiting;
    waiting = false;
    return own;
}

void Transaction_Lock::showEvent(QShowEvent *event)
{
    resetLockText();
    lineEdit_password->setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}
