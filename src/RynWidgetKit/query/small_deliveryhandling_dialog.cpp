#include "small_deliveryhandling_dialog.h"

#include "lumoglobalfunction.h"
#include "lumospinbox.h"
#include "requestpathtable.h"
#include "rynserveractionresult.h"
#include "rynserverengine.h"
#include "ui_small_deliveryhandling_dialog.h"

#include <QDebug>
#include <QRegExpValidator>

const char *const Small_DeliveryHandling_Dialog::PhonePattern = "^1[34578]\\d{9}$";

Small_DeliveryHandling_Dialog::Small_DeliveryHandling_Dialog(QWidget *parent)
    : LumoFramlessMoveableDialog(parent), ui(new Ui::Small_DeliveryHandling_Dialog)
{
    ui->setupUi(this);
    auto *phone = new QRegExpValidator(QRegExp(QString::fromLatin1(PhonePattern)), this);
    ui->lineEdit_userPhone->setValidator(phone);
    clearPrompts();
    ui->spinBox_num->setFocus(Qt::OtherFocusReason);
    applyStyle();
    createConnections();
    requesting.addControl(ui->pushButton_ok);
}

Small_DeliveryHandling_Dialog::~Small_DeliveryHandling_Dialog()
{
    delete ui;
}

void Small_DeliveryHandling_Dialog::applyStyle()
{
    ui->pushButton_ok->setStyleSheet(QStringLiteral(
        "QPushButton{color:rgb(255,255,255);background-color:#ff3c38; border-width:1px;border-style:soli; "
        "border-radius:3px}"));
    ui->toolButton_close->setText(QString());
    ui->toolButton_close->setStyleSheet(
        QStringLiteral("QToolButton{border-image: url(:/icons/smallwidget/close1.png)}"
                       "QToolButton:hover{border-image: url(:/icons/smallwidget/close2.png)}"));
}

void Small_DeliveryHandling_Dialog::createConnections()
{
    connect(ui->toolButton_close, &QToolButton::clicked, this, &QDialog::close);
    connect(ui->pushButton_ok, &QPushButton::clicked, this, &Small_DeliveryHandling_Dialog::slot_ok_clicked);
    // The quantity box reports Return instead of passing it on to the dialog's OK button;
    // it goes to that button, as Return in the other fields does.
    connect(ui->spinBox_num, &LumoSpinBox::signal_returnClicked, ui->pushButton_ok, &QPushButton::click);
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    connect(actions, &RynServerActionResult::signal_delivery_succeed, this,
            &Small_DeliveryHandling_Dialog::slot_delivery_succeed);
    connect(actions, &RynServerActionResult::signal_delivery_falied, this,
            &Small_DeliveryHandling_Dialog::slot_delivery_failed);
}

void Small_DeliveryHandling_Dialog::setCollectionID(QString id)
{
    collectionID = id;
}

void Small_DeliveryHandling_Dialog::setCollectionName(QString name)
{
    ui->label_name_value->setText(name);
}

void Small_DeliveryHandling_Dialog::setCollectionCode(QString code)
{
    ui->label_code_value->setText(code);
}

void Small_DeliveryHandling_Dialog::setAvailableNumber(int number)
{
    ui->label_availableNum_value->setText(QString::number(number));
    ui->spinBox_num->setRange(0, number);
    ui->spinBox_num->setValue(number);
}

void Small_DeliveryHandling_Dialog::clearPrompts()
{
    ui->label_prompt->clear();
    ui->label_promptName->clear();
    ui->label_promptPhone->clear();
    ui->label_promptAddr->clear();
}

void Small_DeliveryHandling_Dialog::slot_ok_clicked()
{
    clearPrompts();
    const int count = ui->spinBox_num->value();
    // An emptied (or mistyped) box still holds its last number, which the user no longer sees.
    if (!ui->spinBox_num->hasAcceptableInput() || count < 1) {
        ui->label_prompt->setText(QStringLiteral("请输入有效的提货数量！"));
        return;
    }
    const QString name = ui->lineEdit_userName->text();
    if (name.isEmpty()) {
        ui->label_promptName->setText(QStringLiteral("姓名为空！"));
        return;
    }
    const QString phone = ui->lineEdit_userPhone->text();
    if (!QRegExp(QString::fromLatin1(PhonePattern)).exactMatch(phone)) {
        ui->label_promptPhone->setText(QStringLiteral("电话有误！"));
        return;
    }
    const QString addr = ui->lineEdit_userAddr->text();
    if (addr.isEmpty()) {
        ui->label_promptAddr->setText(QStringLiteral("地址为空！"));
        return;
    }
    if (!LumoActionWait::mayStart())
        return;
    qDebug().noquote() << "发送提货请求";
    // Waits for the answer, which is handled before the call returns; no other action is
    // offered meanwhile.
    LumoActionWaitScope wait(&requesting);
    RynServerActionResult::getRynServerActionResultInstance()->sendRequest_delivery(collectionID, count, name,
                                                                                     phone, addr);
}

void Small_DeliveryHandling_Dialog::slot_delivery_succeed()
{
    // Told by the dialog that asked, also when the user closed it meanwhile; never by
    // another one open at the time.
    if (!requesting.isWaiting())
        return;
    requesting.end();
    LumoGlobalFunction::alertMessage(QStringLiteral("提货申请成功！"));
    accept();
}

void Small_DeliveryHandling_Dialog::slot_delivery_failed(QString reason)
{
    if (!requesting.isWaiting())
        return;
    requesting.end();
    const RynSyncOutcome outcome =
        RynServerActionResult::getRynServerActionResultInstance()->lastOutcome(URL_Request_Action_Delivery);
    // Nothing reached the server: the dialog stays, to be sent again.
    if (outcome.isNotSent()) {
        LumoGlobalFunction::alertMessage(
            outcome.notSentNotice(QStringLiteral("提货申请"), QStringLiteral("申请")));
        return;
    }
    if (outcome.isLost()) {
        // The server may have taken it: the holdings show what it holds now. The quantity
        // this dialog shows may no longer be there, so it offers no second request: it closes,
        // and a new one starts from the holdings read again.
        RynServerEngine::getRynServerEngineInstance()->reloadCapUntilAnswered();
        LumoGlobalFunction::alertMessage(outcome.unknownNotice(
            QStringLiteral("提货申请"), QStringLiteral("请先在提货记录中查看该申请是否已提交")));
        reject();
        return;
    }
    // Refused only because its login had ended: the end's own box told it.
    if (!RynServerActionResult::getRynServerActionResultInstance()->refusalRepeatsTheEnd(
            URL_Request_Action_Delivery))
        LumoGlobalFunction::alertMessage(reason);
}
