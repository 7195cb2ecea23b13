#pragma once

#include "lumoactionwait.h"
#include "lumoframlessmoveabledialog.h"
#include "rynwidgetkit_global.h"

namespace Ui {
class Small_DeliveryHandling_Dialog;
}

// The delivery request of one held collection: the quantity and the consignee, checked in
// order, sent, and the server's answer shown.
class RYNWIDGETKIT_EXPORT Small_DeliveryHandling_Dialog : public LumoFramlessMoveableDialog
{
    Q_OBJECT

public:
    // Mobile numbers: 1, then 3, 4, 5, 7 or 8, then nine digits.
    static const char *const PhonePattern;

    explicit Small_DeliveryHandling_Dialog(QWidget *parent = nullptr);
    ~Small_DeliveryHandling_Dialog() override;

    void setCollectionID(QString collectionID);
    void setCollectionName(QString name);
    void setCollectionCode(QString code);
    void setAvailableNumber(int number);

public slots:
    void slot_ok_clicked();
    void slot_delivery_succeed();
    void slot_delivery_failed(QString reason);

private:
    void applyStyle();
    void createConnections();
    void clearPrompts();

    Ui::Small_DeliveryHandling_Dialog *ui;
    QString collectionID;
    LumoActionWait requesting;
};
