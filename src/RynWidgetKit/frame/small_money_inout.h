#pragma once

#include "lumoframlessmoveabledialog.h"
#include "rynwidgetkit_global.h"

#include <QString>

class CodeCountdown;

namespace Ui {
class Small_Money_InOut;
}

// Money in from the bound bank card (confirmed by a code sent to the account's phone) and
// money out to it. Shows the available funds, the card's tail and the bank's picture, all
// from the reply cache at every show. Deletes itself when closed, or, closed while its own
// transfer waits, once that transfer's answer is reported.
class RYNWIDGETKIT_EXPORT Small_Money_InOut : public LumoFramlessMoveableDialog
{
    Q_OBJECT

public:
    explicit Small_Money_InOut(QWidget *parent = nullptr);
    ~Small_Money_InOut() override;

    void changeToPage_moneyIn();
    void changeToPage_moneyOut();
    void buttonClicked_ok();
    void buttonClicked_getCode();

    void slot_inMoney_sendCode_succeed(QString orderDate, QString orderId);
    void slot_inMoney_sendCode_failed(QString reason);
    void slot_inMoney_sendCode_timeout();
    void slot_inMoney_succeed();
    void slot_inMoney_failed(QString reason);
    void slot_outMoney_succeed();
    void slot_outMoney_failed(QString reason);
    void slot_updateCapInfo();
    void clearPrompts();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyStyle();
    void createConnections();
    bool isMoneyIn() const;
    void watchWaits();
    bool answersHere() const;
    void transferAnswered();
    void reportTransferFailed(const QString &path, const QString &action, const QString &reason);
    void refreshCapital();

    Ui::Small_Money_InOut *ui;
    QString phone;
    CodeCountdown *countdown;
    QString bankPictureAddress;
    QString orderDate;
    QString orderId;
    // The answer of this dialog's transfer has been told.
    bool transferTold = false;
};
