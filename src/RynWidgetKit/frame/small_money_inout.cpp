#include "small_money_inout.h"
#include "ui_small_money_inout.h"

#include "codecountdown.h"
#include "fieldcheck.h"
#include "lumoglobalfunction.h"
#include "requestpathtable.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynsharedwaits.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace {

QString moneyText(double amount)
{
    return LumoGlobalFunction::getMoneyString(amount) + QStringLiteral("元");
}

// Shared by every money dialog: one closed and opened again while a transfer or a code
// request waits does not offer a second one.
LumoActionWait *transferWait()
{
    return RynSharedWaits::moneyTransfer();
}

LumoActionWait *codeWait()
{
    return RynSharedWaits::moneyCode();
}

// The dialog whose transfer waits: it alone reports the answer, and stays until then,
// hidden if the user closed it.
QPointer<Small_Money_InOut> &transferSender()
{
    static QPointer<Small_Money_InOut> sender;
    return sender;
}

// The dialog whose code request waits: it alone takes the answer.
QPointer<Small_Money_InOut> &codeSender()
{
    static QPointer<Small_Money_InOut> sender;
    return sender;
}

} // namespace

Small_Money_InOut::Small_Money_InOut(QWidget *parent)
    : LumoFramlessMoveableDialog(parent),
      ui(new Ui::Small_Money_InOut)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    countdown = new CodeCountdown(ui->pushButton_getValidataCode, this);
    applyStyle();
    createConnections();
    watchWaits();
    changeToPage_moneyIn();
}

Small_Money_InOut::~Small_Money_InOut()
{
    delete ui;
}

void Small_Money_InOut::applyStyle()
{
    ui->toolButton_close->setText(QString());
    ui->toolButton_close->setStyleSheet(QStringLiteral(
        "QToolButton{border-image: url(:/icons/smallwidget/close1.png)}"
        "QToolButton:hover{border-image: url(:/icons/smallwidget/close2.png)}"));
    ui->pushButton_in->setStyleSheet(
        QStringLiteral("QPushButton#pushButton_in:checked{border:1px; background-color:#bababa;}"));
    ui->pushButton_out->setStyleSheet(
        QStringLiteral("QPushButton#pushButton_out:checked{border:1px; background-color:#bababa;}"));
    ui->toolButton_agree->setText(QString());
    ui->toolButton_agree->setStyleSheet(QStringLiteral(
        "QToolButton{background-color:rgb(3,161,73);background-image:url(:/icons/smallwidget/noselect.png);"
        "border-width:1px;border-style:soli; border-radius:4px}"
        "QToolButton:checked{background-color:rgb(3,161,73);background-image:url(:/icons/smallwidget/selected.png);"
        "border-width:1px;border-style:soli; border-radius:4px}"));
    ui->pushButton_ok->setStyleSheet(QStringLiteral(
        "QPushButton#pushButton_ok{border: 0px; color:white;background-color: rgb(231, 60, 60);}"
        "QPushButton#pushButton_ok:disabled{background-color: #bababa;}"));
    ui->pushButton_getValidataCode->setStyleSheet(QStringLiteral(
        "QPushButton#pushButton_getValidataCode{border: 0px; color:white;background-color: rgb(231, 60, 60);}"
        "QPushButton#pushButton_getValidataCode:disabled{background-color: #bababa;}"));
    clearPrompts();
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->pushButton_in, ui->pushButton_out, ui->pushButton_ok,
             ui->pushButton_getValidataCode, ui->toolButton_agree, ui->toolButton_close})
        widget->setFocusPolicy(Qt::NoFocus);
}

void Small_Money_InOut::createConnections()
{
    connect(ui->toolButton_close, &QToolButton::clicked, this, &QDialog::accept);
    connect(ui->pushButton_in, &QPushButton::clicked, this, &Small_Money_InOut::changeToPage_moneyIn);
    connect(ui->pushButton_out, &QPushButton::clicked, this, &Small_Money_InOut::changeToPage_moneyOut);
    connect(ui->toolButton_agree, &QToolButton::toggled, transferWait(), &LumoActionWait::refresh);
    connect(ui->pushButton_ok, &QPushButton::clicked, this, &Small_Money_InOut::buttonClicked_ok);
    connect(ui->pushButton_getValidataCode, &QPushButton::clicked, this,
            &Small_Money_InOut::buttonClicked_getCode);

    using A = RynServerActionResult;
    A *actions = A::getRynServerActionResultInstance();
    connect(actions, &A::signal_inMoney_sendCode_succeed, this,
            &Small_Money_InOut::slot_inMoney_sendCode_succeed);
    connect(actions, &A::signal_inMoney_sendCode_failed, this,
            &Small_Money_InOut::slot_inMoney_sendCode_failed);
    connect(actions, &A::signal_inMoney_succeed, this, &Small_Money_InOut::slot_inMoney_succeed);
    connect(actions, &A::signal_inMoney_failed, this, &Small_Money_InOut::slot_inMoney_failed);
    connect(actions, &A::signal_outMoney_succeed, this, &Small_Money_InOut::slot_outMoney_succeed);
    connect(actions, &A::signal_outMoney_failed, this, &Small_Money_InOut::slot_outMoney_failed);
    connect(RynServerCache::getRynServerCacheInstance(), &RynServerCache::signal_cache_CapInfo_changed,
            this, &Small_Money_InOut::slot_updateCapInfo);
    // The account before's money, phone and code leave with it.
    connect(actions, &A::signal_account_switched, this, &QDialog::reject);
}

// Each ends with its answer, or with the loss of it, which reports its failure too.
void Small_Money_InOut::watchWaits()
{
    transferWait()->addControl(ui->pushButton_ok, [this] { return ui->toolButton_agree->isChecked(); });
    codeWait()->addControl(ui->pushButton_getValidataCode, [this] { return !countdown->isRunning(); });
    // The countdown's end offers the button only when no action waits.
    connect(countdown, &CodeCountdown::ended, codeWait(), &LumoActionWait::refresh);
}

void Small_Money_InOut::done(int result)
{
    // Closed while its own transfer waits, it stays hidden to tell the answer.
    if (transferSender() == this && !transferTold)
        setAttribute(Qt::WA_DeleteOnClose, false);
    LumoFramlessMoveableDialog::done(result);
}

void Small_Money_InOut::showEvent(QShowEvent *event)
{
    LumoFramlessMoveableDialog::showEvent(event);
    const RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    // Empty while the record is still of the account before: no code goes to its phone.
    phone = cache->myAccount.phone;
    slot_updateCapInfo();
    const RYNQZBankCard card = cache->bankCard;
    // The card tail is the server's: shown as sent, never read as markup.
    ui->label_bank_number->setTextFormat(Qt::PlainText);
    ui->label_bank_number->setText(QStringLiteral("尾号：") + card.card);
    const QString address = card.host + card.bankImg + QLatin1Char('.') + card.postfix;
    if (address == bankPictureAddress)
        return;
    bankPictureAddress = address;
    // Fetched once the show is over: the fetch waits in a local event loop, during which a
    // click on close deletes the dialog, which must not happen inside its own show. The
    // label fetches only http and https addresses.
    QTimer::singleShot(0, this, [this, address] { ui->label_bank_pictrue->setNetworkPic(address); });
}

bool Small_Money_InOut::isMoneyIn() const
{
    return ui->pushButton_in->isChecked();
}

void Small_Money_InOut::changeToPage_moneyIn()
{
    clearPrompts();
    ui->doubleSpinBox_moneyValue->setFocus();
    ui->pushButton_in->setChecked(true);
    ui->pushButton_out->setChecked(false);
    ui->label_validateCode->show();
    ui->lineEdit_validateCode_value->show();
    ui->pushButton_getValidataCode->show();
    ui->label_money->setText(tr("入金金额："));
}

void Small_Money_InOut::changeToPage_moneyOut()
{
    clearPrompts();
    ui->pushButton_in->setChecked(false);
    ui->pushButton_out->setChecked(true);
    ui->label_validateCode->hide();
    ui->lineEdit_validateCode_value->hide();
    ui->pushButton_getValidataCode->hide();
    ui->label_money->setText(tr("出金金额："));
}

void Small_Money_InOut::buttonClicked_ok()
{
    clearPrompts();
    const bool moneyIn = isMoneyIn();
    qDebug().noquote() << (moneyIn ? QStringLiteral("入金") : QStringLiteral("出金"));
    const double amount = ui->doubleSpinBox_moneyValue->value();
    const QString code = ui->lineEdit_validateCode_value->text();
    if (!FieldCheck::allPass(
            {{amount < 0.01, ui->label_moneyPrompt, QStringLiteral("ⓘ请输入正确金额")},
             {moneyIn && code.size() != 6, ui->label_codePrompt, QStringLiteral("ⓘ请输入6位验证码")}}))
        return;
    if (!LumoActionWait::mayStart())
        return;
    // Two decimals from the double: every cent of a large amount travels.
    const QString money = LumoGlobalFunction::float2Decimal(amount);
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    // No second transfer is offered, here or in another money dialog, until the answer, or
    // the loss of it, has come back.
    transferSender() = this;
    transferTold = false;
    if (moneyIn) {
        transferWait()->begin();
        actions->sendRequest_inMoney(money, code, orderDate, orderId);
        return;
    }
    LumoActionWaitScope wait(transferWait());
    // Closed meanwhile, the dialog goes once it has told the answer, maybe before this returns.
    QPointer<Small_Money_InOut> self(this);
    actions->sendRequest_outMoney(money);
    // Answered or lost, it has been told by now; if it went nowhere, it ends here.
    if (self)
        transferAnswered();
}

bool Small_Money_InOut::answersHere() const
{
    return !transferSender() || transferSender() == this;
}

void Small_Money_InOut::transferAnswered()
{
    if (transferSender() != this || transferTold)
        return;
    transferTold = true;
    // Other dialogs hear the same answer after this one: to them it is still not theirs.
    QPointer<Small_Money_InOut> self(this);
    QTimer::singleShot(0, qApp, [self] {
        if (transferSender() == self)
            transferSender() = nullptr;
    });
    // Closed while it waited: its answer has been told, so it goes now.
    if (isHidden())
        deleteLater();
}

void Small_Money_InOut::buttonClicked_getCode()
{
    if (phone.size() != 11) {
        LumoGlobalFunction::alertMessage(QStringLiteral("获取身份失败，请关闭此页并重新登录！"));
        return;
    }
    if (!LumoActionWait::mayStart())
        return;
    // Waits for the answer; the button stays off meanwhile, and afterwards while the
    // countdown a sent code starts runs.
    codeSender() = this;
    LumoActionWaitScope wait(codeWait());
    RynServerActionResult::getRynServerActionResultInstance()->sendRequest_inMoney_sendCode(phone);
}

void Small_Money_InOut::slot_inMoney_sendCode_succeed(QString orderDate, QString orderId)
{
    if (codeSender() != this)
        return;
    codeSender() = nullptr;
    this->orderDate = orderDate;
    this->orderId = orderId;
    countdown->start();
}

void Small_Money_InOut::slot_inMoney_sendCode_failed(QString reason)
{
    if (codeSender() != this)
        return;
    codeSender() = nullptr;
    // Refused only because its login had ended: the end's own box told it.
    if (!RynServerActionResult::getRynServerActionResultInstance()->refusalRepeatsTheEnd(
            URL_Request_Action_InMoney_SendCode))
        LumoGlobalFunction::alertMessage(reason);
}

void Small_Money_InOut::slot_inMoney_sendCode_timeout()
{
    countdown->tick();
}

// The dialog that sent a transfer reports its answer; no other one does.
void Small_Money_InOut::slot_inMoney_succeed()
{
    if (!answersHere())
        return;
    refreshCapital();
    LumoGlobalFunction::alertMessage(QStringLiteral("入金成功"));
    transferAnswered();
}

void Small_Money_InOut::slot_inMoney_failed(QString reason)
{
    if (!answersHere())
        return;
    reportTransferFailed(URL_Request_Action_InMoney, QStringLiteral("入金"), reason);
    transferAnswered();
}

void Small_Money_InOut::slot_outMoney_succeed()
{
    if (!answersHere())
        return;
    refreshCapital();
    LumoGlobalFunction::alertMessage(QStringLiteral("出金成功"));
    transferAnswered();
}

void Small_Money_InOut::slot_outMoney_failed(QString reason)
{
    if (!answersHere())
        return;
    reportTransferFailed(URL_Request_Action_OutMoney, QStringLiteral("出金"), reason);
    transferAnswered();
}

// The money moved: the capital as the server has it now, unless the login that moved it has
// ended meanwhile (nothing is asked under it).
void Small_Money_InOut::refreshCapital()
{
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    if (engine->isLogged)
        engine->sendRequest_Cap();
}

void Small_Money_InOut::reportTransferFailed(const QString &path, const QString &action,
                                             const QString &reason)
{
    const RynSyncOutcome outcome =
        RynServerActionResult::getRynServerActionResultInstance()->lastOutcome(path);
    if (outcome.isNotSent()) {
        LumoGlobalFunction::alertMessage(outcome.notSentNotice(action, QStringLiteral("申请")));
        return;
    }
    if (!outcome.isLost()) {
        // Refused only because its login had ended: the end's own box told it.
        if (!RynServerActionResult::getRynServerActionResultInstance()->refusalRepeatsTheEnd(path))
            LumoGlobalFunction::alertMessage(reason);
        return;
    }
    // The server may have moved the money: the available funds show what it holds now.
    RynServerEngine::getRynServerEngineInstance()->reloadCapUntilAnswered();
    LumoGlobalFunction::alertMessage(
        outcome.unknownNotice(action, QStringLiteral("请先查看可用资金是否已变动")));
}

void Small_Money_InOut::slot_updateCapInfo()
{
    const RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    ui->label_available_value->setText(cache->hasCapInfo() ? moneyText(cache->capInfo.remaider)
                                                           : QStringLiteral("--"));
}

void Small_Money_InOut::clearPrompts()
{
    ui->label_moneyPrompt->clear();
    ui->label_codePrompt->clear();
}
